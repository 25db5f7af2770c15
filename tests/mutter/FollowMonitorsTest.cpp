// The autostart entry's command on mutter: at the start it puts the saved layout back, as at
// login; then it waits on mutter's MonitorsChanged, which a change by hand also sends, and
// ends with the session. Mutter adds no monitor here (that needs a virtual one through
// ScreenCast and PipeWire), so the case has a mutter of its own, which it stops.
#include "e2e/Harness.h"
#include "support/AutostartEntry.h"
#include "support/Compositors.h"
#include "support/ProgramFiles.h"
#include "support/XorgServer.h"

#include <systemd/sd-bus.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>

using namespace e2e;

namespace {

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
			while (fCount == seen) {
				auto left = std::chrono::duration_cast<std::chrono::microseconds>(
					deadline - std::chrono::steady_clock::now()).count();
				if (left <= 0 || sd_bus_process(fBus, nullptr) < 0)
					return false;
				if (fCount == seen && sd_bus_wait(fBus, left) < 0)
					return false;
			}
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

	std::string address;
	for (const auto& [name, value] : environment) {
		if (name == "DBUS_SESSION_BUS_ADDRESS")
			address = value;
	}
	MonitorsChangedWatch watch(address);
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
