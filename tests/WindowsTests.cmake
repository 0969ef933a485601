# The Windows build under test: tipsearch.exe cross-built with mingw-w64 from
# this same source, checked as a file and run under wine against the whole
# transcript table and the cases only Windows has. Included from
# tests/CMakeLists.txt, after transcript_tests is defined.
option(TIPSEARCH_WINDOWS_TESTS
  "Cross-build tipsearch.exe with mingw-w64 and run the transcript tests against it under wine" OFF)
if(NOT TIPSEARCH_WINDOWS_TESTS)
  return()
endif()
if(WIN32)
  message(FATAL_ERROR "TIPSEARCH_WINDOWS_TESTS belongs to the Linux test build, which cross-builds tipsearch.exe "
    "itself; configure without it.")
endif()

# What the cross build and wine need, and the Debian 12 package of each.
find_program(TIPSEARCH_MINGW_CXX i686-w64-mingw32-g++-win32)
find_program(TIPSEARCH_MINGW_OBJDUMP i686-w64-mingw32-objdump)
find_program(TIPSEARCH_WINE_COMMAND wine)
find_program(TIPSEARCH_WINEBOOT wineboot)
find_program(TIPSEARCH_WINESERVER wineserver)
find_program(TIPSEARCH_FILE_COMMAND file)
set(missing "")
foreach(need
    "TIPSEARCH_MINGW_CXX|i686-w64-mingw32-g++-win32|g++-mingw-w64-i686-win32"
    "TIPSEARCH_MINGW_OBJDUMP|i686-w64-mingw32-objdump|binutils-mingw-w64-i686"
    "TIPSEARCH_WINE_COMMAND|wine|wine"
    "TIPSEARCH_WINEBOOT|wineboot|wine"
    "TIPSEARCH_WINESERVER|wineserver|wine"
    "TIPSEARCH_FILE_COMMAND|file|file")
  string(REPLACE "|" ";" need "${need}")
  list(GET need 0 variable)
  list(GET need 1 program)
  list(GET need 2 package)
  if(NOT ${variable})
    string(APPEND missing "\n  ${program} (package ${package})")
  endif()
endforeach()
# Debian's wine runs 32-bit programs only with its 32-bit loader, which comes
# from wine32:i386; without it wine falls back to wine64, which cannot.
if(TIPSEARCH_WINE_COMMAND AND EXISTS /usr/lib/wine/wine64 AND NOT EXISTS /usr/lib/wine/wine)
  string(APPEND missing "\n  /usr/lib/wine/wine, wine's 32-bit loader (package wine32:i386)")
endif()
if(missing)
  message(FATAL_ERROR "TIPSEARCH_WINDOWS_TESTS is ON, but these are missing:${missing}\n"
    "On Debian 12 install them with\n"
    "  sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install "
    "g++-mingw-w64-i686-win32 binutils-mingw-w64-i686 wine wine32:i386 file\n"
    "(or run .ci/run), or configure with -DTIPSEARCH_WINDOWS_TESTS=OFF.")
endif()

