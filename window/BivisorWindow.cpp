#include "window/BivisorWindow.h"

#include "modes/ModeFlags.h"
#include "modes/ModeItemCode.h"
#include "modes/ModeListBuilder.h"
#include "window/BivisorCommands.h"

#include <Alert.h>
#include <AppDefs.h>
#include <Application.h>
#include <Bitmap.h>
#include <Box.h>
#include <Button.h>
#include <MenuBar.h>
#include <Message.h>
#include <RadioButton.h>
#include <Screen.h>
#include <TranslationUtils.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const uint32 kFollowLeftTop = B_FOLLOW_LEFT | B_FOLLOW_TOP;
const uint32 kBoxFlags = B_WILL_DRAW | B_NAVIGABLE;
const uint32 kButtonFlags = B_FULL_UPDATE_ON_RESIZE | B_WILL_DRAW | B_NAVIGABLE;

struct ControlLayout {
	const char* name;
	const char* label;
	uint32 command;
	BRect frame;
};

const ControlLayout kButtons[] = {
	{"test button", "test", MSG_TEST, BRect(25, 10, 100, 30)},
	{"use button", "use", MSG_USE, BRect(120, 10, 195, 30)},
	{"save button", "save", MSG_SAVE, BRect(215, 10, 290, 30)},
};

const ControlLayout kHeadRadios[] = {
	{"Single Head", "Single Head", MSG_SINGLE_HEAD, BRect(200, 3, 330, 8)},
	{"Clone Head", "Clone Head", MSG_CLONE_HEAD, BRect(200, 21, 330, 26)},
	{"Dual Head", "Dual Head", MSG_DUAL_HEAD, BRect(200, 39, 330, 44)},
	{"Switch Head", "Switch Head", MSG_SWITCH_HEAD, BRect(200, 57, 330, 62)},
};

// A menu item names its mode by the list index, in 16 bits: in a longer list two items would
// share a code, and choosing one could apply the other's mode. The modes past what the codes
// can name are left out, and the user is told once how many.
uint32
AddressableModeCount(uint32 count)
{
	if (count <= ITEM_INDEX_LIMIT)
		return count;
	fprintf(stderr, "warning: the graphics driver lists %u modes, of which the menus can offer "
		"the first %u; %u left out\n", unsigned(count), unsigned(ITEM_INDEX_LIMIT),
		unsigned(count - ITEM_INDEX_LIMIT));
	return ITEM_INDEX_LIMIT;
}

}	// namespace

BivisorWindow::BivisorWindow(BRect frame)
	:
	BWindow(frame, "Bivisor Setup", B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE),
	screen(NULL),
	activeMode(),
	pendingMode(),
	driverModes(NULL),
	modeList(NULL),
	modeCount(0),
	driverModeCount(0),
	outputType(OUTPUT_MONITOR),
	tvHead(TV_HEAD_SECONDARY),
	headRadio(),
	configView(NULL),
	rightView(NULL),
	leftView(NULL),
	resolutionLabel(),
	refreshLabel(),
	depthLabel(),
	aboutText(),
	resolutionMenu(NULL),
	refreshMenu(NULL),
	depthMenu(NULL),
	resolutionField(NULL),
	refreshField(NULL),
	depthField(NULL),
	menuBar(NULL),
	tvMenu(NULL),
	tvHeadMenu(NULL),
	empireBitmap(NULL),
	rebelBitmap(NULL),
	combinedBitmap(NULL),
	expanded(false),
	openingSteps()
{
	screen = new BScreen(this);
	if (!screen->IsValid() || !ReadModes()) {
		InvalidScreen();
		return;
	}

	outputType = DecodeOutputType(activeMode.flags);
	tvHead = DecodeTVHead(activeMode.flags);
	pendingMode = activeMode;

	CreateMenuBar();
	UpdateTVMenu();
	UpdateTVheadMenu();
	CreateBoxes();
	CreateButtons();
	CreateHeadRadios();

	setModeList();
	CreateMenus();
	CreateRadio();
}

BivisorWindow::~BivisorWindow()
{
	free(modeList);
	free(driverModes);
	delete screen;

	// The TV-head menu and the second picture box belong to the window whether or not they
	// are attached just now; attached, the menu bar and the window delete them.
	if (tvHeadMenu != NULL && menuBar->IndexOf(tvHeadMenu) < 0)
		delete tvHeadMenu;
	if (leftView != NULL && leftView->Window() == NULL)
		delete leftView;

	delete empireBitmap;
	delete rebelBitmap;
	delete combinedBitmap;
}

