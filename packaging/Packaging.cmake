# Install layout and packages: a .deb from the Linux build, a .zip from the
# Windows build. Included from the top-level CMakeLists.txt.
include(GNUInstallDirs)

if(WIN32)
  # Windows users unpack a folder: the program and its readme side by side.
  install(TARGETS tipsearch RUNTIME DESTINATION .)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${PROJECT_BINARY_DIR}/README.txt
                 @ONLY NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
else()
  install(TARGETS tipsearch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/man/tipsearch.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/tipsearch.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME tipsearch)
endif()

set(TIPSEARCH_MAINTAINER "tipsearch maintainers <tipsearch@example.org>"
    CACHE STRING "Maintainer named in the packages and the changelog: Name <address>")

if(NOT WIN32)
  # The licence in Debian's machine-readable copyright format, made from
  # LICENSE so that the two cannot drift apart.
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
  if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
    message(FATAL_ERROR "LICENSE lacks its 'Copyright (c) ...' line followed by the licence text")
  endif()
  set(TIPSEARCH_COPYRIGHT "${CMAKE_MATCH_1}")
  # Each line indented by one space, an empty line written as " .".
  string(REPLACE "\n" "\n " TIPSEARCH_LICENSE_BODY " ${CMAKE_MATCH_2}")
  string(REPLACE "\n \n" "\n .\n" TIPSEARCH_LICENSE_BODY "${TIPSEARCH_LICENSE_BODY}")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME tipsearch)
set(CPACK_PACKAGE_VENDOR "tipsearch maintainers")
set(CPACK_PACKAGE_CONTACT "${TIPSEARCH_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find where a probable word fits a substitution ciphertext")
# Lines kept short: each becomes one line of the Debian long description.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "tipsearch reads a text file, keeps its letters, asks for a probable word"
  "(the tip) and lists every position where the tip could stand in the"
  "letter text with its letters replaced one for one: the places where the"
  "text repeats its letters exactly where the tip does.")
set(CPACK_PACKAGE_CHECKSUM SHA256)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME tipsearch-${PROJECT_VERSION}-win32)
  set(TIPSEARCH_PACKAGE_FILE ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.zip)
else()
  set(CPACK_GENERATOR DEB)
  execute_process(COMMAND dpkg --print-architecture
                  OUTPUT_VARIABLE TIPSEARCH_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE dpkg_result)
  if(NOT dpkg_result EQUAL 0 OR TIPSEARCH_DEB_ARCH STREQUAL "")
    set(TIPSEARCH_DEB_ARCH amd64)
  endif()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TIPSEARCH_DEB_ARCH})
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The program is linked statically; dpkg-shlibdeps finds no libraries then
  # and adds a dependency only if that ever changes.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_FILE_NAME tipsearch_${PROJECT_VERSION}_${TIPSEARCH_DEB_ARCH}.deb)
  # The program stripped, the manual page and changelog gzipped, the lintian
  # overrides added: done in the staging tree so that a plain cmake --install
  # keeps plain files.
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStaging.cmake)
  set(CPACK_TIPSEARCH_STRIP ${CMAKE_STRIP})
  set(CPACK_TIPSEARCH_LINTIAN_OVERRIDES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides)
  set(TIPSEARCH_PACKAGE_FILE ${PROJECT_BINARY_DIR}/${CPACK_DEBIAN_FILE_NAME})
endif()

include(CPack)
include(${CMAKE_CURRENT_LIST_DIR}/PackageTests.cmake)
