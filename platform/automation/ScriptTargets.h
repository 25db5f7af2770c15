// Finding what a script command names in what the server knows of the windows: controls by
// label or view name, menu fields, menu titles in a bar, alert buttons, and menu items.
// Pure functions over snapshots; any thread.
#ifndef BIVISOR_AUTOMATION_SCRIPT_TARGETS_H
#define BIVISOR_AUTOMATION_SCRIPT_TARGETS_H

#include "server/Desktop.h"

#include <string>
#include <vector>

namespace BPrivate {

// The point a click at the middle of a rect lands on, in whole pixels.
BPoint Centre(BRect rect);

// The visible windows in the order a click looks for its target: alerts front to back, then
// the other windows front to back.
std::vector<const WindowState*> SearchOrder(const std::vector<WindowSnapshot>& windows);
// The frontmost visible window that is not an alert; null when there is none.
const WindowState* FrontProgramWindow(const std::vector<WindowSnapshot>& windows);
// The frontmost visible alert, with its token; null when there is none.
const WindowSnapshot* FrontAlert(const std::vector<WindowSnapshot>& windows);

// A visible control (or menu field) whose label or view name is `text`, in one window;
// null when there is none.
const ViewState* FindControl(const WindowState& window, const std::string& text);
// A visible menu field whose label or view name is `text`.
const ViewState* FindMenuField(const WindowState& window, const std::string& text);
// A visible control labelled `label` in an alert.
const ViewState* FindAlertButton(const WindowState& alert, const std::string& label);
// Where the window's menu bar shows the menu titled `title`; invalid when it does not.
BRect MenuTitleFrame(const WindowState& window, const std::string& title);
// The index of the item labelled `label` in the open menu, -1 when there is none.
int32 FindMenuItem(const OpenMenu& menu, const std::string& label);

}	// namespace BPrivate

#endif
