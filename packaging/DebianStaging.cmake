# Run by CPack after staging: turns the installed tree into Debian's layout,
# so that a plain cmake --install keeps plain files.
set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(prefix "${stage}${CPACK_PACKAGING_INSTALL_PREFIX}")

# Programs without symbols, and without the sections Debian's own packaging
# tools remove too (the compiler's .comment, the bare .note).
file(GLOB programs "${prefix}/bin/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_TIPSEARCH_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "strip ${program} failed")
  endif()
endforeach()

# Debian ships manual pages and the changelog gzipped; -n keeps name and time
# out of the archive, so builds compare equal.
file(GLOB compress "${prefix}/share/man/man[1-9]/*.[1-9]" "${prefix}/share/doc/${CPACK_PACKAGE_NAME}/changelog")
foreach(path IN LISTS compress)
  execute_process(COMMAND gzip -9nf "${path}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip ${path} failed")
  endif()
endforeach()

# lintian reads the package's own overrides from here. Not file(INSTALL):
# that would put DESTDIR in front of the path a second time.
set(overrides "${prefix}/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
file(COPY_FILE "${CPACK_TIPSEARCH_LINTIAN_OVERRIDES}" "${overrides}/${CPACK_PACKAGE_NAME}")
file(CHMOD "${overrides}/${CPACK_PACKAGE_NAME}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
