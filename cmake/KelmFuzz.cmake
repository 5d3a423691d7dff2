# Fuzz targets. Each target is one source file defining
#   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
# and is built twice:
#  - always: fuzz_<name>_replay, a plain program that runs every file of the
#    target's corpus folders, every cut-short prefix of each and a fixed set of
#    byte mutations of each (tests/fuzz/support/FuzzReplayMain.cpp). It is a
#    CTest test, so under the ASan/UBSan test build every input that ever broke
#    a parser stays a regression test.
#  - with -DKELM_FUZZ=ON and clang (scripts/fuzz.sh): fuzz_<name>, a libFuzzer
#    program for long runs, started on the same corpus folders.
#
# kelm_add_fuzz_target(name SOURCES a.cpp... LIBS lib... CORPUS dir... [LABELS l])
# CORPUS folders are relative to the calling folder.
option(KELM_FUZZ "Build libFuzzer programs of the fuzz targets (clang only)" OFF)

if(KELM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KELM_FUZZ needs clang (scripts/fuzz.sh sets it up)")
  endif()
  # Everything we build gets coverage instrumentation; only the fuzz programs
  # link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

function(kelm_add_fuzz_target name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;CORPUS;LABELS" ${ARGN})
  set(dirs "")
  foreach(d IN LISTS F_CORPUS)
    get_filename_component(abs ${d} ABSOLUTE)
    list(APPEND dirs ${abs})
  endforeach()

  add_executable(fuzz_${name}_replay ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/support/FuzzReplayMain.cpp)
  target_link_libraries(fuzz_${name}_replay PRIVATE ${F_LIBS})
  target_include_directories(fuzz_${name}_replay PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/support)
  kelm_warnings(fuzz_${name}_replay)
  add_test(NAME fuzz.${name}.replay COMMAND fuzz_${name}_replay ${dirs})
  set(labels fuzz)
  if(F_LABELS)
    list(APPEND labels ${F_LABELS})
  endif()
  set_tests_properties(fuzz.${name}.replay PROPERTIES TIMEOUT 600 LABELS "${labels}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

  if(KELM_FUZZ)
    add_executable(fuzz_${name} ${F_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/support)
    set_property(GLOBAL APPEND PROPERTY KELM_FUZZ_TARGETS "fuzz_${name}|${dirs}")
  endif()
endfunction()
