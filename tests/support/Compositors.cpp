#include "Compositors.h"

#include "FolderWatch.h"
#include "ProgramFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace testsupport {

namespace {

constexpr int kStopTimeoutSeconds = 5;

std::string
MakeFolder(const char* name)
{
	std::string pattern = (std::filesystem::temp_directory_path()
		/ (std::string("bivisor-") + name + "-XXXXXX")).string();
	// mkdtemp writes the real name over the X's in place, so the pattern is the folder's path from
	// here on.
	if (mkdtemp(pattern.data()) == nullptr)
		return "";
	return pattern;
}


// The first entry of the folder whose name the test accepts; "" when there is none.
std::string
FindEntry(const std::string& folder, bool (*accept)(const std::string& name))
{
	// With the error code, a folder that cannot be opened gives an empty iteration instead of an
	// exception.
	std::error_code code;
	for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
		std::string name = entry.path().filename().string();
		if (accept(name))
			return name;
	}
	return "";
}


// The dot rule passes over the lock file: "wayland-1" is taken, "wayland-1.lock" is not.
bool
IsWaylandSocket(const std::string& name)
{
	return name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos;
}


bool
IsSwayIpcSocket(const std::string& name)
{
	return name.rfind("sway-ipc.", 0) == 0 && name.size() > 5
		&& name.compare(name.size() - 5, 5, ".sock") == 0;
}


std::string
LogTail(const std::string& path)
{
	std::string log = ReadFile(path);
	return log.size() > 1500 ? log.substr(log.size() - 1500) : log;
}


// The PID is passed apart from the child because the compositor may be a descendant of the process
// that was started, as mutter is.
void
Stop(pid_t pid, xwindow::Child* process)
{
	if (process == nullptr)
		return;
	kill(pid, SIGTERM);
	process->Wait(kStopTimeoutSeconds);
}

}	// namespace


std::unique_ptr<SwayServer>
SwayServer::Start(int outputs, std::string* why)
{
	passwd* nobody = getpwnam("nobody");
	group* nogroup = getgrnam("nogroup");
	std::unique_ptr<SwayServer> server(new SwayServer);
	server->fFolder = MakeFolder("sway");
	// sway runs as nobody and must create its sockets here, while mkdtemp gives a folder only its
	// owner can enter. The null checks come first because chown reads both entries.
	if (nobody == nullptr || nogroup == nullptr || server->fFolder.empty()
		|| chown(server->fFolder.c_str(), nobody->pw_uid, nogroup->gr_gid) != 0) {
		*why = "cannot make a runtime folder for sway owned by nobody (the tests need root)";
		return nullptr;
	}
	std::string config = server->fFolder + "/config";
	WriteFile(config, "xwayland disable\n");
	std::string log = server->fFolder + "/sway.log";
	// The watch exists before sway starts, so that sockets made early do not slip by.
	FolderWatch watch(server->fFolder);
	// setpriv replaces itself with sway, so the child's PID is sway's own and can be signalled
	// directly. The headless backend and the pixman renderer need no GPU, and no input device is
	// required.
	server->fProcess = std::make_unique<xwindow::Child>(std::vector<std::string>{"setpriv",
			"--reuid=nobody", "--regid=nogroup", "--clear-groups", "sway", "-c", config},
		xwindow::Environment{{"XDG_RUNTIME_DIR", server->fFolder},
			{"WLR_BACKENDS", "headless"}, {"WLR_HEADLESS_OUTPUTS", std::to_string(outputs)},
			{"WLR_LIBINPUT_NO_DEVICES", "1"}, {"WLR_RENDERER", "pixman"}},
		log);
	bool ready = watch.WaitUntil([&] {
		server->fSocket = FindEntry(server->fFolder, IsWaylandSocket);
		server->fIpcSocket = FindEntry(server->fFolder, IsSwayIpcSocket);
		return !server->fSocket.empty() && !server->fIpcSocket.empty();
	});
	if (!ready) {
		*why = "sway on the headless backend did not start: " + LogTail(log);
		return nullptr;
	}
	// swaymsg takes a path, while WAYLAND_DISPLAY is looked up in XDG_RUNTIME_DIR, so the other
	// socket stays a bare name.
	server->fIpcSocket = server->fFolder + "/" + server->fIpcSocket;
	return server;
}


