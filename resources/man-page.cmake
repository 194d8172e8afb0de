# Run at install time: fills in the manual page's installed paths, now that the prefix is final.
# Each slash in them may end a line, so that a long prefix still fits the page.
function(man_path variable relative)
  string(REPLACE "/" "/\\:" path "${CMAKE_INSTALL_PREFIX}/${relative}")
  set(${variable} "${path}" PARENT_SCOPE)
endfunction()

man_path(FLITT_BINARY "${FLITT_BINDIR}/flitt_ss")
man_path(FLITT_SAVER_MODULE "${FLITT_LIBEXECDIR}/flitt_ss/saver_flitt_ss")
man_path(FLITT_DATA_DIR "${FLITT_DATADIR}")
configure_file("${FLITT_MAN_SOURCE}" "${FLITT_MAN_PAGE}" @ONLY)
