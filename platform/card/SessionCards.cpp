#include "SessionCards.h"

#include "CompositorBackends.h"
#include "OutputCard.h"
#include "OutputKeeper.h"
#include "RandrOutputs.h"
#include "RandrScreen.h"
#include "ScreenServer.h"
#include "support/DisplayProbe.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

#include <unistd.h>

namespace BPrivate {

namespace {

std::string
Variable(const char* name)
{
	// An unset variable and an empty one come out the same, and the callers treat both as absent.
	const char* value = getenv(name);
	return value != nullptr ? value : "";
}


// How a row's card and its keeper reach their backend.
typedef std::unique_ptr<OutputBackend> (*OpenBackendFunction)(const std::string& display,
	std::string* error, status_t* status);


std::unique_ptr<OutputBackend>
OpenRandr(const std::string& display, std::string* error, status_t* status)
{
	auto backend = std::make_unique<RandrOutputs>(display);
	*status = backend->InitCheck(error);
	return *status == B_OK ? std::move(backend) : nullptr;
}


// A compositor is reached by the session's own variables, whatever display SIM_CARD named.
template<CompositorBackends::Open CompositorBackends::*open>
std::unique_ptr<OutputBackend>
OpenCompositor(const std::string&, std::string* error, status_t* status)
{
	const CompositorBackends* backends = LoadCompositorBackends(error);
	if (backends == nullptr) {
		*status = B_ERROR;
		return nullptr;
	}
	return (backends->*open)(error, status);
}


template<OpenBackendFunction open>
std::unique_ptr<Card>
OpenOutputCard(const std::string& display, std::string* error)
{
	status_t status;
	std::unique_ptr<OutputBackend> backend = open(display, error, &status);
	if (backend == nullptr)
		return nullptr;
	auto card = std::make_unique<OutputCard>(std::move(backend));
	if (card->InitCheck(error) != B_OK)
		return nullptr;
	return card;
}


template<OpenBackendFunction open>
std::unique_ptr<ScreenKeeper>
OutputKeeperOf(const std::string& display)
{
	return std::make_unique<OutputKeeper>([display](std::string* error, status_t* status) {
		return open(display, error, status);
	});
}


// The guard process is forked from the program once its keeper is made, so the module is
// loaded first: the guard finds it loaded rather than loading it as it puts a screen back.
// A module that cannot be loaded is told when the card opens.
template<CompositorBackends::Open CompositorBackends::*open>
std::unique_ptr<ScreenKeeper>
CompositorKeeper(const std::string& display)
{
	std::string ignored;
	LoadCompositorBackends(&ignored);
	return OutputKeeperOf<OpenCompositor<open>>(display);
}


// Whether the session offers a compositor's card, as `offered` asks the module; when the
// module cannot be loaded, no compositor's row is offered, and each says why.
template<bool (*offered)(const CompositorBackends& backends, std::string* instead)>
bool
CompositorOffered(std::string* instead)
{
	std::string error;
	const CompositorBackends* backends = LoadCompositorBackends(&error);
	if (backends == nullptr) {
		*instead = "compositors the program cannot reach (" + error + ")";
		return false;
	}
	return offered(*backends, instead);
}


bool
MutterOffered(const CompositorBackends& backends, std::string* instead)
{
	std::string silent;
	if (backends.mutterOnSessionBus(&silent))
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
KwinOffered(const CompositorBackends& backends, std::string* instead)
{
	bool silent = false;
	if (backends.waylandOffersKwinManagement(&silent))
		return true;
	// A compositor that does not answer is told once, by the wlroots row.
	std::string socket = Variable("WAYLAND_DISPLAY");
	*instead = socket.empty() || silent ? ""
		: "a Wayland compositor \"" + socket + "\" without KWin's output management";
	return false;
}


bool
WlrootsOffered(const CompositorBackends& backends, std::string* instead)
{
	std::string silent;
	if (backends.waylandOffersOutputManager(&silent))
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


// The compositor's process, as the module tells it; else the address that names its screen.
template<std::string (*CompositorBackends::*key)(),
	std::string (*screen)(const std::string& display)>
std::string
CompositorServer(const std::string& display)
{
	std::string ignored;
	const CompositorBackends* backends = LoadCompositorBackends(&ignored);
	std::string server = backends != nullptr ? (backends->*key)() : "";
	return !server.empty() ? server : screen(display);
}


const SessionCardType kSessionCards[] = {
	{"mutter", "mutter's display configuration", false, CompositorOffered<MutterOffered>,
		OpenOutputCard<OpenCompositor<&CompositorBackends::openMutter>>,
		CompositorKeeper<&CompositorBackends::openMutter>, MutterScreen,
		CompositorServer<&CompositorBackends::mutterServerKey, MutterScreen>},
	{"kwin", "KWin's output management", false, CompositorOffered<KwinOffered>,
		OpenOutputCard<OpenCompositor<&CompositorBackends::openKwin>>,
		CompositorKeeper<&CompositorBackends::openKwin>, WaylandScreen,
		CompositorServer<&CompositorBackends::waylandServerKey, WaylandScreen>},
	{"wlroots", "the output manager of a wlroots compositor", false,
		CompositorOffered<WlrootsOffered>,
		OpenOutputCard<OpenCompositor<&CompositorBackends::openWlroots>>,
		CompositorKeeper<&CompositorBackends::openWlroots>, WaylandScreen,
		CompositorServer<&CompositorBackends::waylandServerKey, WaylandScreen>},
	{"randr", "RandR on an X server of its own", true, RandrOffered,
		OpenOutputCard<OpenRandr>, OutputKeeperOf<OpenRandr>, RandrScreenName, XServerKey},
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
		// Rows that cannot tell for one reason say it once.
		if (!instead.empty() && std::find(offers.begin(), offers.end(), instead) == offers.end())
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