SwayServer::~SwayServer()
{
	if (fProcess != nullptr)
		Stop(fProcess->Pid(), fProcess.get());
	fProcess.reset();
	std::error_code ignored;
	std::filesystem::remove_all(fFolder, ignored);
}


// Nothing here creates the bus socket named, so clients find no session bus rather than the one of
// whoever runs the tests.
xwindow::Environment
SwayServer::ClientEnvironment() const
{
	return {{"XDG_RUNTIME_DIR", fFolder}, {"WAYLAND_DISPLAY", fSocket},
		{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + fFolder + "/no-bus"}};
}


std::string
SwayServer::Swaymsg(const std::vector<std::string>& arguments, int* status) const
{
	std::vector<std::string> argv = {"swaymsg", "-s", fIpcSocket};
	argv.insert(argv.end(), arguments.begin(), arguments.end());
	xwindow::ToolResult result = xwindow::RunTool(argv, {});
	if (status != nullptr)
		*status = result.status;
	return result.status == 0 ? result.output : "";
}


// Output that does not parse, such as the "" of a failed swaymsg, gives an empty map instead of an
// exception. The size is the mode's, the position the layout's: a second 800x600 output beside the
// first reads "800x600+800+0".
OutputPlaces
SwayServer::Outputs() const
{
	OutputPlaces places;
	nlohmann::json outputs = nlohmann::json::parse(Swaymsg({"-r", "-t", "get_outputs"}),
		nullptr, false);
	if (!outputs.is_array())
		return places;
	for (const nlohmann::json& output : outputs) {
		std::string place = "off";
		if (output.value("active", false)) {
			const nlohmann::json& rect = output.at("rect");
			const nlohmann::json& mode = output.at("current_mode");
			place = std::to_string(mode.at("width").get<int>()) + "x"
				+ std::to_string(mode.at("height").get<int>()) + "+"
				+ std::to_string(rect.at("x").get<int>()) + "+"
				+ std::to_string(rect.at("y").get<int>());
		}
		places[output.at("name").get<std::string>()] = place;
	}
	return places;
}


pid_t
SwayServer::Pid() const
{
	return fProcess->Pid();
}


void
SwayServer::Arrange(const std::string& size) const
{
	// atoi stops at the "x", so "800x600" gives 800 and two outputs land at 0 and 800. Scale 1 and
	// no rotation keep the width in the layout equal to the mode's, so they touch without overlap.
	int width = std::atoi(size.c_str());
	int x = 0;
	std::string command;
	for (const auto& [name, place] : Outputs()) {
		command += (command.empty() ? "" : ", ") + std::string("output ") + name + " enable mode "
			+ size + " position " + std::to_string(x) + " 0 transform normal scale 1";
		x += width;
	}
	Swaymsg({command});
}


std::unique_ptr<MutterServer>
MutterServer::Start(const std::vector<std::string>& monitors, std::string* why)
{
	std::unique_ptr<MutterServer> server(new MutterServer);
	server->fFolder = MakeFolder("mutter");
	if (server->fFolder.empty()) {
		*why = "cannot make a runtime folder for mutter";
		return nullptr;
	}
	// The shell becomes mutter, so the PID it writes is mutter's; the files are moved into
	// place whole, so that the watch never reads half of one.
	std::string command = "cd '" + server->fFolder + "' && "
		"printf '%s\\n' \"$DBUS_SESSION_BUS_ADDRESS\" > bus.tmp && mv bus.tmp bus && "
		"printf '%s\\n' $$ > pid.tmp && mv pid.tmp pid && "
		"exec mutter --headless --wayland --no-x11";
	// The text goes through the shell unquoted, so a monitor must be one plain word.
	for (const std::string& monitor : monitors)
		command += " --virtual-monitor " + monitor;
	std::string log = server->fFolder + "/mutter.log";
	FolderWatch watch(server->fFolder);
	// The private bus keeps mutter's name off the user's session, and the memory backend keeps the
	// user's stored settings out of the run.
	server->fProcess = std::make_unique<xwindow::Child>(std::vector<std::string>{
			"dbus-run-session", "--", "sh", "-c", command},
		xwindow::Environment{{"XDG_RUNTIME_DIR", server->fFolder}, {"GIO_USE_VFS", "local"},
			{"GSETTINGS_BACKEND", "memory"}},
		log);
	// Until both files are in place the missing one reads as an empty address or PID 0, and the
	// wait goes on.
	bool started = watch.WaitUntil([&] {
		std::string bus = ReadFile(server->fFolder + "/bus");
		std::string pid = ReadFile(server->fFolder + "/pid");
		server->fBus = bus.substr(0, bus.find('\n'));
		server->fMutter = std::atoi(pid.c_str());
		return !server->fBus.empty() && server->fMutter > 0;
	});
	// The bus is up before mutter has claimed its name on it, so the two files alone do not show
	// that it can answer.
	xwindow::ToolResult answered = started ? xwindow::RunTool({"gdbus", "wait", "--session",
			"--timeout", "30", "org.gnome.Mutter.DisplayConfig"},
		{{"DBUS_SESSION_BUS_ADDRESS", server->fBus}}, 40) : xwindow::ToolResult{};
	if (answered.status != 0) {
		*why = "mutter did not start headless: " + LogTail(log);
		return nullptr;
	}
	return server;
}


