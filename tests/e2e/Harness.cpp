#include "Harness.h"

#include "support/FolderWatch.h"
#include "support/ProgramFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

using testsupport::ChildEnvironment;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Waits for the child; a watchdog kills it when the deadline passes. Returns its exit
// status, or -1 when it was killed.
int
WaitWithWatchdog(pid_t child, int timeoutSeconds)
{
	std::mutex lock;
	std::condition_variable ended;
	bool done = false;
	bool killed = false;
	std::thread watchdog([&] {
		std::unique_lock<std::mutex> guard(lock);
		// wait_for returns the predicate's value, so false means the deadline passed with done
		// still unset; a spurious wakeup kills nothing.
		if (!ended.wait_for(guard, std::chrono::seconds(timeoutSeconds), [&] { return done; })) {
			killed = true;
			kill(child, SIGKILL);
		}
	});
	int status = 0;
	// This wait has no limit of its own: on a hang it returns only because the watchdog kills the
	// child.
	waitpid(child, &status, 0);
	{
		// Setting done under the lock keeps the watchdog from missing it between testing the
		// predicate and going to sleep.
		std::lock_guard<std::mutex> guard(lock);
		done = true;
	}
	ended.notify_all();
	// The join must come before killed is read without the lock, and before the locals the thread
	// refers to go away.
	watchdog.join();
	// WEXITSTATUS has a meaning only after a normal exit, so death by any signal gives -1 too.
	if (killed || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}

}	// namespace


std::vector<json>
RunResult::Ops(const std::string& op) const
{
	std::vector<json> result;
	for (const json& record : trace) {
		if (record.value("op", "") == op)
			result.push_back(record);
	}
	return result;
}


Session::Session()
{
	std::string pattern = (std::filesystem::temp_directory_path() / "bivisor-e2e-XXXXXX").string();
	// mkdtemp replaces the X's in place, so pattern then holds the real folder name.
	if (mkdtemp(pattern.data()) == nullptr)
		throw std::runtime_error("cannot make a temporary folder");
	fFolder = pattern;
	std::filesystem::create_directory(Path("settings"));
}


Session::~Session()
{
	// With an error code remove_all reports a failure instead of throwing it out of the
	// destructor.
	std::error_code ignored;
	std::filesystem::remove_all(fFolder, ignored);
}


void
Session::UseProfile(const json& profile)
{
	std::string path = Path("profile.json");
	WriteFile(path, profile.dump(2));
	fCard = path;
}


void
Session::SetEnv(const std::string& name, const std::string& value)
{
	fEnv.emplace_back(name, value);
}


RunResult
Session::Run(const std::string& script, int timeoutSeconds)
{
	return Finish(Start(script), timeoutSeconds);
}


Running
Session::Start(const std::string& script)
{
	Running running;
	// Counted up before use, so the first run is 1 and its script is script1.sim.
	running.run = ++fRuns;
	std::string number = std::to_string(running.run);
	std::string scriptPath = Path("script" + number + ".sim");
	std::string errorPath = Path("stderr" + number + ".txt");
	WriteFile(scriptPath, script);

	std::vector<std::pair<std::string, std::string>> variables = {
		{"SIM_DISPLAY", "headless"}, {"SIM_SCRIPT", scriptPath},
		{"SIM_TRACE", TracePath(running)}, {"SIM_SETTINGS", Path("settings")}};
	if (!fCard.empty())
		variables.emplace_back("SIM_CARD", fCard);
	// A variable given with SetEnv replaces the session's own choice of it.
	for (const auto& variable : fEnv) {
		// This also drops an earlier SetEnv of the same name, so the last call wins.
		std::erase_if(variables, [&](const auto& own) { return own.first == variable.first; });
		variables.push_back(variable);
	}
	std::vector<std::string> environment = ChildEnvironment(variables);
	// The pointers lead into the strings of environment, which must stay unchanged until the
	// spawn.
	std::vector<char*> envp;
	for (std::string& entry : environment)
		envp.push_back(entry.data());
	envp.push_back(nullptr);

	// The program runs in the session's folder, so pictures beside it would be found first.
	// The child changes its folder itself, which leaves ours alone for the other threads.
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(),
		O_WRONLY | O_CREAT | O_TRUNC, 0644);
	// Reading stdin gives end of file at once instead of waiting on the test's terminal.
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_addchdir_np(&actions, fFolder.c_str());
	// Each program leads a process group of its own, which a test may signal as a terminal
	// or `timeout` would.
	posix_spawnattr_t attributes;
	posix_spawnattr_init(&attributes);
	posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
	// Group 0 means the child's own pid becomes its group id.
	posix_spawnattr_setpgroup(&attributes, 0);
	std::string binary = BIVISOR_SETUP_BINARY;
	char* argv[] = {binary.data(), nullptr};
	int spawned = posix_spawn(&running.pid, binary.c_str(), &actions, &attributes, argv,
		envp.data());
	posix_spawnattr_destroy(&attributes);
	posix_spawn_file_actions_destroy(&actions);
	// posix_spawn returns the error number itself; the check comes after both destroy calls so
	// that a throw leaks neither object.
	if (spawned != 0)
		throw std::runtime_error("cannot start " + binary);
	return running;
}