bool
BivisorWindow::QuitRequested()
{
	be_app->PostMessage(B_QUIT_REQUESTED);
	return true;
}

// Reads the driver's modes and the mode in force. A driver that fails to give its list, or
// gives a count without a list, is taken to have no modes. Without the mode in force, or
// without memory for the two arrays, the window could neither show nor restore anything, so
// those failures are handled like an invalid screen.
bool
BivisorWindow::ReadModes()
{
	display_mode* list = NULL;
	uint32 count = 0;
	if (screen->GetModeList(&list, &count) != B_OK || list == NULL)
		count = 0;
	driverModeCount = AddressableModeCount(count);

	if (!AllocateModeArrays()) {
		free(list);
		return false;
	}
	for (uint32 i = 0; i < driverModeCount; i++) {
		driverModes[i] = list[i];
		modeList[i] = driverModes[i];
	}
	free(list);
	modeCount = driverModeCount;

	return screen->GetMode(&activeMode) == B_OK;
}

bool
BivisorWindow::AllocateModeArrays()
{
	const size_t bytes = size_t(ModeArrayCapacity(driverModeCount)) * sizeof(display_mode);
	modeList = static_cast<display_mode*>(malloc(bytes));
	driverModes = static_cast<display_mode*>(malloc(bytes));
	return modeList != NULL && driverModes != NULL;
}

void
BivisorWindow::InvalidScreen()
{
	BAlert* alert = new BAlert("Invalid Screen", "Failed to get screen information", "Quit",
		NULL, NULL, B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT);
	alert->Go();
	be_app->PostMessage(B_QUIT_REQUESTED);
}

void
BivisorWindow::CreateMenuBar()
{
	menuBar = new BMenuBar(BRect(0, 0, 0, 0), "Main MenuBar", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
		B_ITEMS_IN_ROW, true);
	menuBar->AddItem(BuildFileMenu());
	tvMenu = BuildTVMenu();
	menuBar->AddItem(tvMenu);
	tvHeadMenu = BuildTVheadMenu();
	menuBar->AddItem(tvHeadMenu);
	AddChild(menuBar);
}

void
BivisorWindow::CreateBoxes()
{
	configView = new BBox(BRect(138, 20, 455, 100), "config view", kFollowLeftTop, kBoxFlags,
		B_FANCY_BORDER);
	AddChild(configView);
	rightView = new BBox(BRect(0, 20, 139, 145), "rightView", kFollowLeftTop, kBoxFlags,
		B_FANCY_BORDER);
	AddChild(rightView);
	leftView = new BBox(BRect(455, 20, 594, 145), "leftView", kFollowLeftTop, kBoxFlags,
		B_FANCY_BORDER);

	empireBitmap = GetBitmap("empire6.jpg");
	rebelBitmap = GetBitmap("rebel6.jpg");
	combinedBitmap = GetBitmap("combined6.jpg");
	rightView->SetViewBitmap(combinedBitmap, kFollowLeftTop, B_TILE_BITMAP);
}

void
BivisorWindow::CreateButtons()
{
	BBox* activateView = new BBox(BRect(139, 100, 456, 145), "activate view", kFollowLeftTop,
		kBoxFlags, B_FANCY_BORDER);
	AddChild(activateView);

	BButton* buttons[3];
	for (int32 i = 0; i < 3; i++) {
		const ControlLayout& layout = kButtons[i];
		buttons[i] = new BButton(layout.frame, layout.name, layout.label,
			new BMessage(layout.command), kFollowLeftTop, kButtonFlags);
	}
	for (BButton* button : buttons)
		activateView->AddChild(button);
}

void
BivisorWindow::CreateHeadRadios()
{
	for (int32 i = 0; i < 4; i++) {
		const ControlLayout& layout = kHeadRadios[i];
		headRadio[i] = new BRadioButton(layout.frame, layout.name, layout.label,
			new BMessage(layout.command), kFollowLeftTop, B_WILL_DRAW | B_NAVIGABLE);
	}
	for (BRadioButton* radio : headRadio)
		configView->AddChild(radio);
}

BBitmap*
BivisorWindow::GetBitmap(const char* name)
{
	return BTranslationUtils::GetBitmap(name, NULL);
}
