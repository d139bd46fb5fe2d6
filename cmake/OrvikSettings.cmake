# SPDX-License-Identifier: MIT
# Compiler settings shared by every target of the project.

# Where the program meets the system (files, processors, the console) one source per system
# stands behind one header: NAME_posix.cpp or NAME_win.cpp, picked here.
if(WIN32)
    set(ORVIK_SYSTEM win)
else()
    set(ORVIK_SYSTEM posix)
endif()

add_library(orvik_settings INTERFACE)
target_compile_options(orvik_settings INTERFACE -Wall -Wextra -pedantic)
target_compile_definitions(orvik_settings INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER)
if(Qt6Core_VERSION VERSION_GREATER_EQUAL 6.7)
    target_compile_definitions(orvik_settings INTERFACE QT_NO_CONTEXTLESS_CONNECT)
endif()

if(NOT ORVIK_SIMD)
    target_compile_definitions(orvik_settings INTERFACE ORVIK_NO_SIMD)
endif()
if(ORVIK_SHARED_SLICES)
    target_compile_definitions(orvik_settings INTERFACE ORVIK_SHARED_SLICES)
endif()

if(ORVIK_SANITIZE)
    set(_orvik_san -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                   -fno-omit-frame-pointer)
    target_compile_options(orvik_settings INTERFACE ${_orvik_san})
    target_link_options(orvik_settings INTERFACE ${_orvik_san})
endif()

if(ORVIK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "ORVIK_FUZZ needs clang (CXX=clang++)")
    endif()
    # Instrument everything for coverage so libFuzzer can steer into the core's branches.
    target_compile_options(orvik_settings INTERFACE -fsanitize=fuzzer-no-link)
endif()

# orvik_add_test(NAME [WINE] SOURCES... LIBS... [LABELS...]): one Qt Test executable registered
# with CTest, with the environment every test needs so that results never depend on the machine's
# settings. Its labels say what it drives, for "ctest -L": "windows" when it links the windows,
# "cli" when it runs orvik-kb's commands, "core" otherwise; LABELS gives them by hand. WINE has
# the Windows build run a test of the windows too, one that measures no fonts or pixels.
function(orvik_add_test name)
    cmake_parse_arguments(ARG "WINE" "" "SOURCES;LIBS;LABELS" ${ARGN})
    set(labels ${ARG_LABELS})
    if(NOT labels)
        if(orvik_gui IN_LIST ARG_LIBS OR orvik_toolkit IN_LIST ARG_LIBS
           OR orvik_scripted_prompts IN_LIST ARG_LIBS)
            list(APPEND labels windows)
        endif()
        if(orvik_cli IN_LIST ARG_LIBS OR orvik_kb_run IN_LIST ARG_LIBS)
            list(APPEND labels cli)
        endif()
        if(NOT labels)
            set(labels core)
        endif()
    endif()
    # The Windows build runs the core's and orvik-kb's tests under Wine; the windows' tests
    # measure fonts and pixels, which Wine draws with stand-ins of its own.
    if(WIN32 AND windows IN_LIST labels AND NOT ARG_WINE)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE orvik_settings Qt6::Test ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        ORVIK_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    if(WIN32 AND ARG_WINE)
        # Wine has no display here; Qt's offscreen platform draws the windows.
        add_test(NAME ${name} COMMAND ${name} -platform offscreen)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    set(environment "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;LANGUAGE=")
    if(WIN32)
        # Wine takes the Windows locale from LANG (Russian, as a school's Windows is) and the
        # file names' encoding from LC_CTYPE.
        set(environment "LANG=ru_RU.UTF-8;LC_CTYPE=C.UTF-8;LANGUAGE=")
    endif()
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${environment}"
        LABELS "${labels}"
        TIMEOUT 300)
    # The check target builds every test before it runs them.
    set_property(GLOBAL APPEND PROPERTY ORVIK_TEST_TARGETS ${name})
endfunction()

# "cmake --build build --target check": builds the tests and runs the whole suite, showing the
# output of any test that fails. CTEST_PARALLEL_LEVEL in the environment runs tests side by side.
function(orvik_add_check_target)
    get_property(tests GLOBAL PROPERTY ORVIK_TEST_TARGETS)
    add_custom_target(check
        COMMAND ${CMAKE_CTEST_COMMAND} --output-on-failure
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        USES_TERMINAL
        COMMENT "Running the test suite")
    add_dependencies(check ${tests})
endfunction()