# The Windows build, as the package-windows preset makes it and in that
# preset's folder, so that the package is made from the exe tested here and
# not built a second time. BUILD_ALWAYS hands every build to its own build
# system, which rebuilds what the source changes.
include(ExternalProject)
set(TIPSEARCH_WINDOWS_DIR ${PROJECT_SOURCE_DIR}/build/package-windows)
set(TIPSEARCH_EXE ${TIPSEARCH_WINDOWS_DIR}/tipsearch.exe)
set(TIPSEARCH_HOLDOPEN_EXE ${TIPSEARCH_WINDOWS_DIR}/tests/windows/HoldOpen.exe)
set(TIPSEARCH_INTERRUPT_EXE ${TIPSEARCH_WINDOWS_DIR}/tests/windows/Interrupt.exe)
set(TIPSEARCH_LANGCHECK_EXE ${TIPSEARCH_WINDOWS_DIR}/tests/windows/LangCheck.exe)
set(TIPSEARCH_SOLVECHECK_EXE ${TIPSEARCH_WINDOWS_DIR}/tests/windows/SolveCheck.exe)
set(TIPSEARCH_PARALLELCHECK_EXE ${TIPSEARCH_WINDOWS_DIR}/tests/windows/ParallelCheck.exe)
ExternalProject_Add(tipsearch_windows
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  PREFIX ${CMAKE_CURRENT_BINARY_DIR}/tipsearch_windows
  BINARY_DIR ${TIPSEARCH_WINDOWS_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/i686-w64-mingw32.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    -DTIPSEARCH_TESTS=OFF
    -DTIPSEARCH_PACKAGE_TESTS=ON
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${TIPSEARCH_EXE} ${TIPSEARCH_HOLDOPEN_EXE} ${TIPSEARCH_INTERRUPT_EXE} ${TIPSEARCH_LANGCHECK_EXE}
    ${TIPSEARCH_SOLVECHECK_EXE} ${TIPSEARCH_PARALLELCHECK_EXE})

# Cases only Windows has, run against the exe like the transcript table.
add_executable(windows_tests WindowsTest.cpp TranscriptCases.cpp TranscriptRunner.cpp)
target_link_libraries(windows_tests PRIVATE GTest::gtest_main nlohmann_json::nlohmann_json)
target_include_directories(windows_tests PRIVATE ${PROJECT_SOURCE_DIR})

# Every windows test shares one wine prefix in the build folder and one wine
# session in it: made afresh by the fixture's setup and ended by its cleanup.
set(wine_session ${CMAKE_CURRENT_SOURCE_DIR}/windows/WineSession.sh)
set(wine_environment
  "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml=")
add_test(NAME windows.wine_session_start COMMAND ${wine_session} start)
add_test(NAME windows.wine_session_stop COMMAND ${wine_session} stop)
set_tests_properties(windows.wine_session_start PROPERTIES
  ENVIRONMENT "${wine_environment}" FIXTURES_SETUP wine_session TIMEOUT 180)
set_tests_properties(windows.wine_session_stop PROPERTIES
  ENVIRONMENT "${wine_environment}" FIXTURES_CLEANUP wine_session TIMEOUT 60)

# Each run under wine is a separate Windows process; wine runs them side by
# side in the one session, so these need no lock against each other.
gtest_discover_tests(transcript_tests
  TEST_PREFIX "windows."
  TEST_FILTER "-TranscriptMatcher.*"  # runs no program; once is enough
  TEST_LIST tipsearch_windows_transcript_tests
  PROPERTIES FIXTURES_REQUIRED wine_session TIMEOUT 120)
gtest_discover_tests(windows_tests
  TEST_PREFIX "windows."
  TEST_LIST tipsearch_windows_only_tests
  PROPERTIES FIXTURES_REQUIRED wine_session TIMEOUT 120)
# Their environment. gtest_discover_tests splits a list given in PROPERTIES
# (ENVIRONMENT would keep only its first entry), so it is set by a file that
# ctest reads after the discovered tests, from the lists of their names.
set(windows_run_environment ${wine_environment}
  "TIPSEARCH_BINARY=${TIPSEARCH_EXE}" "TIPSEARCH_LAUNCHER=wine" "TIPSEARCH_PLATFORM=windows"
  "TIPSEARCH_HOLDOPEN=${TIPSEARCH_HOLDOPEN_EXE}" "TIPSEARCH_INTERRUPT=${TIPSEARCH_INTERRUPT_EXE}")
set(windows_environment_file ${CMAKE_CURRENT_BINARY_DIR}/windows_tests_environment.cmake)
file(WRITE ${windows_environment_file}
  "# Written by tests/WindowsTests.cmake: the environment of the windows runs.\n"
  "foreach(list tipsearch_windows_transcript_tests tipsearch_windows_only_tests)\n"
  "  if(\${list})\n"
  "    set_tests_properties(\${\${list}} PROPERTIES ENVIRONMENT [==[${windows_run_environment}]==])\n"
  "  endif()\n"
  "endforeach()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${windows_environment_file})

# The exe as a file: a 32-bit console program that needs only system DLLs.
set(check_exe ${CMAKE_CURRENT_SOURCE_DIR}/windows/CheckExe.sh)
add_test(NAME windows.exe_is_a_32_bit_console_program
  COMMAND ${check_exe} format ${TIPSEARCH_FILE_COMMAND} ${TIPSEARCH_EXE})
add_test(NAME windows.exe_imports_only_system_dlls
  COMMAND ${check_exe} imports ${TIPSEARCH_MINGW_OBJDUMP} ${TIPSEARCH_EXE})
# The check itself must be able to fail: the Linux program is no such exe.
add_test(NAME windows.exe_check_refuses_the_linux_program
  COMMAND ${check_exe} format ${TIPSEARCH_FILE_COMMAND} $<TARGET_FILE:tipsearch>)
set_tests_properties(windows.exe_check_refuses_the_linux_program PROPERTIES WILL_FAIL ON)

# The language statistics print the same on both builds: the built-in tables
# read, written again and scored, and a table built, written and read back.
add_executable(lang_check windows/LangCheck.cpp)
target_link_libraries(lang_check PRIVATE corpus tipsearch_flags)
add_test(NAME windows.lang_check_prints_what_linux_prints
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/SameOutput.sh $<TARGET_FILE:lang_check> ${TIPSEARCH_LANGCHECK_EXE})
set_tests_properties(windows.lang_check_prints_what_linux_prints PROPERTIES
  ENVIRONMENT "${wine_environment}" FIXTURES_REQUIRED wine_session TIMEOUT 120)

# The key completion gives the same keys and scores in both builds (integer
# scores, our own random numbers) and on 1 and on 4 threads (the Win32 runner).
add_executable(solve_check ${PROJECT_SOURCE_DIR}/tests/windows/SolveCheck.cpp)
target_link_libraries(solve_check PRIVATE rank platform tipsearch_flags)
add_test(NAME windows.solve_same_as_linux
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/SameOutput.sh $<TARGET_FILE:solve_check> ${TIPSEARCH_SOLVECHECK_EXE})
set_tests_properties(windows.solve_same_as_linux PROPERTIES
  ENVIRONMENT "${wine_environment}" FIXTURES_REQUIRED wine_session TIMEOUT 300)

# The parallel runs on threads kept from call to call, and nested calls,
# on the POSIX and on the Win32 runner.
add_executable(parallel_check ${PROJECT_SOURCE_DIR}/tests/windows/ParallelCheck.cpp)
target_link_libraries(parallel_check PRIVATE platform tipsearch_flags)
add_test(NAME windows.parallel_runs_each_job_once
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/SameOutput.sh $<TARGET_FILE:parallel_check> ${TIPSEARCH_PARALLELCHECK_EXE})
set_tests_properties(windows.parallel_runs_each_job_once PROPERTIES
  ENVIRONMENT "${wine_environment}" FIXTURES_REQUIRED wine_session TIMEOUT 120)
