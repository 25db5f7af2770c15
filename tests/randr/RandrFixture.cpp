#include "RandrFixture.h"

#include "support/FolderWatch.h"
#include "support/ProgramFiles.h"
#include "xwindow/Process.h"

#include <xcb/randr.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace randrtest {

namespace {

// "DUMMY0 connected primary 1024x768+0+0 (0x4e) normal (normal left ...) 0mm x 0mm": the
// geometry, the mode's id and the rotation; "off" without a geometry.
std::string
OutputPlace(std::istringstream& words)
{
	std::string place;
	for (std::string word; words >> word;) {
		// Words ahead of the geometry, such as "primary", are passed over. From "primary
		// 1024x768+0+0 (0x4e) normal" the second word becomes the place, the next is the id and
		// the one read after it the rotation, giving "1024x768+0+0 (0x4e) normal".
		if (place.empty() && word.find('+') != std::string::npos && word[0] != '(')
			place = word;
		else if (!place.empty()) {
			std::string rotation;
			words >> rotation;
			return place + " " + word + " " + rotation;
		}
	}
	return "off";
}

}	// namespace


std::ostream&
operator<<(std::ostream& out, const ScreenState& state)
{
	out << state.size << " primary " << state.primary;
	for (const auto& [name, place] : state.outputs)
		out << "; " << name << " " << place;
	return out;
}


std::string
Place(const ScreenState& state, const std::string& output)
{
	// at() throws for an output that xrandr did not list as connected.
	std::string place = state.outputs.at(output);
	if (place == "off")
		return place;
	// Keeps what stands before the first space and from the last one on: "800x600+0+0 (0x4e)
	// normal" becomes "800x600+0+0 normal".
	return place.substr(0, place.find(' ')) + place.substr(place.rfind(' '));
}


std::vector<uint8_t>
Edid(uint8_t serial)
{
	std::vector<uint8_t> bytes = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x0a, 0xd3,
		0x34, 0x12, serial, 0, 0, 0};
	bytes.resize(128);
	return bytes;
}


size_t
Lines(const std::string& text, const std::string& containing)
{
	size_t count = 0;
	std::istringstream lines(text);
	// A line counts once however often it holds the string. An empty string is found in every
	// line, so it gives the number of lines.
	for (std::string line; std::getline(lines, line);)
		count += line.find(containing) != std::string::npos ? 1 : 0;
	return count;
}


ChangeWatch::ChangeWatch(const std::string& display)
{
	fConnection = xcb_connect(display.c_str(), nullptr);
	if (xcb_connection_has_error(fConnection))
		throw std::runtime_error("cannot watch " + display);
	const xcb_query_extension_reply_t* extension
		= xcb_get_extension_data(fConnection, &xcb_randr_id);
	// The server numbers an extension's events from a base it chooses, so _Keep can only recognise
	// them relative to this.
	fEventBase = extension->first_event;
	xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(fConnection)).data;
	free(xcb_randr_query_version_reply(fConnection,
		xcb_randr_query_version(fConnection, 1, 5), nullptr));
	xcb_randr_select_input(fConnection, screen->root,
		XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE);
	// An unmapped window whose property changes tell the server's time.
	fClockWindow = xcb_generate_id(fConnection);
	const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
	xcb_create_window(fConnection, XCB_COPY_FROM_PARENT, fClockWindow, screen->root, 0, 0, 1, 1,
		0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
	// Waits until the server has handled the requests above, so a change another client makes
	// right after construction is already reported here.
	free(xcb_get_input_focus_reply(fConnection, xcb_get_input_focus(fConnection), nullptr));
}


ChangeWatch::~ChangeWatch()
{
	xcb_disconnect(fConnection);
}


// A round trip makes the server send every notification it queued for us before it.
std::vector<uint32_t>
ChangeWatch::Changes()
{
	free(xcb_get_input_focus_reply(fConnection, xcb_get_input_focus(fConnection), nullptr));
	_Take();
	// The list is never cleared, so a size taken from it earlier can be passed to WaitForMore as
	// `seen`.
	return fChanges;
}


