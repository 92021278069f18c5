# One interface target that carries the language standard, defines and warnings for every
# library, program, test and benchmark of the project.
add_library(silkrow_common INTERFACE)
add_library(Silkrow::common ALIAS silkrow_common)

target_compile_features(silkrow_common INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)

target_compile_definitions(silkrow_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_DISABLE_DEPRECATED_UP_TO=0x060400)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(silkrow_common INTERFACE -Wall -Wextra -Wpedantic -Wshadow
        -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
    if(SILKROW_WERROR)
        target_compile_options(silkrow_common INTERFACE -Werror)
    endif()
    if(SILKROW_SANITIZE)
        target_compile_options(silkrow_common INTERFACE -fsanitize=address,undefined
            -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        target_link_options(silkrow_common INTERFACE -fsanitize=address,undefined)
    endif()
elseif(MSVC)
    target_compile_options(silkrow_common INTERFACE /W4 /permissive- /utf-8)
    if(SILKROW_WERROR)
        target_compile_options(silkrow_common INTERFACE /WX)
    endif()
endif()

# silkrow_add_library(name SOURCES ... DEPENDS ...): a static library of one src/ folder.
function(silkrow_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC Silkrow::common ${ARG_DEPENDS})
endfunction()

# silkrow_add_test(name SOURCES ... DEPENDS ...): one Qt Test program registered with CTest.
# Every test runs headless on the offscreen platform with its own temporary home, from the top of
# the source tree. No absolute path is compiled into a test, so that ccache serves a fresh clone
# in another folder (as CI makes) with what an earlier clone compiled: the fixtures' folder is
# named relative to the top, and Qt's test library gets a relative build folder in place of the
# absolute one it would write into every QTEST_MAIN (it is only used by QFINDTESTDATA).
function(silkrow_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Silkrow::common Qt6::Test ${ARG_DEPENDS})
    target_compile_definitions(${name} PRIVATE SILKROW_TEST_DATA="tests/data")
    set_target_properties(${name} PROPERTIES QT_TESTCASE_BUILDDIR ".")
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
        TIMEOUT 600)
endfunction()
