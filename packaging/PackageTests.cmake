# Checks of the manual page, the installed tree and the packages.
option(TIPSEARCH_PACKAGE_TESTS "Test the install and the package made by cpack" OFF)

set(tipsearch_checks ${CMAKE_CURRENT_LIST_DIR})

if(NOT WIN32 AND (TIPSEARCH_TESTS OR TIPSEARCH_PACKAGE_TESTS))
  enable_testing()
  add_test(NAME man_page
           COMMAND bash ${tipsearch_checks}/check-man.sh ${PROJECT_SOURCE_DIR}/man/tipsearch.1 $<TARGET_FILE:tipsearch>
                   ${PROJECT_VERSION})
  add_test(NAME bash_completion
           COMMAND bash ${tipsearch_checks}/check-completion.sh $<TARGET_FILE:tipsearch> ${tipsearch_checks}/tipsearch.bash
                   ${PROJECT_SOURCE_DIR}/man/tipsearch.1)
  set_tests_properties(man_page bash_completion PROPERTIES LABELS doc)
endif()

if(TIPSEARCH_PACKAGE_TESTS)
  enable_testing()
  if(WIN32)
    add_test(NAME package_zip COMMAND bash ${tipsearch_checks}/check-zip.sh ${TIPSEARCH_PACKAGE_FILE} ${PROJECT_VERSION}
                                      ${PROJECT_SOURCE_DIR}/LICENSE)
    set_tests_properties(package_zip PROPERTIES LABELS package)
  else()
    if(NOT TIPSEARCH_TESTS)
      message(FATAL_ERROR "TIPSEARCH_PACKAGE_TESTS runs the transcript tests: turn on TIPSEARCH_TESTS too")
    endif()
    add_test(NAME package_deb
             COMMAND bash ${tipsearch_checks}/check-deb.sh ${TIPSEARCH_PACKAGE_FILE} ${PROJECT_VERSION}
                     $<TARGET_FILE:tipsearch> ${PROJECT_SOURCE_DIR}/man/tipsearch.1 $<TARGET_FILE:transcript_tests>
                     ${PROJECT_SOURCE_DIR}/LICENSE)
    add_test(NAME package_lintian COMMAND bash ${tipsearch_checks}/check-lintian.sh ${TIPSEARCH_PACKAGE_FILE})
    add_test(NAME install_prefix
             COMMAND bash ${tipsearch_checks}/check-install.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR}
                     ${PROJECT_SOURCE_DIR}/man/tipsearch.1 $<TARGET_FILE:transcript_tests> ${PROJECT_SOURCE_DIR}/LICENSE)
    set_tests_properties(package_deb package_lintian install_prefix PROPERTIES LABELS package)
  endif()
endif()
