# Memory checking and static analysis of the Linux build, as tests.

# The transcript table once more with each run under valgrind memcheck: an
# error changes the exit status to 99 and writes to standard error, and the
# table expects neither. It runs a dynamically linked twin of the program
# (the same objects): in the static program valgrind cannot put its own
# checked copies in place of glibc's vectorised string functions and start-up
# allocator, and reports their harmless over-reads as the caller's fault.
# Sanitizer builds turn it off (the two do not mix).
option(TIPSEARCH_VALGRIND "Run the transcript table under valgrind" ON)
find_program(VALGRIND valgrind)
if(TIPSEARCH_VALGRIND AND VALGRIND AND NOT WIN32)
  add_executable(tipsearch_memcheck ${PROJECT_SOURCE_DIR}/app/Main.cpp)
  target_link_libraries(tipsearch_memcheck PRIVATE dialogue cli platform tipsearch_flags)
  # The slowest tests of the suite: many small shards keep every core busy
  # to the end, and start first. A case that alone takes as long as a shard
  # runs as a test of its own.
  set(shards 12)
  set(alone Table/Chunks.SameAsOneThread/files_rank)
  string(REPLACE ";" ":" alone_filter "${alone}")
  set(memcheck_environment "TIPSEARCH_BINARY=$<TARGET_FILE:tipsearch_memcheck>;TIPSEARCH_PLATFORM=linux;TIPSEARCH_LAUNCHER=${VALGRIND} --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=all -q")
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME valgrind.transcripts.${shard} COMMAND transcript_tests --gtest_filter=Table/*:-${alone_filter})
    set_tests_properties(valgrind.transcripts.${shard} PROPERTIES COST 100 ENVIRONMENT
      "${memcheck_environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
  endforeach()
  foreach(case ${alone})
    string(REGEX REPLACE ".*/" "" name ${case})
    add_test(NAME valgrind.transcripts.${name} COMMAND transcript_tests --gtest_filter=${case})
    set_tests_properties(valgrind.transcripts.${name} PROPERTIES COST 100 ENVIRONMENT "${memcheck_environment}")
  endforeach()
endif()

# clang-tidy and cppcheck over the program's own code, with the settings in
# .clang-tidy and tests/cppcheck-suppressions.txt; any finding fails.
file(GLOB analysed CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/textio/*.cpp ${PROJECT_SOURCE_DIR}/pattern/*.cpp ${PROJECT_SOURCE_DIR}/dialogue/*.cpp
  ${PROJECT_SOURCE_DIR}/symbols/*.cpp ${PROJECT_SOURCE_DIR}/output/*.cpp ${PROJECT_SOURCE_DIR}/print/*.cpp ${PROJECT_SOURCE_DIR}/aids/*.cpp
  ${PROJECT_SOURCE_DIR}/search/*.cpp ${PROJECT_SOURCE_DIR}/shapes/*.cpp ${PROJECT_SOURCE_DIR}/args/*.cpp ${PROJECT_SOURCE_DIR}/cli/*.cpp ${PROJECT_SOURCE_DIR}/app/*.cpp
  ${PROJECT_SOURCE_DIR}/lang/*.cpp ${PROJECT_SOURCE_DIR}/corpus/*.cpp ${PROJECT_SOURCE_DIR}/climb/*.cpp ${PROJECT_SOURCE_DIR}/solve/*.cpp ${PROJECT_SOURCE_DIR}/rank/*.cpp)
# The Windows layer needs the Windows headers; it is analysed in its own build.
# The built-in tables are generated lists of numbers, nothing to analyse.
list(FILTER analysed EXCLUDE REGEX "Win32|lang/BuiltinData")
# The analysis looks at the sources, not at this build's flags, so the
# sanitizer build turns it off rather than run it a second time.
option(TIPSEARCH_ANALYSIS "Run clang-tidy and cppcheck as tests" ON)
if(NOT TIPSEARCH_ANALYSIS)
  return()
endif()
# One clang-tidy test per source file, so that ctest spreads them over every
# core alongside the other tests.
find_program(CLANG_TIDY NAMES clang-tidy-14 clang-tidy)
if(CLANG_TIDY)
  foreach(source ${analysed})
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${source})
    add_test(NAME analysis.clang_tidy.${name}
             COMMAND ${CLANG_TIDY} --quiet --warnings-as-errors=* ${source} -- -std=c++20 -I${PROJECT_SOURCE_DIR}
                     -fno-exceptions)
    set_tests_properties(analysis.clang_tidy.${name} PROPERTIES FAIL_REGULAR_EXPRESSION "warning:|error:" COST 50)
  endforeach()
endif()
find_program(CPPCHECK cppcheck)
if(CPPCHECK)
  add_test(NAME analysis.cppcheck
           COMMAND ${CPPCHECK} --quiet --error-exitcode=1 --enable=warning,style,performance,portability
                   --inline-suppr --suppressions-list=${CMAKE_CURRENT_SOURCE_DIR}/cppcheck-suppressions.txt
                   --std=c++20 --language=c++ -I${PROJECT_SOURCE_DIR} ${analysed})
endif()
