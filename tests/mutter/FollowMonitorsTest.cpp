// The autostart entry's command on mutter: at the start it puts the saved layout back, as at
// login; then it waits on mutter's MonitorsChanged, which a change by hand also sends, and
// ends with the session. Mutter adds a monitor at run time for a screen cast of a virtual
// one, which a PipeWire of the test's own carries to a viewer of its own; the cast stopped,
// the monitor goes. Each case stops its mutter, so each has one of its own.
#include "e2e/Harness.h"
#include "support/AutostartEntry.h"
#include "support/Compositors.h"
#include "support/FolderWatch.h"
#include "support/ProgramFiles.h"
#include "support/ReadWatch.h"
#include "support/XorgServer.h"

#include <systemd/sd-bus.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace e2e;

namespace {

// Handles what comes on the bus until `done` holds; false when the deadline passed first.
bool
Dispatch(sd_bus* bus, std::chrono::steady_clock::time_point deadline,
	const std::function<bool()>& done)
{
	while (!done()) {
		auto left = std::chrono::duration_cast<std::chrono::microseconds>(
			deadline - std::chrono::steady_clock::now()).count();
		int handled = left > 0 ? sd_bus_process(bus, nullptr) : -1;
		if (handled < 0 || (handled == 0 && !done() && sd_bus_wait(bus, left) < 0))
			return false;
	}
	return true;
}


// Mutter's MonitorsChanged on the bus, read by a connection of the test's own.
class MonitorsChangedWatch {
public:
	explicit MonitorsChangedWatch(const std::string& address)
	{
		if (sd_bus_new(&fBus) < 0 || sd_bus_set_address(fBus, address.c_str()) < 0
			|| sd_bus_set_bus_client(fBus, 1) < 0 || sd_bus_start(fBus) < 0
			|| sd_bus_match_signal(fBus, nullptr, nullptr, "/org/gnome/Mutter/DisplayConfig",
				"org.gnome.Mutter.DisplayConfig", "MonitorsChanged", Count, &fCount) < 0)
			throw std::runtime_error("cannot watch mutter's monitors on " + address);
	}

	~MonitorsChangedWatch() { sd_bus_flush_close_unref(fBus); }

	// Waits until `done` holds, asking again after each signal; false after 10 seconds.
	bool WaitUntil(const std::function<bool()>& done)
	{
		auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
		while (!done()) {
			int seen = fCount;
			if (!Dispatch(fBus, deadline, [&] { return fCount != seen; }))
				return false;
		}
		return true;
	}

private:
	static int Count(sd_bus_message*, void* data, sd_bus_error*)
	{
		++*static_cast<int*>(data);
		return 0;
	}

	sd_bus* fBus = nullptr;
	int fCount = 0;
};


std::string
BusAddress(const xwindow::Environment& environment)
{
	for (const auto& [name, value] : environment) {
		if (name == "DBUS_SESSION_BUS_ADDRESS")
			return value;
	}
	return "";
}


// A monitor plugged into mutter at run time: the virtual monitor mutter adds for a screen
// cast once a PipeWire consumer takes the cast's stream, and takes away when the cast stops.
// With no session manager to link them, the test links mutter's stream to its one viewer
// itself, so one monitor is plugged at a time. Mutter names the plugged monitor by the next
// free connector and numbers its serials in turn.
class PluggedMonitor {
public:
	// Starts PipeWire in mutter's runtime folder and the viewer, which waits unlinked.
	PluggedMonitor(const xwindow::Environment& environment, const std::string& logs)
		:
		fEnvironment(environment)
	{
		std::string folder;
		for (const auto& [name, value] : environment) {
			if (name == "XDG_RUNTIME_DIR")
				folder = value;
		}
		testsupport::FolderWatch runtime(folder);
		fPipeWire = std::make_unique<xwindow::Child>(std::vector<std::string>{"pipewire"},
			environment, logs + "/pipewire.log");
		if (!runtime.WaitUntil([&] { return std::filesystem::exists(folder + "/pipewire-0"); }))
			throw std::runtime_error("PipeWire did not start: "
				+ testsupport::ReadFile(logs + "/pipewire.log"));
		std::string ports = logs + "/ports.log";
		testsupport::FolderWatch told(logs);
		xwindow::Child watch({"pw-link", "--monitor", "--input"}, environment, ports);
		xwindow::Environment viewer = environment;
		viewer.emplace_back("GIO_USE_VFS", "local");
		fViewer = std::make_unique<xwindow::Child>(std::vector<std::string>{"gst-launch-1.0",
				"-q", "pipewiresrc", "stream-properties=props,node.name=viewer", "!",
				"fakesink"}, viewer, logs + "/viewer.log");
		if (!told.WaitUntil([&] {
				return testsupport::ReadFile(ports).find("viewer:in_0") != std::string::npos;
			}))
			throw std::runtime_error("the viewer has no port on PipeWire");
		if (sd_bus_new(&fBus) < 0 || sd_bus_set_address(fBus, BusAddress(environment).c_str()) < 0
			|| sd_bus_set_bus_client(fBus, 1) < 0 || sd_bus_start(fBus) < 0)
			throw std::runtime_error("cannot reach mutter's bus");
	}

