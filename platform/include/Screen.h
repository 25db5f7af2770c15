// The screen a window is on, and through it the graphics driver.
//
// Every call is synchronous and safe from any thread. The driver answers ProposeMode by
// adjusting the record in place and writing its verdict into the mode flags.
#ifndef _SCREEN_H
#define _SCREEN_H

#include <Accelerant.h>
#include <GraphicsDefs.h>
#include <Rect.h>

class BWindow;

class BScreen {
public:
	explicit BScreen(BWindow* window);
	BScreen();
	~BScreen();

	bool IsValid() const;
	BRect Frame() const;
	color_space ColorSpace() const;

	// A list made with malloc, which the caller frees.
	status_t GetModeList(display_mode** modeList, uint32* count);
	status_t GetMode(display_mode* mode);
	status_t GetMode(uint32 workspace, display_mode* mode);
	// B_ERROR when the driver refuses the mode, which then changes nothing. With makeDefault,
	// a mode that was set but could not be stored as the workspace's default stays in force,
	// and the status is the system's error (B_FROM_POSIX_ERROR).
	status_t SetMode(display_mode* mode, bool makeDefault = false);
	status_t SetMode(uint32 workspace, display_mode* mode, bool makeDefault = false);
	status_t ProposeMode(display_mode* target, const display_mode* low, const display_mode* high);
};

#endif