MutterServer::~MutterServer()
{
	// dbus-run-session ends by itself once its command has, so mutter gets the signal when its PID
	// is known, the wrapper otherwise.
	if (fProcess != nullptr)
		Stop(fMutter > 0 ? fMutter : fProcess->Pid(), fProcess.get());
	fProcess.reset();
	std::error_code ignored;
	std::filesystem::remove_all(fFolder, ignored);
}


xwindow::Environment
MutterServer::ClientEnvironment() const
{
	return {{"XDG_RUNTIME_DIR", fFolder}, {"WAYLAND_DISPLAY", "wayland-0"},
		{"DBUS_SESSION_BUS_ADDRESS", fBus}};
}


std::string
MutterServer::CurrentState() const
{
	xwindow::ToolResult result = xwindow::RunTool({"busctl", "--user", "--json=short", "call",
			"org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
			"org.gnome.Mutter.DisplayConfig", "GetCurrentState"},
		{{"DBUS_SESSION_BUS_ADDRESS", fBus}});
	return result.status == 0 ? result.output : "";
}


// A monitor is on when a logical monitor shows it; its size is its current mode's.
OutputPlaces
MutterServer::Outputs() const
{
	OutputPlaces places;
	nlohmann::json state = nlohmann::json::parse(CurrentState(), nullptr, false);
	if (!state.is_object())
		return places;
	// GetCurrentState returns a serial, the monitors, then the logical monitors. Sizes are found
	// only in the second and positions only in the third, hence the two passes.
	const nlohmann::json& data = state.at("data");
	std::map<std::string, std::string> sizes;
	for (const nlohmann::json& monitor : data.at(1)) {
		std::string connector = monitor.at(0).at(0).get<std::string>();
		places[connector] = "off";
		for (const nlohmann::json& mode : monitor.at(1)) {
			// A property is a variant, written as an object with its value under "data"; a mode
			// without "is-current" counts as not current.
			if (mode.at(6).value("is-current", nlohmann::json{{"data", false}})
					.value("data", false))
				sizes[connector] = std::to_string(mode.at(1).get<int>()) + "x"
					+ std::to_string(mode.at(2).get<int>());
		}
	}
	for (const nlohmann::json& logical : data.at(2)) {
		for (const nlohmann::json& monitor : logical.at(5)) {
			std::string connector = monitor.at(0).get<std::string>();
			places[connector] = sizes[connector] + "+"
				+ std::to_string(logical.at(0).get<int>()) + "+"
				+ std::to_string(logical.at(1).get<int>());
		}
	}
	return places;
}

