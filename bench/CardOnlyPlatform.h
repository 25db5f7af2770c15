// A platform for benchmarks of the window alone: the card answers the driver requests, and
// windows and input go nowhere, so a window is measured without a server or a screen.
#ifndef BIVISOR_BENCH_CARD_ONLY_PLATFORM_H
#define BIVISOR_BENCH_CARD_ONLY_PLATFORM_H

#include "card/CardProfile.h"
#include "card/SimulatedCard.h"
#include "kit/Platform.h"
#include "server/DisplayServer.h"

#include <vector>

namespace bench {

// Only the driver requests reach the card; windows and input go nowhere.
class CardOnlyServer : public BPrivate::DisplayServer {
public:
	explicit CardOnlyServer(BPrivate::CardProfile profile) : fCard(std::move(profile)) {}

	bool IsValid() override { return fCard.ScreenValid(); }
	status_t GetModeList(std::vector<display_mode>* modes) override
	{
		return fCard.GetModeList(modes);
	}
	status_t GetMode(uint32, display_mode* mode) override { return fCard.GetCurrentMode(mode); }
	status_t ProposeMode(display_mode* target, const display_mode* low,
		const display_mode* high) override
	{
		return fCard.ProposeMode(target, low, high);
	}
	status_t SetMode(uint32, const display_mode&, bool) override { return B_OK; }
	uint32 CurrentWorkspace() override { return 0; }
	void ActivateWorkspace(uint32) override {}
	uint32 CountWorkspaces() override { return 4; }
	BRect ScreenFrame() override { return BRect(0, 0, 1023, 767); }
	int32 AddWindow(BPrivate::WindowClient*, const BPrivate::WindowState&) override
	{
		return 1;
	}
	void UpdateWindow(int32, const BPrivate::WindowState&) override {}
	void RemoveWindow(int32) override {}
	void ActivateWindow(int32) override {}
	void OpenMenu(int32, const BPrivate::MenuState&, BPoint) override {}
	void Inject(const BPrivate::InputEvent&) override {}

private:
	BPrivate::SimulatedCard fCard;
};


class BenchPlatform : public BPrivate::Platform {
public:
	explicit BenchPlatform(BPrivate::CardProfile profile) : fServer(std::move(profile)) {}

	BPrivate::DisplayServer& Server() override { return fServer; }
	void WindowShown() override {}
	void ApplicationEnded() override {}

private:
	CardOnlyServer fServer;
};

}	// namespace bench

#endif
