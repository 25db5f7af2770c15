// The script commands that look for their target on screen before they act.
#include "ScriptRunner.h"

#include "ScriptTargets.h"
#include "StateDump.h"
#include "render/PngWriter.h"
#include "server/Desktop.h"

#include <AppDefs.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace BPrivate {

namespace {

// How long a command waits for a menu or an alert to come up.
const bigtime_t kAppearTimeout = 10000000;


std::string
Quoted(const std::string& text)
{
	return "\"" + text + "\"";
}

}	// namespace


bool
ScriptRunner::_Click(const std::string& text, std::string* error)
{
	std::vector<WindowSnapshot> windows = fDesktop.Windows();
	for (const WindowState* window : SearchOrder(windows)) {
		if (const ViewState* control = FindControl(*window, text)) {
			_ClickAt(Centre(control->visibleScreenFrame));
			return true;
		}
	}
	*error = "click: no control " + Quoted(text) + " on screen";
	return false;
}


bool
ScriptRunner::_Menu(const std::string& title, const std::string& item, std::string* error)
{
	std::vector<WindowSnapshot> windows = fDesktop.Windows();
	const WindowState* window = FrontProgramWindow(windows);
	if (window == nullptr) {
		*error = "menu: no window on screen";
		return false;
	}
	BRect frame = MenuTitleFrame(*window, title);
	if (!frame.IsValid()) {
		*error = "menu: no menu " + Quoted(title) + " in the bar of " + Quoted(window->title);
		return false;
	}
	return _ChooseFrom(Centre(frame), "menu " + Quoted(title), item, error);
}


bool
ScriptRunner::_Pick(const std::string& field, const std::string& item, std::string* error)
{
	std::vector<WindowSnapshot> windows = fDesktop.Windows();
	for (const WindowState* window : SearchOrder(windows)) {
		if (const ViewState* found = FindMenuField(*window, field)) {
			BRect box = found->menuScreenFrame & found->visibleScreenFrame;
			BRect target = box.IsValid() ? box : found->visibleScreenFrame;
			return _ChooseFrom(Centre(target), "field " + Quoted(field), item, error);
		}
	}
	*error = "pick: no menu field " + Quoted(field) + " on screen";
	return false;
}


// Clicks what opens the menu, waits for it, and clicks the item. A click on a disabled item
// leaves the menu open; it is then closed with Escape, as a person would.
bool
ScriptRunner::_ChooseFrom(BPoint opener, const std::string& what, const std::string& item,
	std::string* error)
{
	uint64 before = fDesktop.MenuGeneration();
	_ClickAt(opener);
	std::optional<OpenMenu> menu;
	if (fDesktop.WaitForMenu(before, kAppearTimeout))
		menu = fDesktop.Menu();
	if (!menu || menu->generation <= before) {
		*error = "the menu of " + what + " did not open";
		return false;
	}
	int32 index = FindMenuItem(*menu, item);
	if (index < 0) {
		_Key(std::string(1, B_ESCAPE));
		*error = "no item " + Quoted(item) + " in the " + what;
		return false;
	}
	_ClickAt(Centre(menu->ItemFrame(index)));
	fDesktop.WaitInputHandled(kAppearTimeout);
	std::optional<OpenMenu> after = fDesktop.Menu();
	if (after && after->generation == menu->generation) {
		_Key(std::string(1, B_ESCAPE));
		fDesktop.WaitInputHandled(kAppearTimeout);
	}
	return true;
}


bool
ScriptRunner::_Alert(const std::string& button, std::string* error)
{
	if (!fDesktop.WaitForAlert(kAppearTimeout)) {
		*error = "alert: no alert on screen after 10 s";
		return false;
	}
	std::vector<WindowSnapshot> windows = fDesktop.Windows();
	const WindowSnapshot* alert = FrontAlert(windows);
	const ViewState* found = alert != nullptr ? FindAlertButton(alert->state, button) : nullptr;
	if (found == nullptr) {
		*error = "alert: no button " + Quoted(button) + " in the alert";
		return false;
	}
	_ClickAt(Centre(found->visibleScreenFrame));
	// The alert wakes its caller as it leaves the screen, and the caller's work counts as
	// pending from then on, so a `wait` after this one waits for what the caller does next.
	if (!fDesktop.WaitForWindowGone(alert->token, kAppearTimeout)) {
		*error = "alert: the alert was still on screen 10 s after its button "
			+ Quoted(button) + " was clicked";
		return false;
	}
	return true;
}


bool
ScriptRunner::_Close(std::string* error)
{
	std::vector<WindowSnapshot> windows = fDesktop.Windows();
	const WindowState* window = FrontProgramWindow(windows);
	BRect box = window != nullptr ? CloseBoxFrame(*window) : BRect();
	if (!box.IsValid()) {
		*error = "close: no window with a close box on screen";
		return false;
	}
	_ClickAt(Centre(box));
	return true;
}


bool
ScriptRunner::_Workspace(int64 workspace, std::string* error)
{
	uint32 count = fDesktop.CountWorkspaces();
	if (workspace >= int64(count)) {
		*error = "workspace: there is no workspace " + std::to_string(workspace) + " (there are "
			+ std::to_string(count) + ", from 0)";
		return false;
	}
	fDesktop.ActivateWorkspace(uint32(workspace));
	return true;
}


// The screen is composed afresh from the server's latest state, so that a screenshot right
// after a wait shows what that wait waited for, whether or not the server's thread has
// presented it yet.
bool
ScriptRunner::_Screenshot(const std::string& path, std::string* error)
{
	std::string reason;
	if (WritePng(fDesktop.Screenshot().image, path.c_str(), &reason) == B_OK)
		return true;
	*error = "screenshot: " + reason;
	return false;
}


bool
ScriptRunner::_Dump(const std::string& path, std::string* error)
{
	std::vector<WindowState> states;
	for (const WindowSnapshot& window : fDesktop.Windows())
		states.push_back(window.state);
	std::string text = DumpState(fDesktop.CurrentWorkspace(), fDesktop.WorkspaceModes(),
		states).dump(2) + "\n";
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out << text;
	out.close();
	if (!out) {
		*error = "dump: cannot write " + path + ": " + std::strerror(errno);
		return false;
	}
	return true;
}

}	// namespace BPrivate
