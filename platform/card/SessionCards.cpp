#include "SessionCards.h"

#include "KwinOutputs.h"
#include "MutterOutputs.h"
#include "OutputCard.h"
#include "OutputKeeper.h"
#include "RandrOutputs.h"
#include "RandrScreen.h"
#include "ScreenServer.h"
#include "WlrOutputs.h"
#include "support/DisplayProbe.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <type_traits>

#include <unistd.h>

namespace BPrivate {

namespace {

std::string
Variable(const char* name)
{
	const char* value = getenv(name);
	return value != nullptr ? value : "";
}


// A backend of an X screen opens the display SIM_CARD named; a compositor's, the session's.
template<class Backend>
std::unique_ptr<OutputBackend>
OpenBackend(const std::string& display, std::string* error, status_t* status)
{
	std::unique_ptr<Backend> backend;
	if constexpr (std::is_constructible_v<Backend, const std::string&>)
		backend = std::make_unique<Backend>(display);
	else
		backend = std::make_unique<Backend>();
	*status = backend->InitCheck(error);
	return *status == B_OK ? std::move(backend) : nullptr;
}


template<class Backend>
std::unique_ptr<Card>
OpenOutputCard(const std::string& display, std::string* error)
{
	status_t status;
	std::unique_ptr<OutputBackend> backend = OpenBackend<Backend>(display, error, &status);
	if (backend == nullptr)
		return nullptr;
	auto card = std::make_unique<OutputCard>(std::move(backend));
	if (card->InitCheck(error) != B_OK)
		return nullptr;
	return card;
}


template<class Backend>
std::unique_ptr<ScreenKeeper>
OutputKeeperOf(const std::string& display)
{
	return std::make_unique<OutputKeeper>([display](std::string* error, status_t* status) {
		return OpenBackend<Backend>(display, error, status);
	});
}


bool
MutterOffered(std::string* instead)
{
	std::string silent;
	if (MutterOnSessionBus(&silent))
		return true;
	*instead = silent.empty() ? "no display configuration of mutter on the session bus"
		: "a session bus \"" + Variable("DBUS_SESSION_BUS_ADDRESS") + "\" that " + silent;
	return false;
}


// The session bus names mutter's screen.
std::string
MutterScreen(const std::string&)
{
	return "mutter-" + Variable("DBUS_SESSION_BUS_ADDRESS");
}


// Without a compositor at all, the wlroots row says so.
bool
KwinOffered(std::string* instead)
{
	bool silent = false;
	if (WaylandOffersKwinManagement(&silent))
		return true;
	// A compositor that does not answer is told once, by the wlroots row.
	std::string socket = Variable("WAYLAND_DISPLAY");
	*instead = socket.empty() || silent ? ""
		: "a Wayland compositor \"" + socket + "\" without KWin's output management";
	return false;
}


bool
WlrootsOffered(std::string* instead)
{
	std::string silent;
	if (WaylandOffersOutputManager(&silent))
		return true;
	std::string socket = Variable("WAYLAND_DISPLAY");
	*instead = socket.empty() ? "no Wayland compositor" : "a Wayland compositor \"" + socket
		+ "\"" + (silent.empty() ? " without an output manager" : " that " + silent);
	return false;
}


// The compositor's socket names its screen.
std::string
WaylandScreen(const std::string&)
{
	return "wayland-" + Variable("WAYLAND_DISPLAY");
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


// Whether the X server in $DISPLAY sets the outputs truly.
bool
RandrOffered(std::string* instead)
{
	std::string display = Variable("DISPLAY");
	if (display.empty()) {
		*instead = "no X server";
		return false;
	}
	// The probe's connection is held until ours is made: a server that resets when its
	// last client leaves would refuse ours while it does.
	int held = -1;
	if (ProbeDisplay(display.c_str(), kDisplayAnswerTimeout, instead, &held) != B_OK)
		return false;
	xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
	close(held);
	if (xcb_connection_has_error(connection))
		*instead = "an X display \"" + display + "\" that cannot be reached";
	else if (EmulatesRandr(connection))
		*instead = "an X server \"" + display + "\" that only emulates RandR (Xwayland)";
	else
		instead->clear();
	xcb_disconnect(connection);
	return instead->empty();
}


// The X display names the screen.
std::string
RandrScreenName(const std::string& display)
{
	return !display.empty() ? display : Variable("DISPLAY");
}


// A compositor is reached by the session's own variables, whatever display SIM_CARD named.
template<std::string (*Key)()>
std::string
SessionServer(const std::string&)
{
	return Key();
}


const SessionCardType kSessionCards[] = {
	{"mutter", "mutter's display configuration", false, MutterOffered,
		OpenOutputCard<MutterOutputs>, OutputKeeperOf<MutterOutputs>, MutterScreen,
		SessionServer<MutterServerKey>},
	{"kwin", "KWin's output management", false, KwinOffered, OpenOutputCard<KwinOutputs>,
		OutputKeeperOf<KwinOutputs>, WaylandScreen, SessionServer<WaylandServerKey>},
	{"wlroots", "the output manager of a wlroots compositor", false, WlrootsOffered,
		OpenOutputCard<WlrOutputs>, OutputKeeperOf<WlrOutputs>, WaylandScreen,
		SessionServer<WaylandServerKey>},
	{"randr", "RandR on an X server of its own", true, RandrOffered,
		OpenOutputCard<RandrOutputs>, OutputKeeperOf<RandrOutputs>, RandrScreenName,
		XServerKey},
};


// "a, b and c" or "a, b or c": the words joined, `last` before the last.
std::string
Listed(const std::vector<std::string>& words, const char* last)
{
	std::string text;
	for (size_t i = 0; i < words.size(); i++) {
		if (i > 0)
			text += i + 1 < words.size() ? ", " : last;
		text += words[i];
	}
	return text;
}


std::vector<std::string>
EveryRow(const char* SessionCardType::*field)
{
	std::vector<std::string> words;
	for (const SessionCardType& type : kSessionCards)
		words.push_back(type.*field);
	return words;
}

}	// namespace


const SessionCardType*
FindSessionCardType(const std::string& name)
{
	for (const SessionCardType& type : kSessionCards) {
		if (name == type.name)
			return &type;
	}
	return nullptr;
}


const SessionCardType*
ChooseSessionCard(std::string* unsupported)
{
	std::vector<std::string> offers;
	for (const SessionCardType& type : kSessionCards) {
		std::string instead;
		if (type.offered(&instead))
			return &type;
		if (!instead.empty())
			offers.push_back(instead);
	}
	*unsupported = "This session offers " + Listed(offers, " and ")
		+ ". Bivisor Setup sets the monitors through "
		+ Listed(EveryRow(&SessionCardType::through), ", or ") + ".";
	return nullptr;
}


std::string
SessionCardNames()
{
	return Listed(EveryRow(&SessionCardType::name), ", ");
}

}	// namespace BPrivate
