# Run at install time: fills in the manual page's installed paths, now that the prefix is final,
# and installs it. Each slash in the paths may end a line, so that a long prefix still fits.
function(man_path variable relative)
  string(REPLACE "/" "/\\:" path "${CMAKE_INSTALL_PREFIX}/${relative}")
  set(${variable} "${path}" PARENT_SCOPE)
endfunction()

man_path(FLITT_BINARY "${FLITT_BINDIR}/flitt_ss")
man_path(FLITT_SAVER_MODULE "${FLITT_LIBEXECDIR}/flitt_ss/saver_flitt_ss")
man_path(FLITT_WAYLAND_SAVER "${FLITT_LIBEXECDIR}/flitt_ss/flitt_ss-wayland")
man_path(FLITT_DATA_DIR "${FLITT_DATADIR}")
# One page for each destination, so that installs to several places at once do not mix.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(page "${FLITT_MAN_WORK_DIR}/${destination}/flitt_ss.1")
configure_file("${FLITT_MAN_SOURCE}" "${page}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${FLITT_MANDIR}/man1" TYPE FILE FILES "${page}")
