// A display server for the window's tests: a driver whose every answer the test sets, a
// record of every request, and a hand that presses alert buttons as the test lines them up.
#ifndef BIVISOR_TESTS_WINDOW_FAKE_DISPLAY_H
#define BIVISOR_TESTS_WINDOW_FAKE_DISPLAY_H

#include <Accelerant.h>

#include "server/DisplayServer.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SetModeCall {
	uint32 workspace;
	display_mode mode;
	bool makeDefault;
};

struct AlertSeen {
	std::string title;
	std::string text;
	std::vector<std::string> buttons;
	int32 type;
	std::string pressed;
};

class FakeDisplay : public BPrivate::DisplayServer {
public:
	FakeDisplay();
	~FakeDisplay();

	// The driver, set before a window is made.
	bool valid = true;
	status_t modeListStatus = B_OK;
	std::vector<display_mode> modes;
	display_mode current = {};
	status_t getModeStatus = B_OK;
	status_t setModeStatus = B_OK;
	// Answers a proposal; the default accepts everything for the TV and both heads.
	std::function<status_t(display_mode*)> propose;

	// Forgets every answer, record and queued press.
	void Reset();

	// Presses these alert buttons, one per alert, in order of appearance.
	void PressInAlerts(std::vector<std::string> labels);
	// Waits (at most 20 s) until `count` alerts have been answered.
	bool WaitForAlerts(size_t count);

	std::vector<SetModeCall> SetModes();
	std::vector<display_mode> Proposals();
	std::vector<AlertSeen> Alerts();
	// Every frame the window titled "Bivisor Setup" was published with, in order.
	std::vector<BRect> Frames();
	// The last published state of that window.
	BPrivate::WindowState LastState();

	bool IsValid() override;
	status_t GetModeList(std::vector<display_mode>* list) override;
	status_t GetMode(uint32 workspace, display_mode* mode) override;
	status_t ProposeMode(display_mode* target, const display_mode* low,
		const display_mode* high) override;
	status_t SetMode(uint32 workspace, const display_mode& mode, bool makeDefault) override;
	uint32 CurrentWorkspace() override;
	void ActivateWorkspace(uint32 workspace) override;
	uint32 CountWorkspaces() override;
	BRect ScreenFrame() override;

	int32 AddWindow(BPrivate::WindowClient* client,
		const BPrivate::WindowState& state) override;
	void UpdateWindow(int32 token, const BPrivate::WindowState& state) override;
	void RemoveWindow(int32 token) override;
	void ActivateWindow(int32 token) override;
	void OpenMenu(int32 token, const BPrivate::MenuState& menu, BPoint where) override;
	void Inject(const BPrivate::InputEvent& event) override;

private:
	struct Press {
		BPrivate::WindowClient* client;
		BPoint where;
	};

	void _AnswerAlert(int32 token, const BPrivate::WindowState& state);
	void _PressLoop();

	std::mutex fLock;
	std::condition_variable fChanged;
	std::map<int32, BPrivate::WindowClient*> fClients;
	std::map<int32, bool> fAnswered;
	int32 fNextToken = 1;
	std::deque<std::string> fLabels;
	std::deque<Press> fPresses;
	std::vector<SetModeCall> fSetModes;
	std::vector<display_mode> fProposals;
	std::vector<AlertSeen> fAlerts;
	size_t fAlertsAnswered = 0;
	std::vector<BRect> fFrames;
	BPrivate::WindowState fLastState;
	bool fQuit = false;
	std::thread fPresser;
};

// The one fake of the test process; the application object of the tests is built on it.
FakeDisplay& TheDisplay();

#endif
