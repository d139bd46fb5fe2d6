# SPDX-License-Identifier: MIT
# The Debian package: `cpack -G DEB` in the build folder packs what `cmake --install` lays out,
# under /usr.
set(CPACK_PACKAGE_NAME orvik)
set(CPACK_PACKAGE_VENDOR "The Orvik developers")
# ORVIK_PACKAGE_MAINTAINER is set in dist/, whose changelog names it too.
set(CPACK_PACKAGE_CONTACT "${ORVIK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shell for small rule-based expert systems, for teaching")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description, under the summary line; CPack indents its lines and marks the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orvik builds and edits knowledge bases of variables with up to three values,
rules with a condition, an explanation, a weight and a parent rule, a goal and
three goal comments, and keeps each in a .exs session file. A consultation
asks variable by variable which value holds, lists the explanations of the
rules that hold, sums their weights into a goal value and recommends the goal
comment of that value's range; the goal tree shows the rules under their
parents.

The windows speak Russian. The package also holds orvik-kb, which consults,
checks, tests and explores the same knowledge bases on a terminal.")
# dpkg-shlibdeps (dpkg-dev) finds the libraries the programs link: libc6, libstdc++6, libgcc-s1
# and Qt's Core, Gui and Widgets. The windows' font is Arial, whose metric twin is Liberation
# Sans; Qt's own dialogs, buttons and menus speak Russian with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-translations-l10n")

include(CPack)
