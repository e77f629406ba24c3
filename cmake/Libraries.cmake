# One static library per layer or subsystem. Sources are collected from the folders so that
# adding a tool means adding its file pair, nothing else.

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
  # One ctest entry per binary: starting a process per test case costs more than the tests.
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
endfunction()