bool
ChangeWatch::WaitForMore(size_t seen, std::chrono::steady_clock::time_point deadline)
{
	for (;;) {
		// Must come before the poll: xcb may already have read events into its own queue, and the
		// socket would not become readable for those.
		_Take();
		if (fChanges.size() > seen)
			return true;
		// Rounded up, so that with 0.4 ms left the poll still waits 1 ms instead of the wait
		// ending early.
		auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline
			- std::chrono::steady_clock::now());
		if (left.count() <= 0)
			return false;
		pollfd readable = {xcb_get_file_descriptor(fConnection), POLLIN, 0};
		// The result is not needed: after data, a timeout or a signal, the loop looks at the queue
		// and the deadline again.
		poll(&readable, 1, int(left.count()));
	}
}


// Appending nothing to a property still changes it, and the notification carries the time
// at which the server did so.
uint32_t
ChangeWatch::ServerTime()
{
	// Forgets the time of an earlier call, which would otherwise end the loop below at once.
	fServerTime.reset();
	xcb_change_property(fConnection, XCB_PROP_MODE_APPEND, fClockWindow, XCB_ATOM_WM_NAME,
		XCB_ATOM_STRING, 8, 0, nullptr);
	// The request may still sit in xcb's buffer, and the loop below would then wait for an event
	// nothing has caused.
	xcb_flush(fConnection);
	_Take();
	while (!fServerTime) {
		xcb_generic_event_t* event = xcb_wait_for_event(fConnection);
		if (event == nullptr)
			throw std::runtime_error("the watched server went away");
		// RandR notifications that arrive ahead of the property's are recorded too, so asking for
		// the time loses none.
		_Keep(event);
	}
	return *fServerTime;
}


// Takes the notifications already read or waiting on the connection.
void
ChangeWatch::_Take()
{
	while (xcb_generic_event_t* event = xcb_poll_for_event(fConnection))
		_Keep(event);
}


// Takes ownership of the event and frees it. Screen and CRTC notifications go into the same list,
// so one change of layout can add several entries.
void
ChangeWatch::_Keep(xcb_generic_event_t* event)
{
	// The top bit only marks events sent by another client; without it the type compares equal
	// either way.
	uint8_t type = event->response_type & 0x7f;
	if (type == XCB_PROPERTY_NOTIFY) {
		fServerTime = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
	} else if (type == fEventBase + XCB_RANDR_SCREEN_CHANGE_NOTIFY) {
		fChanges.push_back(
			reinterpret_cast<xcb_randr_screen_change_notify_event_t*>(event)->timestamp);
	} else if (type == fEventBase + XCB_RANDR_NOTIFY) {
		auto* notify = reinterpret_cast<xcb_randr_notify_event_t*>(event);
		if (notify->subCode == XCB_RANDR_NOTIFY_CRTC_CHANGE)
			fChanges.push_back(notify->u.cc.timestamp);
	}
	free(event);
}


void
RandrTest::SetUp()
{
	std::string why;
	// Without a server the test fails where one is required and is skipped elsewhere. Both macros
	// return from SetUp, so fX is not used while null, and the test body does not run.
	fX = testsupport::XorgServer::Start(fDepth, &why);
	if (!fX) {
		if (testsupport::XorgRequired())
			FAIL() << why;
		GTEST_SKIP() << why;
	}
	fSession.UseCard("randr:" + fX->Display());
}


Running
RandrTest::StartTrial(const std::string& script)
{
	Running running;
	EXPECT_TRUE(fSession.StartUntilSet(script, &running));
	return running;
}


std::optional<std::chrono::steady_clock::duration>
RandrTest::WaitForScreen(const ScreenState& wanted, ChangeWatch& watch,
	std::chrono::steady_clock::time_point deadline)
{
	auto start = std::chrono::steady_clock::now();
	size_t seen = watch.Changes().size();
	for (;;) {
		if (Screen() == wanted)
			return std::chrono::steady_clock::now() - start;
		if (!watch.WaitForMore(seen, deadline))
			return std::nullopt;
		seen = watch.Changes().size();
	}
}


std::string
RandrTest::FrontText(const json& dump)
{
	return dump.at("windows")[0].value("text", "");
}


