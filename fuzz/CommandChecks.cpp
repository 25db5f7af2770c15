#include "CommandChecks.h"

#include "CommandServer.h"
#include "FuzzCheck.h"

#include <MenuBar.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <RadioButton.h>
#include <Window.h>

namespace {

// The picture panel adds the width of one picture box to the window.
const float kPanelWidth = 138;

const char* const kHeadRadios[] = {"Single Head", "Clone Head", "Dual Head", "Switch Head"};
const char* const kModeFields[] = {"Resolution", "Refresh", "Depth"};

bool
IsTopLevel(BWindow* window, BView* view)
{
	return view != NULL && view->Window() == window && view->Parent() == NULL;
}

int32
RadiosOn(BWindow* window)
{
	int32 on = 0;
	for (const char* name : kHeadRadios) {
		BRadioButton* radio = dynamic_cast<BRadioButton*>(window->FindView(name));
		FUZZ_CHECK(radio != NULL);
		on += radio->Value() == B_CONTROL_ON ? 1 : 0;
	}
	return on;
}

int32
MarkedItems(const BMenu* menu)
{
	int32 marked = 0;
	for (int32 i = 0; i < menu->CountItems(); i++)
		marked += menu->ItemAt(i)->IsMarked() ? 1 : 0;
	return marked;
}

// The panel is open exactly when the window is wide: the second box is then a child of the
// window, and otherwise not in it at all. The first box never leaves.
void
CheckPanel(BWindow* window, const BRect& opened)
{
	const float width = window->Frame().Width();
	const bool wide = width == opened.Width() + kPanelWidth;
	FUZZ_CHECK(wide || width == opened.Width());
	FUZZ_CHECK(IsTopLevel(window, window->FindView("rightView")));
	BView* left = window->FindView("leftView");
	FUZZ_CHECK(wide ? IsTopLevel(window, left) : left == NULL);
}

// Every menu of the window is a radio menu: the Output menu always shows one choice, and
// each mode menu at most one (none when the working list is empty).
void
CheckMenus(BWindow* window)
{
	BMenuBar* bar = dynamic_cast<BMenuBar*>(window->FindView("Main MenuBar"));
	FUZZ_CHECK(bar != NULL);
	BMenuItem* output = bar->FindItem("Output");
	FUZZ_CHECK(output != NULL && output->Submenu() != NULL);
	FUZZ_CHECK(MarkedItems(output->Submenu()) == 1);
	for (const char* name : kModeFields) {
		BMenuField* field = dynamic_cast<BMenuField*>(window->FindView(name));
		FUZZ_CHECK(field != NULL && field->Menu() != NULL);
		FUZZ_CHECK(MarkedItems(field->Menu()) <= 1);
	}
}

}	// namespace

// The window is not locked here: it has no thread of its own, and taking its lock would
// publish it once more for every code.
void
CheckWindow(BWindow* window, const BRect& opened, const CommandServer& server)
{
	CheckPanel(window, opened);
	FUZZ_CHECK(RadiosOn(window) == 1);
	CheckMenus(window);
	FUZZ_CHECK(window->Frame() == server.PublishedFrame(server.LastToken()));
	// No code that reaches the window here asks for a mode; only the actions do.
	FUZZ_CHECK(server.SetModeCount() == 0);
}