	~PluggedMonitor() { sd_bus_flush_close_unref(fBus); }

	// Casts a virtual monitor and links its stream to the viewer; mutter then adds it.
	void Plug()
	{
		std::string session = Open("/org/gnome/Mutter/ScreenCast", "org.gnome.Mutter.ScreenCast",
			"CreateSession");
		std::string stream = Open(session, kSession, "RecordVirtual");
		bool streaming = false;
		sd_bus_slot* slot = nullptr;
		if (sd_bus_match_signal(fBus, &slot, nullptr, stream.c_str(),
				"org.gnome.Mutter.ScreenCast.Stream", "PipeWireStreamAdded", Streaming,
				&streaming) < 0)
			throw std::runtime_error("cannot watch the stream " + stream);
		Call(session, "Start");
		Dispatch(fBus, std::chrono::steady_clock::now() + std::chrono::seconds(10),
			[&] { return streaming; });
		sd_bus_slot_unref(slot);
		if (!streaming)
			throw std::runtime_error("mutter did not stream " + stream);
		if (xwindow::RunTool({"pw-link", "mutter:out_0", "viewer:in_0"}, fEnvironment).status != 0)
			throw std::runtime_error("cannot link mutter's stream to the viewer");
		fSession = session;
	}

	// Stops the cast; mutter then takes its monitor away.
	void Unplug()
	{
		Call(fSession, "Stop");
		fSession.clear();
	}

private:
	static constexpr const char* kSession = "org.gnome.Mutter.ScreenCast.Session";

	// Calls a method that takes no options and answers with the path of what it made.
	std::string Open(const std::string& path, const char* interface, const char* method)
	{
		sd_bus_message* reply = nullptr;
		const char* made = nullptr;
		sd_bus_error error = SD_BUS_ERROR_NULL;
		int status = sd_bus_call_method(fBus, "org.gnome.Mutter.ScreenCast", path.c_str(),
			interface, method, &error, &reply, "a{sv}", 0);
		if (status >= 0)
			status = sd_bus_message_read(reply, "o", &made);
		std::string answer = status >= 0 ? made : "";
		sd_bus_message_unref(reply);
		Check(status, method, &error);
		return answer;
	}

	// Calls a method of the cast's session that takes nothing.
	void Call(const std::string& session, const char* method)
	{
		sd_bus_error error = SD_BUS_ERROR_NULL;
		Check(sd_bus_call_method(fBus, "org.gnome.Mutter.ScreenCast", session.c_str(), kSession,
			method, &error, nullptr, ""), method, &error);
	}

	static void Check(int status, const char* method, sd_bus_error* error)
	{
		std::string why = error->message != nullptr ? error->message : strerror(-status);
		sd_bus_error_free(error);
		if (status < 0)
			throw std::runtime_error(std::string(method) + " failed: " + why);
	}

