# Warnings for our own code; outside headers come in as system includes.
function(kelm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

function(kelm_skipped dir out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  if(rel IN_LIST KELM_SKIP_DIRS)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Adds a folder when it has a CMakeLists.txt and is not skipped.
function(kelm_add_subdir dir)
  get_filename_component(abs ${dir} ABSOLUTE)
  kelm_skipped(${abs} skip)
  if(NOT skip AND EXISTS ${abs}/CMakeLists.txt)
    add_subdirectory(${abs})
  endif()
endfunction()

# Adds every direct sub-folder of dir that has a CMakeLists.txt, in name order.
function(kelm_add_subdirs dir)
  get_filename_component(abs ${dir} ABSOLUTE)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${abs} ${abs}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${abs}/${child})
      kelm_add_subdir(${abs}/${child})
    endif()
  endforeach()
endfunction()

# One GoogleTest executable; every test case becomes a CTest test.
# kelm_add_gtest(name SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l] [ENV VAR=value])
# The program reuses the tests' precompiled header (cmake/KelmPch.cmake).
# QT_QPA_PLATFORM=offscreen, KELM_BUILD_DIR and KELM_SOURCE_DIR are set inside
# every test program (tests/support/common/TestEnvironment.cpp). ENV takes one
# variable: a list would be split on its way into the discovery script.
function(kelm_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/common/TestEnvironment.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Qt6::Core)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/support/common)
  # Only the environment source names the checkout's folders: flags that hold
  # absolute paths would keep every test object out of a compiler cache shared
  # by several checkouts.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/common/TestEnvironment.cpp
    TARGET_DIRECTORY ${name} PROPERTIES
    SKIP_PRECOMPILE_HEADERS ON
    COMPILE_DEFINITIONS "KELM_TEST_BUILD_DIR=\"${PROJECT_BINARY_DIR}\";KELM_TEST_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\"")
  # A position-dependent test program has no start-up relocations of its own to
  # apply: each of the suite's thousands of processes starts faster.
  target_link_options(${name} PRIVATE -no-pie)
  kelm_warnings(${name})
  kelm_use_pch(${name} tests)
  set(props TIMEOUT 300)
  if(T_ENV)
    list(APPEND props ENVIRONMENT "${T_ENV}")
  endif()
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()