std::string
RandrTest::Xrandr(const std::vector<std::string>& arguments)
{
	std::vector<std::string> argv = {"xrandr"};
	argv.insert(argv.end(), arguments.begin(), arguments.end());
	xwindow::ToolResult result = xwindow::RunTool(argv, {{"DISPLAY", fX->Display()}});
	// An ASSERT cannot be used in a function that returns a value, so the caller still gets the
	// output after a failure.
	EXPECT_EQ(result.status, 0) << "xrandr failed";
	return result.output;
}


ScreenState
RandrTest::Screen()
{
	ScreenState state;
	std::istringstream lines(Xrandr({"--verbose"}));
	for (std::string line; std::getline(lines, line);) {
		// Modes and properties are indented; only the screen's line and those of the outputs start
		// at the margin.
		if (line.empty() || line[0] == ' ' || line[0] == '\t')
			continue;
		std::istringstream words(line);
		std::string name, connection;
		words >> name >> connection;
		if (name == "Screen") {
			size_t current = line.find("current ");
			// From "current 1024 x 768, maximum" the 8 characters of "current " are skipped, three
			// words are read and the comma is cut off: "1024x768".
			std::istringstream size(line.substr(current + 8));
			std::string width, by, height;
			size >> width >> by >> height;
			state.size = width + "x" + height.substr(0, height.find(','));
		} else if (connection == "connected") {
			if (line.find(" connected primary ") != std::string::npos)
				state.primary = name;
			// The name and connection are already consumed, so the search starts behind them.
			// Disconnected outputs get no entry.
			state.outputs[name] = OutputPlace(words);
		}
	}
	return state;
}


void
RandrTest::TwoOutputsOneLit()
{
	// The output must list the mode before the next call can light it with it.
	Xrandr({"--addmode", "DUMMY1", "1024x768"});
	Xrandr({"--output", "DUMMY0", "--mode", "1024x768", "--output", "DUMMY1", "--mode",
		"1024x768", "--right-of", "DUMMY0"});
	Xrandr({"--output", "DUMMY1", "--off"});
}


// The reference points into the dump, as do those from View and Menu, so the caller must keep the
// dump alive.
const json&
RandrTest::ProgramWindow(const json& dump)
{
	const json* window = FindWindow(dump, "Bivisor Setup");
	if (window == nullptr)
		throw std::runtime_error("no program window in the dump");
	return *window;
}


// Searches depth first, a view before its children, and returns the first match by label or name,
// or null.
const json*
FindLabelled(const json& views, const std::string& label)
{
	for (const json& view : views) {
		if (view.value("label", "") == label || view.value("name", "") == label)
			return &view;
		if (const json* found = FindLabelled(view.at("children"), label))
			return found;
	}
	return nullptr;
}


const json&
RandrTest::View(const json& dump, const std::string& label)
{
	const json* view = FindLabelled(ProgramWindow(dump).at("views"), label);
	if (view == nullptr)
		throw std::runtime_error("no view " + label + " in the dump");
	return *view;
}


const json&
RandrTest::Menu(const json& dump, const std::string& label)
{
	for (const json& menu : ProgramWindow(dump).at("menus")) {
		if (menu.at("label") == label)
			return menu;
	}
	throw std::runtime_error("no menu " + label + " in the dump");
}


// A connection of the test's own, as the driver's side of the output properties.
class PropertyClient {
public:
	explicit PropertyClient(const std::string& display)
	{
		fConnection = xcb_connect(display.c_str(), nullptr);
		if (xcb_connection_has_error(fConnection))
			throw std::runtime_error("cannot connect to " + display);
		fRoot = xcb_setup_roots_iterator(xcb_get_setup(fConnection)).data->root;
	}

	~PropertyClient()
	{
		// Property changes have no reply, so this round trip makes sure the server has handled
		// them before an xrandr started next looks.
		free(xcb_get_input_focus_reply(fConnection, xcb_get_input_focus(fConnection), nullptr));
		xcb_disconnect(fConnection);
	}

	xcb_connection_t* Connection() const { return fConnection; }

	xcb_atom_t Atom(const std::string& name)
	{
		// The 0 has the server create an atom it does not know yet, so new property names and
		// values work.
		xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(fConnection,
			xcb_intern_atom(fConnection, 0, uint16_t(name.size()), name.c_str()), nullptr);
		xcb_atom_t atom = reply->atom;
		free(reply);
		return atom;
	}