	static int Streaming(sd_bus_message*, void* data, sd_bus_error*)
	{
		*static_cast<bool*>(data) = true;
		return 0;
	}

	xwindow::Environment fEnvironment;
	std::unique_ptr<xwindow::Child> fPipeWire;
	std::unique_ptr<xwindow::Child> fViewer;
	sd_bus* fBus = nullptr;
	std::string fSession;
};


// The entries saved again with the serial of their monitor on `output` counted on by one:
// the layouts saved for the monitor mutter plugs next on that connector.
void
SaveAlsoForTheNextSerial(const std::string& file, const std::string& output)
{
	json stored = json::parse(testsupport::ReadFile(file));
	json added = json::array();
	for (json screen : stored.at("screens")) {
		bool next = false;
		for (json& monitor : screen.at("monitors")) {
			if (monitor.at("output") != output)
				continue;
			std::string maker = monitor.at("maker");
			size_t serial = maker.rfind(' ') + 1;
			char counted[16];
			std::snprintf(counted, sizeof counted, "0x%06lx",
				std::stoul(maker.substr(serial), nullptr, 16) + 1);
			monitor["maker"] = maker.substr(0, serial) + counted;
			next = true;
		}
		if (next)
			added.push_back(screen);
	}
	for (const json& screen : added)
		stored["screens"].push_back(screen);
	std::ofstream(file) << stored.dump();
}

}	// namespace


TEST(FollowMonitorsTest, OnMutterTheSavedLayoutComesBackAtStartAndTheFollowerEndsWithMutter)
{
	std::string why = "the mutter tests need mutter, dbus-run-session and busctl";
	std::unique_ptr<testsupport::MutterServer> mutter;
	if (xwindow::OnPath("mutter") && xwindow::OnPath("dbus-run-session")
		&& xwindow::OnPath("busctl"))
		mutter = testsupport::MutterServer::Start({"1024x768", "1024x768"}, &why);
	if (mutter == nullptr) {
		if (testsupport::XorgRequired())
			FAIL() << why;
		GTEST_SKIP() << why;
	}
	Session session;
	session.UseCard("mutter");
	xwindow::Environment environment = mutter->ClientEnvironment();
	for (const auto& [name, value] : environment)
		session.SetEnv(name, value);
	testsupport::OutputPlaces before = mutter->Outputs();
	RunResult save = session.Run("wait\nclick \"Switch Head\"\nwait\nclick \"save\"\n"
		"alert \"Yes\"\nwait\n");
	ASSERT_EQ(save.status, 0) << save.errors;
	testsupport::OutputPlaces saved = mutter->Outputs();
	// Each monitor is saved by the vendor, product and serial GetCurrentState gives it.
	json monitor = json::parse(mutter->CurrentState()).at("data").at(1).at(0).at(0);
	json stored = json::parse(testsupport::ReadFile(session.Path("settings/screens.json")));
	EXPECT_EQ(stored.at("screens").at(0).at("monitors").at(0).at("maker"),
		monitor.at(1).get<std::string>() + " " + monitor.at(2).get<std::string>() + " "
			+ monitor.at(3).get<std::string>());
	ASSERT_EQ(session.Run("wait\nclick \"Dual Head\"\nwait\nclick \"use\"\nalert \"Yes\"\n"
		"wait\n").status, 0);
	ASSERT_EQ(mutter->Outputs(), before);

	MonitorsChangedWatch watch(BusAddress(environment));
	environment.emplace_back("SIM_SETTINGS", session.Path("settings"));
	environment.emplace_back("DISPLAY", "");
	xwindow::Child follower(testsupport::AutostartCommand(), environment,
		session.Path("follower.log"));
	EXPECT_TRUE(watch.WaitUntil([&] { return mutter->Outputs() == saved; }))
		<< "the saved layout at the start";

	mutter.reset();
	EXPECT_EQ(follower.Wait(10), 0);
	EXPECT_EQ(testsupport::ReadFile(session.Path("follower.log")), "");
}


