# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads flavour, which
# std::thread and Qt need). Used for Qt itself and for Orvik: scripts/windows.sh passes it to both.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(_orvik_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_orvik_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_orvik_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_orvik_mingw}-windres)
set(CMAKE_AR ${_orvik_mingw}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${_orvik_mingw}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")

# Headers and libraries come from the MinGW sysroot and the prefixes given (Qt for Windows);
# programs that run during the build (moc, rcc, uic) come from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_orvik_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
