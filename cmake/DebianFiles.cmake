# Run by cpack once it has staged the installation for the Debian package: adds what Debian
# asks of a package beyond `cmake --install`. The programs are stripped as Debian strips
# them (no symbols, none of the compilers' notes), the copyright file and the changelog go
# under share/doc/<package>, and the manual pages and the changelog are compressed
# (gzip -9n: no name, no time stamp).
set(prefix "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

file(GLOB_RECURSE files LIST_DIRECTORIES false "${prefix}/*")
foreach(file IN LISTS files)
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46" AND NOT IS_SYMLINK "${file}")
    execute_process(COMMAND "${CPACK_FLITT_STRIP}" --remove-section=.comment
                            --remove-section=.note "${file}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

set(doc "${prefix}/share/doc/${CPACK_PACKAGE_NAME}")
file(COPY "${CPACK_FLITT_DEBIAN_DIR}/copyright" DESTINATION "${doc}")
configure_file("${CPACK_FLITT_DEBIAN_DIR}/changelog.in" "${doc}/changelog.Debian" @ONLY)
file(GLOB pages "${prefix}/share/man/man*/*.[1-9]")
execute_process(COMMAND gzip -9nf ${pages} "${doc}/changelog.Debian" COMMAND_ERROR_IS_FATAL ANY)
