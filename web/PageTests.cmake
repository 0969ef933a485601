# The web page against the program: built with `cmake --workflow --preset web`
# (its own folder, build/web) and driven in headless Chromium. Only where
# emscripten, Chromium, chromedriver and Python's selenium are all there.
find_program(TIPSEARCH_EMXX em++)
find_program(TIPSEARCH_CHROMIUM NAMES chromium chromium-browser)
find_program(TIPSEARCH_CHROMEDRIVER chromedriver)
# Debian's python3-selenium belongs to Debian's python3, which another
# python3 earlier in PATH may not see.
set(TIPSEARCH_PAGE_PYTHON "")
foreach(python /usr/bin/python3 python3)
  execute_process(COMMAND ${python} -c "import selenium" RESULT_VARIABLE no_selenium OUTPUT_QUIET ERROR_QUIET)
  if(no_selenium EQUAL 0)
    set(TIPSEARCH_PAGE_PYTHON ${python})
    break()
  endif()
endforeach()

set(page_missing "")
foreach(tool TIPSEARCH_EMXX TIPSEARCH_CHROMIUM TIPSEARCH_CHROMEDRIVER)
  if(NOT ${tool})
    string(APPEND page_missing " ${tool}")
  endif()
endforeach()
if(NOT TIPSEARCH_PAGE_PYTHON)
  string(APPEND page_missing " python3-selenium")
endif()

if(page_missing)
  add_test(NAME web.page COMMAND sh -c "echo 'skip: not found:${page_missing}'; exit 77")
  set_tests_properties(web.page PROPERTIES SKIP_RETURN_CODE 77)
  return()
endif()

# The build compiles with a few jobs of its own beside the other tests, and
# starts first, since the page test waits for it.
add_test(NAME web.build COMMAND ${CMAKE_COMMAND} --workflow --preset web WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(web.build PROPERTIES FIXTURES_SETUP web_page COST 200 ENVIRONMENT CMAKE_BUILD_PARALLEL_LEVEL=4)
add_test(NAME web.page
  COMMAND ${TIPSEARCH_PAGE_PYTHON} ${PROJECT_SOURCE_DIR}/web/tests/page_test.py $<TARGET_FILE:tipsearch>
    ${PROJECT_SOURCE_DIR}/build/web --screenshot ${CMAKE_BINARY_DIR}/web-screenshot.png)
# It times how fast the page answers, so it runs alone: beside the solver's
# heavier tests a 10 ms timer of the page waited 364 ms.
set_tests_properties(web.page PROPERTIES FIXTURES_REQUIRED web_page TIMEOUT 300 COST 100 RUN_SERIAL TRUE)