// KWin's binary carries a file capability that a container's bounding set may lack, which
// makes its exec fail; a copy carries none. KWin takes its own platform plugin only when
// its file is called kwin_wayland.
std::unique_ptr<KwinServer>
KwinServer::Start(int outputs, int width, int height, std::string* why)
{
	std::unique_ptr<KwinServer> server(new KwinServer);
	server->fFolder = MakeFolder("kwin");
	std::string binary = xwindow::RunTool({"sh", "-c", "command -v kwin_wayland"}, {}).output;
	binary = binary.substr(0, binary.find('\n'));
	std::error_code code;
	if (server->fFolder.empty() || binary.empty() || !std::filesystem::copy_file(binary,
			server->fFolder + "/kwin_wayland", code)) {
		*why = "cannot copy kwin_wayland into a runtime folder of its own";
		return nullptr;
	}
	std::string command = "cd '" + server->fFolder + "' && "
		"printf '%s\\n' $$ > pid.tmp && mv pid.tmp pid && "
		"exec ./kwin_wayland --virtual --socket wayland-kwin --output-count "
		+ std::to_string(outputs) + " --width " + std::to_string(width) + " --height "
		+ std::to_string(height);
	std::string log = server->fFolder + "/kwin.log";
	FolderWatch watch(server->fFolder);
	server->fProcess = std::make_unique<xwindow::Child>(std::vector<std::string>{
			"dbus-run-session", "--", "sh", "-c", command},
		xwindow::Environment{{"XDG_RUNTIME_DIR", server->fFolder}, {"HOME", server->fFolder},
			{"XDG_CONFIG_HOME", server->fFolder + "/config"},
			{"XDG_DATA_HOME", server->fFolder + "/data"}},
		log);
	bool started = watch.WaitUntil([&] {
		server->fKwin = std::atoi(ReadFile(server->fFolder + "/pid").c_str());
		return server->fKwin > 0 && std::filesystem::exists(server->fFolder + "/wayland-kwin");
	});
	if (!started || server->Layout().size() != size_t(outputs)) {
		*why = "KWin did not start on its virtual backend: " + LogTail(log);
		return nullptr;
	}
	return server;
}


KwinServer::~KwinServer()
{
	if (fProcess != nullptr)
		Stop(fKwin > 0 ? fKwin : fProcess->Pid(), fProcess.get());
	fProcess.reset();
	std::error_code ignored;
	std::filesystem::remove_all(fFolder, ignored);
}


xwindow::Environment
KwinServer::ClientEnvironment() const
{
	return {{"XDG_RUNTIME_DIR", fFolder}, {"WAYLAND_DISPLAY", "wayland-kwin"},
		{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + fFolder + "/no-bus"}};
}


// kscreen-doctor runs its backend in its own process rather than through a launcher on the
// session bus, and keeps what it writes in the folder.
std::string
KwinServer::KscreenDoctor(const std::vector<std::string>& arguments, int* status) const
{
	std::vector<std::string> argv = {"kscreen-doctor"};
	argv.insert(argv.end(), arguments.begin(), arguments.end());
	xwindow::Environment environment = ClientEnvironment();
	environment.insert(environment.end(), {{"QT_QPA_PLATFORM", "wayland"},
		{"KSCREEN_BACKEND_INPROCESS", "1"}, {"QT_LOGGING_RULES", "*=false"},
		{"HOME", fFolder}, {"XDG_CONFIG_HOME", fFolder + "/config"},
		{"XDG_DATA_HOME", fFolder + "/data"}});
	xwindow::ToolResult result = xwindow::RunTool(argv, environment);
	if (status != nullptr)
		*status = result.status;
	return result.status == 0 ? result.output : "";
}


nlohmann::json
KwinServer::Layout() const
{
	nlohmann::json config = nlohmann::json::parse(KscreenDoctor({"-j"}), nullptr, false);
	if (!config.is_object() || !config.contains("outputs"))
		return nlohmann::json::array();
	return config.at("outputs");
}


// The size of an output is its current mode's.
OutputPlaces
KwinServer::Outputs() const
{
	OutputPlaces places;
	for (const nlohmann::json& output : Layout()) {
		std::string place = "off";
		for (const nlohmann::json& mode : output.at("modes")) {
			if (output.at("enabled").get<bool>() && mode.at("id") == output.at("currentModeId"))
				place = std::to_string(mode.at("size").at("width").get<int>()) + "x"
					+ std::to_string(mode.at("size").at("height").get<int>()) + "+"
					+ std::to_string(output.at("pos").at("x").get<int>()) + "+"
					+ std::to_string(output.at("pos").at("y").get<int>());
		}
		places[output.at("name").get<std::string>()] = place;
	}
	return places;
}


