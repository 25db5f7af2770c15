// The desktop display while its X connection opens. Reaching the X server (the probe that
// bounds the wait for an answer, the connection, the atoms) takes as long as the rest of
// the program's start up to its first window, so it runs on a thread of its own beside it;
// this host stands for the desktop display meanwhile. Every call waits for the opening to
// end and is then passed on, and the server takes a window in only after AwaitOpening, so
// the program's first window is built meanwhile and shown once the X server is reached.
//
// A display that could not be opened is handed to `failed` once, by the first call or by
// AwaitOpening, on whatever thread made it; `failed` must end the process.
#ifndef BIVISOR_PRESENT_OPENING_WINDOW_HOST_H
#define BIVISOR_PRESENT_OPENING_WINDOW_HOST_H

#include "Presenter.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace BPrivate {

class OpeningWindowHost : public WindowHost {
public:
	// `open` runs on the opening thread and gives the host, or null with the reason.
	typedef std::function<std::unique_ptr<WindowHost>(std::string* reason)> Opener;

	OpeningWindowHost(Opener open, std::function<void(const std::string& reason)> failed);
	~OpeningWindowHost() override;

	void Wait(const std::function<void(const InputEvent&)>& input,
		const std::function<void()>& closeRequested, PresentDeadline deadline) override;
	void Wake() override;
	bool IsVisible() const override { return true; }
	void ShowBusy(const std::vector<BusyWindow>& windows) override;
	void PresentWindows(const HostedScene& scene) override;
	BRect MonitorAt(BPoint where) override;

	void AwaitOpening() override { _Host(); }

private:
	WindowHost& _Host();

	std::function<void(const std::string& reason)> fFailed;
	std::unique_ptr<WindowHost> fOpened;
	std::string fReason;
	std::thread fOpening;
	std::once_flag fTaken;
	std::once_flag fFailedOnce;
};

}	// namespace BPrivate

#endif
