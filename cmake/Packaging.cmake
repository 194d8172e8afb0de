# The packages users install, made by cpack from what the tree installs: on X11 a Debian
# package of everything `cmake --install` installs, under /usr (cpack -G DEB in a release
# tree); on Windows a zip of flitt_ss.scr and its read-me (cpack -G ZIP in the Windows tree).

# Debian's package names take no underscore.
set(CPACK_PACKAGE_NAME flitt-ss)
set(CPACK_PACKAGE_VENDOR "Dorevo Software")
set(CPACK_PACKAGE_CONTACT "Dorevo Software <flitts@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flock screen saver for X11")

if(WIN32)
  # The whole installation is the program and its read-me, side by side.
  install(TARGETS flitt_ss RUNTIME DESTINATION .)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/README.txt.in README.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-windows-x64)
  include(CPack)
  return()
endif()

set(CPACK_GENERATOR DEB)
# The package holds whatever the tree installs: the program, the locker module, the desktop
# entries, the icons and the manual page today, and the Wayland saver under
# libexec/flitt_ss once the tree installs it, with its libraries among the dependencies.
# cpack installs it with DESTDIR and the prefix /usr, whatever the tree's own prefix, so the
# manual page names the paths the package puts the files at.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are read from the shared libraries the programs load (dpkg-shlibdeps);
# the hosts that start the saver are the user's choice.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xsecurelock, xautolock, swayidle")
set(CPACK_PACKAGE_DESCRIPTION [[
Dorevo Dovedi Virov blanks the screen and animates a flock: up to 120 small
coloured flitts chase the nearest of up to 10 white wasps, which wander, speed
up, slow down and bounce off the edges of the screen. A key, a mouse button or
a move of the mouse ends it. Its settings dialog chooses how many flitts and
wasps there are and how long their lines are.

It does not lock the screen: an idle daemon such as xautolock starts it, and
the screen locker xsecurelock shows it on the locked screen through the saver
module this package installs.]])
# What Debian asks of a package beyond the installation: the programs stripped, the copyright
# file, its changelog and the manual page compressed.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianFiles.cmake)
set(CPACK_FLITT_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/resources/debian)
set(CPACK_FLITT_STRIP ${CMAKE_STRIP})
include(CPack)
