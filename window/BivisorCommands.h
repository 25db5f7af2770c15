// The command codes of the window's controls. None of them has 0, 1 or 2 in bits 16-23, so
// none can be mistaken for a mode-menu item.
#ifndef BIVISOR_WINDOW_BIVISOR_COMMANDS_H
#define BIVISOR_WINDOW_BIVISOR_COMMANDS_H

#include <SupportDefs.h>

enum : uint32 {
	MSG_TEST = 'TEST',
	MSG_USE = 'USE',
	MSG_SAVE = 'SAVE',

	MSG_SINGLE_HEAD = 'SING',
	MSG_CLONE_HEAD = 'CLON',
	MSG_DUAL_HEAD = 'DUAL',
	MSG_SWITCH_HEAD = 'SWIT',

	MSG_MONITOR = 'MONI',
	MSG_DESKTOP_PAL = 'DPAL',
	MSG_DESKTOP_NTSC = 'DNTC',
	MSG_VIDEO_PAL = 'VPAL',
	MSG_VIDEO_NTSC = 'VNTC',

	MSG_TV_PRIMARY = 'PRIM',
	MSG_TV_SECONDARY = 'SEC',

	MSG_ABOUT = 'ABUT'
};

#endif