std::string
Session::TracePath(const Running& running) const
{
	return Path("trace" + std::to_string(running.run) + ".jsonl");
}


bool
Session::StartUntilSet(const std::string& script, Running* running)
{
	testsupport::FolderWatch folder(fFolder);
	*running = Start(script);
	std::string trace = TracePath(*running);
	return folder.WaitUntil([&] {
		return testsupport::ReadFile(trace).find("\"set_mode\"") != std::string::npos;
	});
}


// A run whose trace the test sent elsewhere (SetEnv) has an empty trace here.
RunResult
Session::Finish(const Running& running, int timeoutSeconds)
{
	std::string number = std::to_string(running.run);
	RunResult result;
	// The files are read only after the child has ended, when nothing more is added to them.
	result.status = WaitWithWatchdog(running.pid, timeoutSeconds);
	result.errors = ReadFile(Path("stderr" + number + ".txt"));
	std::istringstream lines(ReadFile(TracePath(running)));
	for (std::string line; std::getline(lines, line);) {
		if (line.empty())
			continue;
		// A program killed while it wrote a record leaves that last line cut short.
		json record = json::parse(line, nullptr, result.status != -1);
		// Parsing discards a bad line only when the status is -1; after a normal exit a malformed
		// record throws.
		if (!record.is_discarded())
			result.trace.push_back(std::move(record));
	}
	return result;
}


std::string
Session::StoredSettings() const
{
	return ReadFile(Path("settings/workspaces.json"));
}


json
Session::Dump(const std::string& name) const
{
	return json::parse(ReadFile(Path(name)));
}


std::string
ProgramErrors(const std::string& errors)
{
	size_t report = errors.find("-----------------------------------------------------\n"
		"Suppressions used:");
	// Without a report find gives npos, and substr then returns the whole text.
	return errors.substr(0, report);
}


const json*
FindWindow(const json& dump, const std::string& title)
{
	for (const json& window : dump.at("windows")) {
		if (window.value("title", "") == title)
			return &window;
	}
	return nullptr;
}


const json*
FindView(const json& views, const std::string& name)
{
	for (const json& view : views) {
		// The search is depth first: a view is tested before its children, and the first match
		// wins.
		if (view.value("name", "") == name)
			return &view;
		if (const json* found = FindView(view.at("children"), name))
			return found;
	}
	return nullptr;
}


std::vector<std::string>
MenuLabels(const json& window)
{
	std::vector<std::string> labels;
	for (const json& menu : window.at("menus"))
		labels.push_back(menu.at("label"));
	return labels;
}


std::vector<std::string>
ItemLabels(const json& menu)
{
	std::vector<std::string> labels;
	for (const json& item : menu.at("items"))
		labels.push_back(item.value("separator", false) ? "-" : item.value("label", ""));
	return labels;
}


std::vector<json>
TvItems(const json& window)
{
	std::vector<json> items;
	for (const json& menu : window.at("menus")) {
		for (const json& item : menu.at("items")) {
			if (item.value("label", "").find(" TV (") != std::string::npos)
				items.push_back(item);
		}
	}
	return items;
}

}	// namespace e2e
