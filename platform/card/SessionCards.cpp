/*
 * Decides how the monitors of the running session can be driven and opens the backend for it.
 * ChooseSessionCard asks mutter, then the Wayland compositor, then the X server, and stops at the
 * first that will do; when none does, it joins what the last two said into a text for
 * UnsupportedSessionText. The choice passes on nothing but a kind, so OpenOutputBackend starts
 * afresh and can still fail after a good choice.
 */
#include "SessionCards.h"

#include "MutterOutputs.h"
#include "RandrScreen.h"
#include "WlrOutputs.h"
#include "support/DisplayProbe.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace BPrivate {

namespace {

std::string
Variable(const char* name)
{
	// An unset variable and an empty one come out the same, and the callers treat both as absent.
	const char* value = getenv(name);
	return value != nullptr ? value : "";
}


// An X server run by a Wayland compositor for its X programs: its RandR changes nothing for
// the compositor's other clients.
bool
EmulatesRandr(xcb_connection_t* connection)
{
	const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
	RandrScreen probed;
	std::string ignored;
	return screen != nullptr && ProbeScreen(connection, screen, &probed, &ignored) == B_OK
		&& EmulatesMonitors(probed);
}


// What the X server in $DISPLAY is: "" when it sets the outputs truly, else what it is.
std::string
XServerOffer(bool* real)
{
	*real = false;
	std::string display = Variable("DISPLAY");
	if (display.empty())
		return "no X server";
	std::string why;
	// xcb_connect sets no time limit of its own, so a display that does not answer is sorted out
	// here first.
	if (ProbeDisplay(display.c_str(), kDisplayAnswerTimeout, &why) != B_OK)
		return why;
	// xcb_connect does not return null: a failed connection is an object too, told by its error
	// state and still handed to xcb_disconnect.
	xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
	std::string offer;
	if (xcb_connection_has_error(connection))
		offer = "an X display \"" + display + "\" that cannot be reached";
	else if (EmulatesRandr(connection))
		offer = "an X server \"" + display + "\" that only emulates RandR (Xwayland)";
	else
		*real = true;
	xcb_disconnect(connection);
	return offer;
}


std::string
WaylandOffer()
{
	std::string socket = Variable("WAYLAND_DISPLAY");
	if (socket.empty())
		return "no Wayland compositor";
	return "a Wayland compositor \"" + socket + "\" without an output manager";
}

}	// namespace


std::unique_ptr<OutputBackend>
OpenOutputBackend(SessionCardKind kind, std::string* error)
{
	// Each kind other than kMutter ends up at the wlroots backend; kRandr and kNone are not turned
	// away here.
	if (kind == SessionCardKind::kMutter) {
		auto mutter = std::make_unique<MutterOutputs>();
		return mutter->InitCheck(error) == B_OK ? std::move(mutter) : nullptr;
	}
	auto wlroots = std::make_unique<WlrOutputs>();
	return wlroots->InitCheck(error) == B_OK ? std::move(wlroots) : nullptr;
}


std::unique_ptr<OutputCard>
OpenOutputCard(SessionCardKind kind, std::string* error)
{
	std::unique_ptr<OutputBackend> backend = OpenOutputBackend(kind, error);
	if (backend == nullptr)
		return nullptr;
	// The card owns the backend from here on, so a failed InitCheck frees both.
	auto card = std::make_unique<OutputCard>(std::move(backend));
	if (card->InitCheck(error) != B_OK)
		return nullptr;
	return card;
}


SessionCardKind
ChooseSessionCard(std::string* offers)
{
	// Stays empty unless the result is kNone. With neither variable set it ends as "no Wayland
	// compositor, no X server and no display configuration of mutter on the session bus".
	offers->clear();
	if (MutterOnSessionBus())
		return SessionCardKind::kMutter;
	if (WaylandOffersOutputManager())
		return SessionCardKind::kWlroots;
	bool realX = false;
	std::string x = XServerOffer(&realX);
	if (realX)
		return SessionCardKind::kRandr;
	*offers = WaylandOffer() + ", " + x + " and no display configuration of mutter on the "
		"session bus";
	return SessionCardKind::kNone;
}


std::string
UnsupportedSessionText(const std::string& offers)
{
	return "This session offers " + offers + ". Bivisor Setup sets the monitors through "
		"mutter's display configuration, the output manager of a wlroots compositor, or "
		"RandR on an X server of its own.";
}

}	// namespace BPrivate
