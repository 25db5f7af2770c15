#include "SessionCards.h"

#include "MutterOutputs.h"
#include "WlrOutputs.h"
#include "support/DisplayProbe.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace BPrivate {

namespace {

std::string
Variable(const char* name)
{
	const char* value = getenv(name);
	return value != nullptr ? value : "";
}


// An X server run by a Wayland compositor for its X programs says so with an extension of
// its own; its RandR changes nothing for the compositor's other clients.
bool
EmulatesRandr(xcb_connection_t* connection)
{
	const char name[] = "XWAYLAND";
	xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection,
		xcb_query_extension(connection, sizeof(name) - 1, name), nullptr);
	bool present = reply != nullptr && reply->present;
	free(reply);
	return present;
}


// What the X server in $DISPLAY is: "" when it sets the outputs truly, else what it is.
std::string
XServerOffer(bool* real)
{
	*real = false;
	std::string display = Variable("DISPLAY");
	if (display.empty())
		return "no X server";
	std::string ignored;
	if (ProbeDisplay(display.c_str(), kDisplayAnswerTimeout, &ignored) != B_OK)
		return "an X display \"" + display + "\" that cannot be reached";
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


std::unique_ptr<OutputCard>
OpenOutputCard(SessionCardKind kind, std::string* error)
{
	std::unique_ptr<OutputBackend> backend;
	if (kind == SessionCardKind::kMutter) {
		auto mutter = std::make_unique<MutterOutputs>();
		if (mutter->InitCheck(error) != B_OK)
			return nullptr;
		backend = std::move(mutter);
	} else {
		auto wlroots = std::make_unique<WlrOutputs>();
		if (wlroots->InitCheck(error) != B_OK)
			return nullptr;
		backend = std::move(wlroots);
	}
	auto card = std::make_unique<OutputCard>(std::move(backend));
	if (card->InitCheck(error) != B_OK)
		return nullptr;
	return card;
}


SessionCardKind
ChooseSessionCard(std::string* offers)
{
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