// The kernel lists the main thread's children separated by spaces and atoi takes the first. An
// empty or missing list gives 0, returned as -1 because kill treats 0 as the caller's own group.
pid_t
GuardOf(pid_t program)
{
	std::string task = std::to_string(program);
	std::string children = ReadFile("/proc/" + task + "/task/" + task + "/children");
	pid_t guard = std::atoi(children.c_str());
	return guard > 0 ? guard : -1;
}


// waitpid serves only our own children, and the guard is the program's; a pidfd turns readable
// when its process ends. ESRCH means it has already gone; another failure to open one proves
// nothing and counts as not ended.
bool
WaitForEnd(pid_t pid, int timeoutMs)
{
	int pidFd = int(syscall(SYS_pidfd_open, pid, 0));
	if (pidFd < 0)
		return errno == ESRCH;
	pollfd ended = {pidFd, POLLIN, 0};
	bool gone = poll(&ended, 1, timeoutMs) > 0;
	close(pidFd);
	return gone;
}



void
ExpectGuardRestoresAfterKill(e2e::Session& session, const std::string& script,
	const std::function<OutputPlaces()>& outputs)
{
	OutputPlaces before = outputs();
	e2e::Running running;
	ASSERT_TRUE(session.StartUntilSet(script, &running));
	ASSERT_NE(outputs(), before) << "the tried mode is not on the screen";
	pid_t guard = GuardOf(running.pid);
	ASSERT_GT(guard, 0);

	kill(running.pid, SIGKILL);
	auto killed = std::chrono::steady_clock::now();
	EXPECT_TRUE(WaitForEnd(guard, 5000));
	auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
		std::chrono::steady_clock::now() - killed);
	EXPECT_EQ(outputs(), before);
	std::printf("the guard had put back the outputs %lld ms after kill -9\n",
		static_cast<long long>(took.count()));
	session.Finish(running);
}

void
ExpectTheWayBackWaitsForAStoppedCompositor(e2e::Session& session, const std::string& script,
	pid_t compositor, const std::function<OutputPlaces()>& outputs)
{
	OutputPlaces before = outputs();
	FolderWatch folder(session.Folder());
	e2e::Running running;
	EXPECT_TRUE(session.StartUntilSet(script, &running));
	const std::string errors = session.Path("stderr" + std::to_string(running.run) + ".txt");
	kill(compositor, SIGSTOP);
	bool told = folder.WaitUntil([&] {
		return ReadFile(errors).find("goes back once it answers") != std::string::npos;
	}, 30);
	kill(compositor, SIGCONT);
	auto resumed = std::chrono::steady_clock::now();
	ASSERT_TRUE(told) << "the program did not say that the compositor did not answer";
	e2e::RunResult run = session.Finish(running);
	auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
		std::chrono::steady_clock::now() - resumed);
	EXPECT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(outputs(), before);
	EXPECT_NE(run.errors.find("answered again"), std::string::npos) << run.errors;
	EXPECT_EQ(run.errors.find("refused"), std::string::npos) << run.errors;
	EXPECT_EQ(run.Ops("set_mode").size(), 2u);
	for (const nlohmann::json& frame : run.Ops("frame")) {
		const std::string window = frame.value("window", "");
		EXPECT_TRUE(window != "Settings Not Restored" && window != "Mode Refused") << window;
	}
	std::printf("the program ended with the outputs back %lld ms after the compositor went "
		"on\n", static_cast<long long>(took.count()));
}


void
ExpectAKilledCompositorEndsTheProgram(e2e::Session& session, const std::string& script,
	pid_t compositor, const std::vector<std::string>& lines)
{
	e2e::Running running;
	EXPECT_TRUE(session.StartUntilSet(script, &running));
	kill(compositor, SIGKILL);
	e2e::RunResult run = session.Finish(running);
	EXPECT_EQ(run.status, 4);
	std::string errors = e2e::ProgramErrors(run.errors);
	size_t last = errors.rfind('\n', errors.size() - 2);
	std::string ending = errors.substr(last == std::string::npos ? 0 : last + 1);
	EXPECT_NE(std::find(lines.begin(), lines.end(), ending), lines.end()) << errors;
	EXPECT_EQ(errors.find("refused"), std::string::npos) << errors;
	EXPECT_EQ(errors.find("not set"), std::string::npos) << errors;
}

}	// namespace testsupport
