# Run at install time: fills in where the saver module looks for the executable, now that the
# prefix is final (cmake --install --prefix and cpack may change it), and installs it. One
# module for each destination, so that installs to several places at once do not mix.
set(MODULE_TO_BIN "${FLITT_MODULE_TO_BIN}")
# The module quotes the path in single quotes: a quote in it ends them, is escaped, reopens them.
string(REPLACE "'" "'\\''" FLITT_BINARY "${CMAKE_INSTALL_PREFIX}/${FLITT_BINDIR}/flitt_ss")
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(module "${FLITT_MODULE_WORK_DIR}/${destination}/saver_flitt_ss")
configure_file("${CMAKE_CURRENT_LIST_DIR}/saver_flitt_ss.in" "${module}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${FLITT_LIBEXECDIR}/flitt_ss" TYPE PROGRAM
     FILES "${module}")
