// The one window of the program. It owns every piece of state: the screen object through
// which the driver is reached, the driver's modes and the working list, the mode in force and
// the one being edited, the TV choices, all of its menus, boxes, buttons and pictures, and the
// mode model that remembers which of its first steps are still to come.
//
// Built on the main thread before it is shown; after that every operation runs on the
// window's own thread, while it handles a command.
#ifndef BIVISOR_WINDOW_BIVISOR_WINDOW_H
#define BIVISOR_WINDOW_BIVISOR_WINDOW_H

#include "modes/OpeningSteps.h"

#include <Accelerant.h>
#include <Window.h>

class BBitmap;
class BBox;
class BMenu;
class BMenuBar;
class BMenuField;
class BPopUpMenu;
class BRadioButton;
class BScreen;

extern const char* VERSION;
extern const char* RDATE;

class BivisorWindow : public BWindow {
public:
	explicit BivisorWindow(BRect frame);
	virtual ~BivisorWindow();

	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();

private:
	// Construction.
	bool ReadModes();
	bool AllocateModeArrays();
	void InvalidScreen();
	void CreateMenuBar();
	void CreateBoxes();
	void CreateButtons();
	void CreateHeadRadios();
	BBitmap* GetBitmap(const char* name);

	// File menu and About box.
	BMenu* BuildFileMenu() const;
	void AboutRequested();

	// Output and TV-head menus.
	BMenu* BuildTVMenu() const;
	BMenu* BuildTVheadMenu() const;
	void UpdateTVMenu();
	void UpdateTVheadMenu();
	void ShowTVheadMenu(bool show);
	void MarkTVhead(int32 head);
	void FallBackToMonitor();
	bool Probe(const display_mode& row, uint32 probe, uint32 answerBit);
	void OutputChosen(int32 type);
	void TVheadChosen(int32 head);

	// Mode list and mode menus.
	void setModeList();
	void CheckMode(display_mode* mode);
	void findFallback();
	void CreateMenus();
	BMenuField* CreateModeField(BPopUpMenu* menu, const char* name, const char* label,
		BRect frame, uint32 resizingMode);
	void fillMenus();
	void CalcModeInfo(display_mode* mode);
	void MarkPendingResolution();
	void MarkPendingDepth();
	void NameMenusAfterPending();
	void ResolutionChosen(uint32 index, uint32 ordinal);
	void RefreshChosen(uint32 index, uint32 ordinal);
	void DepthChosen(uint32 index, uint32 ordinal);

	// Head-mode selector and picture panel.
	void CreateRadio();
	void HeadModeChosen(uint32 headMode);
	BBitmap* RightPicture(uint32 headMode) const;
	BBitmap* LeftPicture(uint32 headMode) const;
	void Widen(uint32 headMode);
	void Narrow();

	// Test, use and save.
	void TestScreen();
	void UseScreen();
	void SaveScreen();
	bool Confirm(const char* title, const char* text, const char* button0,
		const char* button1, int32 proceedOn);
	bool ApplyPending(bool makeDefault);
	void RestoreActive();

	BScreen* screen;
	display_mode activeMode;
	display_mode pendingMode;
	display_mode* driverModes;
	display_mode* modeList;
	uint32 modeCount;
	uint32 driverModeCount;
	int32 outputType;
	int32 tvHead;
	BRadioButton* headRadio[4];
	BBox* configView;
	BBox* rightView;
	BBox* leftView;
	char resolutionLabel[64];
	char refreshLabel[64];
	char depthLabel[64];
	char aboutText[516];
	BPopUpMenu* resolutionMenu;
	BPopUpMenu* refreshMenu;
	BPopUpMenu* depthMenu;
	BMenuField* resolutionField;
	BMenuField* refreshField;
	BMenuField* depthField;
	BMenuBar* menuBar;
	BMenu* tvMenu;
	BMenu* tvHeadMenu;
	BBitmap* empireBitmap;
	BBitmap* rebelBitmap;
	BBitmap* combinedBitmap;
	bool expanded;
	OpeningSteps openingSteps;
};

#endif
