# Install layout and packages: a .deb from the Linux build, a .zip from the
# Windows build. Included from the top-level CMakeLists.txt.
include(GNUInstallDirs)

if(WIN32)
  # Windows users unpack a folder: the program and its readme side by side.
  install(TARGETS tipsearch RUNTIME DESTINATION .)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${PROJECT_BINARY_DIR}/README.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
else()
  install(TARGETS tipsearch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/man/tipsearch.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(TIPSEARCH_MAINTAINER "tipsearch maintainers <tipsearch@example.org>"
    CACHE STRING "Maintainer named in the packages")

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
  # Debian ships manual pages gzipped; done in the staging tree so that a
  # plain cmake --install keeps tipsearch.1 as it is.
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/GzipManPages.cmake)
  set(TIPSEARCH_PACKAGE_FILE ${PROJECT_BINARY_DIR}/${CPACK_DEBIAN_FILE_NAME})
endif()

include(CPack)
include(${CMAKE_CURRENT_LIST_DIR}/PackageTests.cmake)
