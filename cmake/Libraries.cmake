# One static library per layer or subsystem. Sources are collected from the folders so that
# adding a tool means adding its file pair, nothing else.

# The headers nearly every file includes, parsed once per tree into precompiled headers that
# every target takes over (REUSE_FROM) rather than parsing them in each batch of its own. A
# precompiled header serves only code built as it was: position-independent for libraries,
# position-independent executable for programs, so each kind has its own donor.
set(TOLVANE_SHARED_HEADERS
    <QCheckBox> <QComboBox> <QGroupBox> <QLabel> <QLineEdit> <QPushButton> <QRadioButton> <QString>
    <QStringList> <QTimer> <QWidget>
    <algorithm> <cmath> <cstdint> <functional> <map> <memory> <numbers> <optional> <string> <utility> <vector>)
# The test programs' own code is compiled unoptimised in every tree: what they check is the
# libraries, which keep the tree's optimisation, and their many assertion macros take several
# times longer to compile optimised (most of an optimised tree's build).
set(TOLVANE_TEST_CODE_OPTIONS -O0)
set(TOLVANE_USE_PCH OFF)
if(TOLVANE_PCH AND NOT TOLVANE_LTO)
  set(TOLVANE_USE_PCH ON)
endif()

# Makes the donors: tolvane_library_headers for libraries, tolvane_test_headers for test
# programs (which add the test framework).
function(tolvane_header_donors)
  if(NOT TOLVANE_USE_PCH)
    return()
  endif()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/header_donor.cpp CONTENT "int main() { return 0; }\n")
  add_library(tolvane_library_headers OBJECT ${PROJECT_BINARY_DIR}/header_donor.cpp)
  target_link_libraries(tolvane_library_headers PRIVATE Qt6::Widgets)
  target_precompile_headers(tolvane_library_headers PRIVATE ${TOLVANE_SHARED_HEADERS})
  set_target_properties(tolvane_library_headers PROPERTIES UNITY_BUILD OFF)
endfunction()

function(tolvane_test_header_donor)
  if(NOT TOLVANE_USE_PCH)
    return()
  endif()
  add_executable(tolvane_test_headers ${PROJECT_BINARY_DIR}/header_donor.cpp)
  target_link_libraries(tolvane_test_headers PRIVATE Qt6::Widgets Qt6::Test GTest::gmock)
  target_compile_options(tolvane_test_headers PRIVATE ${TOLVANE_TEST_CODE_OPTIONS})
  target_precompile_headers(tolvane_test_headers PRIVATE ${TOLVANE_SHARED_HEADERS} <QTest> <gmock/gmock.h>
                            <gtest/gtest.h> ${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h)
  set_target_properties(tolvane_test_headers PROPERTIES UNITY_BUILD OFF)
endfunction()

# tolvane_shared_headers(target LIBRARY|PROGRAM): the target takes over the donor's headers.
function(tolvane_shared_headers target kind)
  if(NOT TOLVANE_USE_PCH)
    return()
  endif()
  if(kind STREQUAL "LIBRARY")
    target_precompile_headers(${target} REUSE_FROM tolvane_library_headers)
  else()
    target_precompile_headers(${target} REUSE_FROM tolvane_test_headers)
  endif()
endfunction()

# tolvane_library(name DIR dir [DIR dir ...] [RECURSE] DEPS ...): the sources of each DIR
# (and of its subfolders with RECURSE).
function(tolvane_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DIR;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIR})
    if(ARG_RECURSE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    endif()
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A subsystem whose first tool has not landed yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON LINKER_LANGUAGE CXX)
  tolvane_shared_headers(${name} LIBRARY)
endfunction()

# tolvane_test_program(target): a test program's own code, compiled as every test program's is.
function(tolvane_test_program target)
  target_compile_options(${target} PRIVATE ${TOLVANE_TEST_CODE_OPTIONS})
  tolvane_shared_headers(${target} PROGRAM)
endfunction()

# One test binary per area: every .cpp below tests/<area>.
function(tolvane_tests area)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "test_${area}")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE test_support ${ARG_DEPS} GTest::gmock)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  tolvane_test_program(${target})
  # One ctest entry per binary: starting a process per test case costs more than the tests.
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
endfunction()
