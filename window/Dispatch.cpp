/*
 * Routes every message the window receives to one handler, which does the work and updates the
 * shared window state. Mode-menu codes carry a list index and an ordinal, unpacked here and passed
 * on; the handler itself checks the index against the current list. The other known codes map to a
 * fixed argument or none.
 */
#include "window/BivisorWindow.h"

#include "modes/ModeFlags.h"
#include "modes/ModeItemCode.h"
#include "window/BivisorCommands.h"

#include <Message.h>

// The kind byte is looked at before any fixed code: a kind of 0, 1 or 2 is always a mode-menu
// item, and no fixed code has such a byte.
void
BivisorWindow::MessageReceived(BMessage* message)
{
	const uint32 code = message->what;
	switch (ModeItemKind(code)) {
		case ITEM_KIND_RESOLUTION:
			ResolutionChosen(ModeItemIndex(code), ModeItemOrdinal(code));
			return;
		case ITEM_KIND_REFRESH:
			RefreshChosen(ModeItemIndex(code), ModeItemOrdinal(code));
			return;
		case ITEM_KIND_DEPTH:
			DepthChosen(ModeItemIndex(code), ModeItemOrdinal(code));
			return;
	}

	switch (code) {
		case MSG_MONITOR:
			OutputChosen(OUTPUT_MONITOR);
			break;
		case MSG_DESKTOP_PAL:
			OutputChosen(OUTPUT_DESKTOP_PAL);
			break;
		case MSG_DESKTOP_NTSC:
			OutputChosen(OUTPUT_DESKTOP_NTSC);
			break;
		case MSG_VIDEO_PAL:
			OutputChosen(OUTPUT_VIDEO_PAL);
			break;
		case MSG_VIDEO_NTSC:
			OutputChosen(OUTPUT_VIDEO_NTSC);
			break;
		case MSG_TV_PRIMARY:
			TVheadChosen(TV_HEAD_PRIMARY);
			break;
		case MSG_TV_SECONDARY:
			TVheadChosen(TV_HEAD_SECONDARY);
			break;
		// CreateRadio can post these four codes too, so a head mode may arrive without a click,
		// after the current message has been handled.
		case MSG_SINGLE_HEAD:
			HeadModeChosen(HEADMODE_SINGLE);
			break;
		case MSG_CLONE_HEAD:
			HeadModeChosen(HEADMODE_CLONE);
			break;
		case MSG_DUAL_HEAD:
			HeadModeChosen(HEADMODE_DUAL);
			break;
		case MSG_SWITCH_HEAD:
			HeadModeChosen(HEADMODE_SWITCH);
			break;
		case MSG_TEST:
			TestScreen();
			break;
		case MSG_USE:
			UseScreen();
			break;
		case MSG_SAVE:
			SaveScreen();
			break;
		case MSG_ABOUT:
			AboutRequested();
			break;
		default:
			// BWindow gets whatever is not matched above, which keeps its default handling
			// working.
			BWindow::MessageReceived(message);
			break;
	}
}
