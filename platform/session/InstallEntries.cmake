# Run by `cmake --install`: writes the menu and autostart entries for the prefix of this
# install and puts them where the session looks.
#
# The autostart entry goes to the system's configuration folder, as GNUInstallDirs places it
# for the prefix (/etc for /usr, /etc/opt/... for /opt/..., PREFIX/etc otherwise; an absolute
# CMAKE_INSTALL_SYSCONFDIR as given), under xdg/autostart; for /usr/local, the default
# prefix, to /etc as for /usr, since sessions read only /etc/xdg unless told otherwise, and an
# install that does not run at login is no install of the login step. An install into the user's own
# ~/.local is the user's alone: its autostart entry goes to the user's configuration folder,
# $XDG_CONFIG_HOME/autostart (~/.config/autostart), which sessions read for that user.

function(bivisor_full_path relative result)
	if(IS_ABSOLUTE "${relative}")
		set(${result} "${relative}" PARENT_SCOPE)
	else()
		set(${result} "${CMAKE_INSTALL_PREFIX}/${relative}" PARENT_SCOPE)
	endif()
endfunction()


function(bivisor_autostart_folder result)
	set(home "$ENV{HOME}")
	set(config "$ENV{XDG_CONFIG_HOME}")
	if(config STREQUAL "")
		set(config "${home}/.config")
	endif()
	if(IS_ABSOLUTE "${BIVISOR_SYSCONFDIR}")
		set(folder "${BIVISOR_SYSCONFDIR}")
	elseif(NOT home STREQUAL "" AND CMAKE_INSTALL_PREFIX STREQUAL "${home}/.local")
		set(${result} "${config}/autostart" PARENT_SCOPE)
		return()
	elseif(CMAKE_INSTALL_PREFIX MATCHES "^/(usr/?|usr/local/?)?$")
		set(folder "/${BIVISOR_SYSCONFDIR}")
	elseif(CMAKE_INSTALL_PREFIX MATCHES "^/opt/")
		set(folder "/${BIVISOR_SYSCONFDIR}${CMAKE_INSTALL_PREFIX}")
	else()
		set(folder "${CMAKE_INSTALL_PREFIX}/${BIVISOR_SYSCONFDIR}")
	endif()
	set(${result} "${folder}/xdg/autostart" PARENT_SCOPE)
endfunction()


bivisor_full_path("${BIVISOR_BINDIR}" bindir)
bivisor_full_path("${BIVISOR_DATADIR}" datadir)
bivisor_autostart_folder(autostart)
foreach(entry bivisor-setup bivisor-apply-default)
	configure_file("${BIVISOR_ENTRY_SOURCES}/${entry}.desktop.in"
		"${BIVISOR_ENTRY_OUTPUT}/${entry}.desktop" @ONLY)
endforeach()
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE
	FILES "${BIVISOR_ENTRY_OUTPUT}/bivisor-setup.desktop")
file(INSTALL DESTINATION "${autostart}" TYPE FILE
	FILES "${BIVISOR_ENTRY_OUTPUT}/bivisor-apply-default.desktop")
