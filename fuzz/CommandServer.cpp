#include "CommandServer.h"

#include "FuzzCheck.h"

#include <cmath>

namespace {

// A window changes its frame one step at a time: the widening panel grows or shrinks it by
// one pixel of width, and nothing moves it or changes its height.
bool
IsOneStep(const BRect& before, const BRect& after)
{
	return before.LeftTop() == after.LeftTop() && before.Height() == after.Height()
		&& std::fabs(after.Width() - before.Width()) <= 1;
}

}	// namespace

void
CommandServer::UseCard(const BPrivate::CardProfile& profile)
{
	fCard.emplace(profile);
	fSetModes = 0;
}

BRect
CommandServer::PublishedFrame(int32 token) const
{
	auto found = fFrames.find(token);
	return found != fFrames.end() ? found->second : BRect();
}

bool
CommandServer::IsValid()
{
	return fCard->ScreenValid();
}

status_t
CommandServer::GetModeList(std::vector<display_mode>* modes)
{
	return fCard->GetModeList(modes);
}

status_t
CommandServer::GetMode(uint32, display_mode* mode)
{
	return fCard->GetCurrentMode(mode);
}

status_t
CommandServer::ProposeMode(display_mode* target, const display_mode* low,
	const display_mode* high)
{
	return fCard->ProposeMode(target, low, high);
}

status_t
CommandServer::SetMode(uint32, const display_mode& mode, bool)
{
	fSetModes++;
	return fCard->CanSetMode(mode);
}

int32
CommandServer::AddWindow(BPrivate::WindowClient*, const BPrivate::WindowState& state)
{
	fFrames[fNextToken] = state.frame;
	return fNextToken++;
}

void
CommandServer::UpdateWindow(int32 token, const BPrivate::WindowState& state)
{
	auto found = fFrames.find(token);
	FUZZ_CHECK(found != fFrames.end());
	FUZZ_CHECK(IsOneStep(found->second, state.frame));
	found->second = state.frame;
}

void
CommandServer::RemoveWindow(int32 token)
{
	fFrames.erase(token);
}
