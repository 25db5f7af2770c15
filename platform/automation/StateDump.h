// The dump of the automation contract: the workspaces' modes and defaults and every window,
// front to back, with its menus and view tree, as JSON. Pure; any thread.
#ifndef BIVISOR_AUTOMATION_STATE_DUMP_H
#define BIVISOR_AUTOMATION_STATE_DUMP_H

#include "server/Workspaces.h"
#include "server/WindowState.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace BPrivate {

nlohmann::ordered_json DumpState(uint32 currentWorkspace,
	const std::vector<WorkspaceInfo>& workspaces, const std::vector<WindowState>& windows);
nlohmann::ordered_json DumpWindow(const WindowState& window);
nlohmann::ordered_json DumpView(const ViewState& view);

}	// namespace BPrivate

#endif
