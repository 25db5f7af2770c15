// The presentation on the user's own X desktop: every visible platform window is a top-level
// window of the X display at its frame's place, sized to its content, titled from the
// window, with the program's icon, decorated (or not) by whatever window manager runs; the
// open menu is an override-redirect pop-up with the pointer grabbed, so that a click
// anywhere else reaches it. Alerts are dialogs, transient for and modal over their program
// window, placed at the centre of the monitor that holds it. The platform's screen
// coordinates are the X screen's.
//
// After a window is mapped its place belongs to the X desktop (the window manager, the
// user): a change of place comes back to the server as a move, and only size changes go out.
// A window's pixels are sent when it hands over a new frame and again for what an Expose
// uncovers, never otherwise; between events Wait sleeps in poll on the X connection and a
// wake pipe, so an idle program uses no CPU.
//
// Open connects before the server's thread starts; from then on the connection is used only
// by the server's thread, except for MonitorAt (any thread, xcb is thread-safe) and Wake
// (any thread, one byte on the pipe).
#ifndef BIVISOR_PRESENT_X_HOST_PRESENTER_H
#define BIVISOR_PRESENT_X_HOST_PRESENTER_H

#include "HostDisplayLoss.h"
#include "HostWindowLook.h"
#include "Presenter.h"
#include "WakePipe.h"
#include "XHostConnection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BPrivate {

class XHostPresenter : public WindowHost {
public:
	// Null with the reason when the display (empty: $DISPLAY) cannot be reached. `lost` is
	// called on the server's thread, with the display's name, when the connection is lost.
	static std::unique_ptr<XHostPresenter> Open(const std::string& display,
		HostWindowLook look, HostLostHook lost, std::string* error);
	~XHostPresenter() override;

	void Wait(const std::function<void(const InputEvent&)>& input,
		const std::function<void()>& closeRequested, PresentDeadline deadline) override;
	void Wake() override;
	bool IsVisible() const override { return true; }
	void PresentWindows(const HostedScene& scene) override;
	void ShowBusy(const std::vector<BusyWindow>& windows) override;
	BRect MonitorAt(BPoint where) override;

private:
	struct HostWindow {
		int32 token = -1;
		xcb_window_t id = XCB_NONE;
		bool alert = false;
		std::string title;
		BRect frame;					// as the server last gave it
		BPoint placed;					// the content's top-left as the X desktop has it
		bool reparented = false;		// a window manager framed it
		bool busy = false;				// it shows the busy pointer
		std::shared_ptr<const Pixmap> shown;
	};
	struct HostMenu {
		xcb_window_t id = XCB_NONE;
		uint64 generation = 0;
		Pixmap image;
	};

	XHostPresenter(std::unique_ptr<XHostConnection> connection, HostWindowLook look,
		std::unique_ptr<WakePipe> wake, std::string name, HostLostHook lost);

	// Windows (XHostWindows.cpp).
	HostWindow* _Find(int32 token);
	HostWindow* _FindId(xcb_window_t id);
	void _Create(const HostedWindow& window);
	void _Update(HostWindow& host, const HostedWindow& window);
	void _ShowStep(HostWindow& host, BRect frame, const std::shared_ptr<const Pixmap>& contents);
	void _SetTitle(xcb_window_t id, const std::string& title);
	void _SetSizeHints(xcb_window_t id, BRect frame, bool place);
	void _SetLook(xcb_window_t id, const HostedWindow& window);
	BPoint _AlertPlace(const HostedWindow& alert);
	void _Show(HostWindow& host, int32 top, int32 bottom);
	// Returns whether any window went.
	bool _DestroyGone(const HostedScene& scene);
	void _PresentMenu(const std::optional<HostedMenu>& menu);
	void _CloseMenu();

	// Events (XHostInput.cpp).
	void _Handle(xcb_generic_event_t* event, const std::function<void(const InputEvent&)>& input);
	void _Pointer(xcb_generic_event_t* event, const std::function<void(const InputEvent&)>& input);
	void _Key(xcb_generic_event_t* event, const std::function<void(const InputEvent&)>& input);
	void _Focus(xcb_generic_event_t* event, const std::function<void(const InputEvent&)>& input);
	void _Configured(const xcb_configure_notify_event_t& event,
		const std::function<void(const InputEvent&)>& input);
	void _Exposed(const xcb_expose_event_t& event);
	void _Mapped(const xcb_map_notify_event_t& event);
	void _Destroyed(const xcb_destroy_notify_event_t& event,
		const std::function<void(const InputEvent&)>& input);
	int32 _TokenOf(xcb_window_t id);
	bool _Sleep(PresentDeadline deadline);

	// The busy pointer (XHostBusy.cpp), made when first needed.
	xcb_cursor_t _BusyCursor();

	std::unique_ptr<XHostConnection> fX;
	xcb_connection_t* fConnection;
	HostWindowLook fLook;
	std::unique_ptr<WakePipe> fWake;
	bool fLost = false;
	xcb_gcontext_t fContext;
	std::string fName;
	HostLostHook fLostHook;
	xcb_cursor_t fBusyCursor = XCB_CURSOR_NONE;
	std::vector<HostWindow> fWindows;
	std::optional<HostMenu> fMenu;
	// What PresentWindows learnt that the server must hear (an alert placed), handed over
	// at the next Wait.
	std::vector<InputEvent> fNews;
};

}	// namespace BPrivate

#endif
