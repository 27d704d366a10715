# Run by `cmake --install`: writes the settings' desktop entry with the
# program's path under the prefix of this install (which --prefix may change
# after configuring), below DESTDIR when one is given.
# Expects TEMPLATE, BINDIR and DATADIR (relative to the prefix).
set(QUORVANE_PROGRAM "${CMAKE_INSTALL_PREFIX}/${BINDIR}/quorvane")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${DATADIR}/applications/quorvane-settings.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
