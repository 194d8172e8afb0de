# Wayland client code generated at build time, with wayland-scanner, from the protocol
# descriptions Debian's packages install: the standard ones from wayland-protocols, wlroots'
# own (layer shell, virtual pointer) from librust-wayland-protocols-dev. The repository holds
# none of their text.
include_guard(GLOBAL)

find_package(PkgConfig)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(WAYLAND_CLIENT IMPORTED_TARGET wayland-client)
  pkg_get_variable(FLITT_WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
endif()
find_program(WAYLAND_SCANNER wayland-scanner)
file(GLOB FLITT_WLR_PROTOCOLS_DIRS LIST_DIRECTORIES true
     /usr/share/cargo/registry/wayland-protocols-*/wlr-protocols/unstable)
list(SORT FLITT_WLR_PROTOCOLS_DIRS)
list(POP_BACK FLITT_WLR_PROTOCOLS_DIRS FLITT_WLR_PROTOCOLS_DIR)

# Each description the program and its tests use, by the name its generated files take.
set(FLITT_PROTOCOL_xdg-shell ${FLITT_WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml)
set(FLITT_PROTOCOL_xdg-output
    ${FLITT_WAYLAND_PROTOCOLS_DIR}/unstable/xdg-output/xdg-output-unstable-v1.xml)
set(FLITT_PROTOCOL_wlr-layer-shell ${FLITT_WLR_PROTOCOLS_DIR}/wlr-layer-shell-unstable-v1.xml)
set(FLITT_PROTOCOL_wlr-virtual-pointer
    ${FLITT_WLR_PROTOCOLS_DIR}/wlr-virtual-pointer-unstable-v1.xml)

# Whether everything the Wayland saver is built from was found; FLITT_WAYLAND_MISSING says what
# was not.
set(FLITT_WAYLAND_MISSING "")
if(NOT WAYLAND_CLIENT_FOUND)
  list(APPEND FLITT_WAYLAND_MISSING "libwayland-client (libwayland-dev)")
endif()
if(NOT WAYLAND_SCANNER)
  list(APPEND FLITT_WAYLAND_MISSING "wayland-scanner (libwayland-bin)")
endif()
foreach(name xdg-shell xdg-output wlr-layer-shell wlr-virtual-pointer)
  if(NOT EXISTS "${FLITT_PROTOCOL_${name}}")
    list(APPEND FLITT_WAYLAND_MISSING "the ${name} protocol description")
  endif()
endforeach()

# flitt_wayland_protocols(TARGET NAME...): TARGET gets the client header (NAME-client.h, in
# its build folder's include path) and the interface code of each named description.
function(flitt_wayland_protocols target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/protocols)
  file(MAKE_DIRECTORY ${dir})
  foreach(name ${ARGN})
    set(xml ${FLITT_PROTOCOL_${name}})
    # The layer shell names an argument `namespace`, a keyword of the C++ that includes it.
    add_custom_command(OUTPUT ${dir}/${name}-client.h
                       COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${dir}/${name}-client.h.in
                       COMMAND sed -e s/namespace/name_space/g ${dir}/${name}-client.h.in
                               > ${dir}/${name}-client.h
                       DEPENDS ${xml})
    add_custom_command(OUTPUT ${dir}/${name}.c
                       COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${dir}/${name}.c
                       DEPENDS ${xml} VERBATIM)
    target_sources(${target} PRIVATE ${dir}/${name}-client.h ${dir}/${name}.c)
  endforeach()
  target_include_directories(${target} SYSTEM PRIVATE ${dir})
  target_link_libraries(${target} PRIVATE PkgConfig::WAYLAND_CLIENT)
endfunction()