TEST(FollowMonitorsTest, OnMutterAMonitorPluggedBringsItsSetsLayoutAndTakenAwayTheOneLeft)
{
	std::string why = "a monitor plugged into mutter needs mutter, dbus-run-session, busctl, "
		"pipewire, pw-link and gst-launch-1.0";
	std::unique_ptr<testsupport::MutterServer> mutter;
	if (xwindow::OnPath("mutter") && xwindow::OnPath("dbus-run-session")
		&& xwindow::OnPath("busctl") && xwindow::OnPath("pipewire") && xwindow::OnPath("pw-link")
		&& xwindow::OnPath("gst-launch-1.0"))
		mutter = testsupport::MutterServer::Start({"1024x768", "1024x768"}, &why);
	if (mutter == nullptr) {
		if (testsupport::XorgRequired())
			FAIL() << why;
		GTEST_SKIP() << why;
	}
	Session session;
	session.UseCard("mutter");
	xwindow::Environment environment = mutter->ClientEnvironment();
	for (const auto& [name, value] : environment)
		session.SetEnv(name, value);
	std::string casts = session.Path("casts");
	std::filesystem::create_directories(casts);
	PluggedMonitor plugged(environment, casts);
	MonitorsChangedWatch watch(BusAddress(environment));
	auto heads = [&] {
		testsupport::OutputPlaces places = mutter->Outputs();
		return places["Meta-0"] + " " + places["Meta-1"];
	};
	auto plugs = [&] { return mutter->Outputs().count("Meta-2") == 1; };

	const std::string save = "wait\nclick \"save\"\nalert \"Yes\"\nwait\n";
	plugged.Plug();
	ASSERT_TRUE(watch.WaitUntil(plugs));
	RunResult run = session.Run("wait\nclick \"Clone Head\"\n" + save);
	ASSERT_EQ(run.status, 0) << run.errors;
	std::string clone = heads();
	plugged.Unplug();
	ASSERT_TRUE(watch.WaitUntil([&] { return !plugs(); }));
	run = session.Run("wait\nclick \"Switch Head\"\n" + save);
	ASSERT_EQ(run.status, 0) << run.errors;
	std::string switched = heads();
	ASSERT_NE(clone, switched);
	std::string settings = session.Path("settings");
	SaveAlsoForTheNextSerial(settings + "/screens.json", "Meta-2");

	environment.emplace_back("SIM_SETTINGS", settings);
	environment.emplace_back("DISPLAY", "");
	testsupport::ReadWatch reads(settings, "screens.json");
	xwindow::Child follower(testsupport::AutostartCommand(), environment,
		session.Path("follower.log"));
	ASSERT_TRUE(reads.WaitForMore(0));
	plugged.Plug();
	EXPECT_TRUE(watch.WaitUntil([&] { return plugs() && heads() == clone; }))
		<< "the layout saved for the set with the monitor plugged: " << heads();
	plugged.Unplug();
	EXPECT_TRUE(watch.WaitUntil([&] { return !plugs() && heads() == switched; }))
		<< "the layout saved for the set left: " << heads();
	// Another monitor on the same connector makes a set with nothing saved.
	int before = reads.Reads();
	plugged.Plug();
	ASSERT_TRUE(reads.WaitForMore(before)) << "the follower did not look at the monitors";
	ASSERT_TRUE(watch.WaitUntil(plugs));
	EXPECT_NE(heads(), clone) << "the layout saved for another monitor on that connector";

	mutter.reset();
	EXPECT_EQ(follower.Wait(10), 0);
	// The clone saved for three monitors places two; mutter takes the third only beside them.
	EXPECT_EQ(testsupport::ReadFile(session.Path("follower.log")), "mutter: the compositor "
		"would not keep every other head where it was: Meta-2 moved to 1024,0\n");
}