	xcb_randr_output_t Output(const std::string& wanted)
	{
		xcb_randr_get_screen_resources_reply_t* resources
			= xcb_randr_get_screen_resources_reply(fConnection,
				xcb_randr_get_screen_resources(fConnection, fRoot), nullptr);
		const xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_outputs(resources);
		xcb_randr_output_t found = 0;
		for (int i = 0; i < xcb_randr_get_screen_resources_outputs_length(resources); i++) {
			xcb_randr_get_output_info_reply_t* info = xcb_randr_get_output_info_reply(
				fConnection, xcb_randr_get_output_info(fConnection, outputs[i], 0), nullptr);
			// The name in the reply has no terminating zero, hence the explicit length.
			std::string name(reinterpret_cast<char*>(xcb_randr_get_output_info_name(info)),
				size_t(xcb_randr_get_output_info_name_length(info)));
			if (name == wanted)
				found = outputs[i];
			free(info);
		}
		free(resources);
		if (found == 0)
			throw std::runtime_error("no output " + wanted);
		return found;
	}

private:
	xcb_connection_t* fConnection = nullptr;
	xcb_window_t fRoot = 0;
};


void
RandrTest::DeclareTvConnector(const std::string& output, const std::string& type)
{
	PropertyClient client(fX->Display());
	xcb_atom_t value = client.Atom(type);
	xcb_randr_change_output_property(client.Connection(), client.Output(output),
		client.Atom("ConnectorType"), XCB_ATOM_ATOM, 32, XCB_PROP_MODE_REPLACE, 1, &value);
}


void
RandrTest::DeclareEnumProperty(const std::string& output, const std::string& name,
	const std::vector<std::string>& values, const std::string& current)
{
	PropertyClient client(fX->Display());
	xcb_randr_output_t id = client.Output(output);
	xcb_atom_t property = client.Atom(name);
	std::vector<int32_t> atoms;
	for (const std::string& value : values)
		atoms.push_back(int32_t(client.Atom(value)));
	// The zeros make the property neither pending nor a range, so the atoms are taken as the list
	// of its possible values.
	xcb_randr_configure_output_property(client.Connection(), id, property, 0, 0,
		uint32_t(atoms.size()), atoms.data());
	xcb_atom_t value = client.Atom(current);
	xcb_randr_change_output_property(client.Connection(), id, property, XCB_ATOM_ATOM, 32,
		XCB_PROP_MODE_REPLACE, 1, &value);
}


void
RandrTest::SetOutputProperty(const std::string& output, const std::string& name,
	uint8_t format, const std::vector<uint8_t>& bytes)
{
	PropertyClient client(fX->Display());
	// The length is in values, not bytes: {1, 0, 0, 0} is one value in format 32 and four in
	// format 8.
	xcb_randr_change_output_property(client.Connection(), client.Output(output),
		client.Atom(name), XCB_ATOM_INTEGER, format, XCB_PROP_MODE_REPLACE,
		uint32_t(bytes.size() / (format / 8)), bytes.data());
}


// "\tTV mode: PAL" under the output's line in `xrandr --verbose`.
std::string
RandrTest::OutputProperty(const std::string& output, const std::string& name)
{
	std::istringstream lines(Xrandr({"--verbose"}));
	bool inOutput = false;
	for (std::string line; std::getline(lines, line);) {
		// The space after the name keeps "DUMMY1" from matching a line of "DUMMY10".
		if (!line.empty() && line[0] != ' ' && line[0] != '\t')
			inOutput = line.rfind(output + " ", 0) == 0;
		else if (inOutput && line.rfind("\t" + name + ": ", 0) == 0) {
			// The 3 stands for the tab, the colon and the space: in "\tTV mode: PAL" the value
			// starts at 7 + 3 = 10.
			std::string value = line.substr(name.size() + 3);
			// A value of spaces alone becomes empty, as npos + 1 is 0.
			return value.substr(0, value.find_last_not_of(' ') + 1);
		}
	}
	return "";
}

}	// namespace randrtest
