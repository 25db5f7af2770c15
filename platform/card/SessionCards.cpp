#include "SessionCards.h"

#include "MutterOutputs.h"
#include "WlrOutputs.h"
#include "support/DisplayProbe.h"

#include <xcb/randr.h>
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


const char kXwayland[] = "XWAYLAND";


// Whether every output of the first screen is named as Xwayland names its outputs.
bool
OutputsNamedByXwayland(xcb_connection_t* connection)
{
	xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
	xcb_randr_get_screen_resources_current_reply_t* resources
		= xcb_randr_get_screen_resources_current_reply(connection,
			xcb_randr_get_screen_resources_current(connection, root), nullptr);
	if (resources == nullptr)
		return false;
	const xcb_randr_output_t* outputs
		= xcb_randr_get_screen_resources_current_outputs(resources);
	int count = xcb_randr_get_screen_resources_current_outputs_length(resources);
	bool named = count > 0;
	for (int i = 0; i < count && named; i++) {
		xcb_randr_get_output_info_reply_t* info = xcb_randr_get_output_info_reply(connection,
			xcb_randr_get_output_info(connection, outputs[i], resources->config_timestamp),
			nullptr);
		std::string name = info == nullptr ? "" : std::string(
			reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info)),
			size_t(xcb_randr_get_output_info_name_length(info)));
		named = name.rfind(kXwayland, 0) == 0;
		free(info);
	}
	free(resources);
	return named;
}


// An X server run by a Wayland compositor for its X programs: its RandR changes nothing for
// the compositor's other clients. Newer ones say so with an extension of their own; older
// ones are known by the names of their outputs.
bool
EmulatesRandr(xcb_connection_t* connection)
{
	xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection,
		xcb_query_extension(connection, sizeof(kXwayland) - 1, kXwayland), nullptr);
	bool present = reply != nullptr && reply->present;
	free(reply);
	return present || OutputsNamedByXwayland(connection);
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
	if (ProbeDisplay(display.c_str(), kDisplayAnswerTimeout, &why) != B_OK)
		return why;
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
