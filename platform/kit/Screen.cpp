// BScreen and the workspace functions forward every request to the display server, which
// answers from the card the platform was started with, simulated or real; they are
// synchronous and safe from any thread. A mode set while a window handles a message is
// reported, so that the mode before it can be put back should the program end before the
// handling is over. A set that had to move another monitor says so in an alert of its own.
// Without a running platform the screen is not valid and every request that returns a
// status fails with B_NO_INIT.
#include <Screen.h>

#include "LooperData.h"
#include "Platform.h"

#include "server/DisplayServer.h"

#include <Alert.h>
#include <InterfaceDefs.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

BPrivate::DisplayServer*
Server()
{
	BPrivate::Platform* platform = BPrivate::Platform::Current();
	return platform != nullptr ? &platform->Server() : nullptr;
}


// Shown without waiting for an answer, so that a test's seconds run on meanwhile and the
// program goes on as after any set; the alert goes away by itself when it is answered.
void
TellMovedOutputs(const std::string& moved)
{
	if (moved.empty())
		return;
	std::string text = "The screen uses this mode, but " + moved + ".";
	BAlert* alert = new BAlert("Monitors Moved", text.c_str(), "OK", NULL, NULL,
		B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT);
	alert->Show();
}

}	// namespace


// There is one screen, whichever window asks.
BScreen::BScreen(BWindow*)
{
}


BScreen::BScreen()
{
}


BScreen::~BScreen()
{
}


bool
BScreen::IsValid() const
{
	return Server() != nullptr && Server()->IsValid();
}


BRect
BScreen::Frame() const
{
	return Server() != nullptr ? Server()->ScreenFrame() : BRect();
}


color_space
BScreen::ColorSpace() const
{
	display_mode mode;
	if (const_cast<BScreen*>(this)->GetMode(&mode) != B_OK)
		return B_NO_COLOR_SPACE;
	return color_space(mode.space);
}


// The list is never a null pointer on success, even when it holds no mode, so that the
// caller's copy loop and free need no special case.
status_t
BScreen::GetModeList(display_mode** modeList, uint32* count)
{
	if (modeList == NULL || count == NULL)
		return B_BAD_VALUE;
	*modeList = NULL;
	*count = 0;
	if (Server() == nullptr)
		return B_NO_INIT;
	std::vector<display_mode> modes;
	status_t status = Server()->GetModeList(&modes);
	if (status != B_OK)
		return status;
	display_mode* list = static_cast<display_mode*>(
		malloc(sizeof(display_mode) * (modes.empty() ? 1 : modes.size())));
	if (list == NULL)
		return B_NO_MEMORY;
	if (!modes.empty())
		memcpy(list, modes.data(), sizeof(display_mode) * modes.size());
	*modeList = list;
	*count = uint32(modes.size());
	return B_OK;
}


status_t
BScreen::GetMode(display_mode* mode)
{
	return Server() != nullptr ? GetMode(Server()->CurrentWorkspace(), mode) : B_NO_INIT;
}


status_t
BScreen::GetMode(uint32 workspace, display_mode* mode)
{
	if (mode == NULL)
		return B_BAD_VALUE;
	return Server() != nullptr ? Server()->GetMode(workspace, mode) : B_NO_INIT;
}


status_t
BScreen::SetMode(display_mode* mode, bool makeDefault)
{
	return Server() != nullptr ? SetMode(Server()->CurrentWorkspace(), mode, makeDefault)
		: B_NO_INIT;
}


status_t
BScreen::SetMode(uint32 workspace, display_mode* mode, bool makeDefault)
{
	if (mode == NULL)
		return B_BAD_VALUE;
	if (Server() == nullptr)
		return B_NO_INIT;
	BPrivate::RestorePoint wayBack;
	status_t allowed = BPrivate::LooperData::ModeSetInHandler(workspace, *mode, &wayBack);
	if (allowed != B_OK)
		return allowed;
	status_t status = !wayBack.state.empty()
		? Server()->RestoreMode(workspace, *mode, makeDefault, wayBack)
		: Server()->SetMode(workspace, *mode, makeDefault);
	BPrivate::LooperData::ModeSetReturned();
	TellMovedOutputs(Server()->TakeMovedOutputs());
	return status;
}


status_t
BScreen::ProposeMode(display_mode* target, const display_mode* low, const display_mode* high)
{
	if (target == NULL || low == NULL || high == NULL)
		return B_BAD_VALUE;
	return Server() != nullptr ? Server()->ProposeMode(target, low, high) : B_NO_INIT;
}


int32
current_workspace()
{
	return Server() != nullptr ? int32(Server()->CurrentWorkspace()) : 0;
}
