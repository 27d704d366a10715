# Run by `cmake --install`: writes the desktop's entries with the program's
# path under the prefix of this install (which --prefix may change after
# configuring), below DESTDIR when one is given, and links the program into
# xscreensaver's folder of display modes.
# Expects SOURCE (the folder of the templates), BINDIR, DATADIR and LIBEXECDIR
# (relative to the prefix).
set(QUORVANE_PROGRAM "${CMAKE_INSTALL_PREFIX}/${BINDIR}/quorvane")
# The session reads autostart entries from /etc/xdg under /usr, and from the
# prefix's own etc/xdg otherwise.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(xdg_config "/etc/xdg")
else()
  set(xdg_config "${CMAKE_INSTALL_PREFIX}/etc/xdg")
endif()
set(data "${CMAKE_INSTALL_PREFIX}/${DATADIR}")

function(install_entry template entry)
  set(entry "$ENV{DESTDIR}${entry}")
  message(STATUS "Installing: ${entry}")
  configure_file("${SOURCE}/${template}" "${entry}" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

# The menu's two entries: the settings, and the saver now.
install_entry(quorvane-settings.desktop.in "${data}/applications/quorvane-settings.desktop")
install_entry(quorvane.desktop.in "${data}/applications/quorvane.desktop")
# The idle start at each login; it ends at once while turned off in the settings.
install_entry(quorvane-idle.desktop.in "${xdg_config}/autostart/quorvane-idle.desktop")
# mate-screensaver's list of display modes.
install_entry(quorvane-mate.desktop.in "${data}/applications/screensavers/quorvane.desktop")

# xscreensaver's display modes: the description of the mode, and the
# program in its folder of modes as a link to the one in BINDIR.
install_entry(quorvane.xml "${data}/xscreensaver/config/quorvane.xml")
set(modes "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${LIBEXECDIR}/xscreensaver")
file(RELATIVE_PATH target "${CMAKE_INSTALL_PREFIX}/${LIBEXECDIR}/xscreensaver" "${QUORVANE_PROGRAM}")
file(MAKE_DIRECTORY "${modes}")
message(STATUS "Installing: ${modes}/quorvane -> ${target}")
file(CREATE_LINK "${target}" "${modes}/quorvane" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${modes}/quorvane")
