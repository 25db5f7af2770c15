// The display server of the `command` target: the driver requests go to a simulated card that
// each input chooses, windows and input go nowhere, and the server keeps the record the
// target checks: how many modes were set, and each window's last published frame.
//
// Everything runs on the fuzzer's thread; nothing here is locked.
#ifndef BIVISOR_FUZZ_COMMAND_SERVER_H
#define BIVISOR_FUZZ_COMMAND_SERVER_H

#include "card/CardProfile.h"
#include "card/SimulatedCard.h"
#include "kit/Platform.h"
#include "server/DisplayServer.h"

#include <map>
#include <optional>
#include <vector>

class CommandServer : public BPrivate::DisplayServer {
public:
	// Puts a fresh card of this profile behind the screen and forgets the record.
	void UseCard(const BPrivate::CardProfile& profile);

	uint32 SetModeCount() const { return fSetModes; }
	// The frame a window published last; an invalid rectangle for an unknown token.
	BRect PublishedFrame(int32 token) const;
	// The token of the window added last.
	int32 LastToken() const { return fNextToken - 1; }

	bool IsValid() override;
	status_t GetModeList(std::vector<display_mode>* modes) override;
	status_t GetMode(uint32 workspace, display_mode* mode) override;
	status_t ProposeMode(display_mode* target, const display_mode* low,
		const display_mode* high) override;
	status_t SetMode(uint32 workspace, const display_mode& mode, bool makeDefault) override;
	uint32 CurrentWorkspace() override { return 0; }
	void ActivateWorkspace(uint32) override {}
	uint32 CountWorkspaces() override { return 4; }
	BRect ScreenFrame() override { return BRect(0, 0, 1023, 767); }

	int32 AddWindow(BPrivate::WindowClient* client,
		const BPrivate::WindowState& state) override;
	void UpdateWindow(int32 token, const BPrivate::WindowState& state) override;
	void RemoveWindow(int32 token) override;
	void ActivateWindow(int32) override {}
	void OpenMenu(int32, const BPrivate::MenuState&, BPoint) override {}
	void Inject(const BPrivate::InputEvent&) override {}

private:
	std::optional<BPrivate::SimulatedCard> fCard;
	uint32 fSetModes = 0;
	std::map<int32, BRect> fFrames;
	int32 fNextToken = 1;
};

class CommandPlatform : public BPrivate::Platform {
public:
	CommandServer& Server() override { return fServer; }
	void WindowShown() override {}
	void ApplicationEnded() override {}

private:
	CommandServer fServer;
};

#endif
