// The stored defaults under crashes: the program, or the store alone, is killed at random
// points while it saves, and the settings file left behind must always be a whole file that
// holds the old default or the new one. A killed save may leave its temporary file, but the
// next save removes it, so they never pile up.
#include "Harness.h"

#include "support/ModeJson.h"
#include "server/StoredDefaults.h"
#include "support/Rounds.h"

#include <GraphicsDefs.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

using namespace e2e;

namespace {

constexpr int kWorkers = 10;
constexpr int kKillsPerWorker = testsupport::Rounds(100);
constexpr int kStoreKills = testsupport::Rounds(1000);
constexpr int kSaveRounds = 10;


// Saves 800x600 and 640x480 in turn, each confirmed in its alert.
std::string
AlternatingSaves()
{
	std::string script = "wait\n";
	for (int round = 0; round < kSaveRounds; round++) {
		for (const char* resolution : {"800x600", "640x480"}) {
			script += "pick \"Resolution\" " + Quote(resolution) + "\nwait\n"
				"click \"save\"\nalert \"Yes\"\nwait\n";
		}
	}
	return script;
}


// What is wrong with a stored settings file whose first workspace may hold only one of
// `modes`, and the others nothing; "" when nothing is.
std::string
Problem(const std::string& text, const std::vector<json>& modes)
{
	json stored = json::parse(text, nullptr, false);
	if (stored.is_discarded())
		return "not JSON: " + text;
	if (!stored.is_object() || stored.value("version", 0) != 1)
		return "not a version 1 settings object: " + text;
	const json& workspaces = stored.value("workspaces", json());
	if (!workspaces.is_array() || workspaces.size() != 4)
		return "not four workspaces: " + text;
	for (size_t i = 1; i < workspaces.size(); i++) {
		if (!workspaces[i].is_null())
			return "workspace " + std::to_string(i) + " has a default: " + text;
	}
	if (std::find(modes.begin(), modes.end(), workspaces[0]) == modes.end())
		return "workspace 0 holds neither saved mode: " + text;
	return "";
}


size_t
TemporaryFiles(const std::string& folder)
{
	size_t count = 0;
	for (const auto& entry : std::filesystem::directory_iterator(folder))
		count += entry.path().filename().string().find(".tmp-") != std::string::npos;
	return count;
}


// The two modes a run of AlternatingSaves stores, from a run that is left to finish.
std::vector<json>
SavedModes(bigtime_t* duration)
{
	Session session;
	auto start = std::chrono::steady_clock::now();
	RunResult run = session.Run(AlternatingSaves());
	*duration = std::chrono::duration_cast<std::chrono::microseconds>(
		std::chrono::steady_clock::now() - start).count();
	EXPECT_EQ(run.status, 0) << run.errors;
	std::vector<json> sets = run.Ops("set_mode");
	EXPECT_EQ(sets.size(), size_t(2 * kSaveRounds));
	if (sets.size() < 2)
		return {};
	return {sets[0].at("mode"), sets[1].at("mode")};
}


// One worker: kills its program after random delays up to `longest` microseconds, checks the
// file after each kill, and finally starts the program once more on what was left.
void
KillRepeatedly(int worker, bigtime_t longest, const std::vector<json>& modes,
	std::atomic<int>* kills, std::vector<std::string>* problems)
{
	Session session;
	std::mt19937 random(worker);
	std::uniform_int_distribution<bigtime_t> delay(0, longest);
	std::string script = AlternatingSaves();
	bool stored = false;
	for (int i = 0; i < kKillsPerWorker; i++) {
		Running running = session.Start(script);
		std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
		if (kill(running.pid, SIGKILL) == 0)
			(*kills)++;
		session.Finish(running);
		std::string text = session.StoredSettings();
		if (text.empty() && stored)
			problems->push_back("the stored file went away");
		stored = stored || !text.empty();
		if (!text.empty() && !Problem(text, modes).empty())
			problems->push_back(Problem(text, modes));
		// Only the save that was killed may have left one.
		if (TemporaryFiles(session.Path("settings")) > 1)
			problems->push_back(std::to_string(TemporaryFiles(session.Path("settings")))
				+ " temporary files after kill " + std::to_string(i));
	}

	RunResult next = session.Run("wait\ndump \"next.json\"\n");
	if (next.status != 0)
		problems->push_back("the start after the kills ended with " + next.errors);
	else if (stored && session.Dump("next.json").at("workspaces")[0].at("default")
			!= json::parse(session.StoredSettings()).at("workspaces")[0])
		problems->push_back("the next start does not begin in the stored default");
}


display_mode
StoreMode(uint16 width, uint16 height, uint32 clock)
{
	display_mode mode = {};
	mode.timing.pixel_clock = clock;
	mode.timing.h_display = width;
	mode.timing.h_total = width + 160;
	mode.timing.v_display = height;
	mode.timing.v_total = height + 45;
	mode.space = B_RGB32;
	mode.virtual_width = width;
	mode.virtual_height = height;
	return mode;
}


std::string
ReadText(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}


// Stores the two modes in turn, for ever, in a child of its own; only a kill ends it.
pid_t
StoreForever(const std::string& folder, const display_mode (&modes)[2])
{
	pid_t child = fork();
	if (child != 0)
		return child;
	BPrivate::StoredDefaults defaults;
	std::string warning;
	defaults.Load(folder, &warning);
	for (uint32 i = 0;; i++)
		defaults.Store(0, modes[i % 2]);
}

}	// namespace


TEST(Crash, KilledWhileSavingTheProgramLeavesTheOldOrTheNewDefault)
{
	bigtime_t duration = 0;
	std::vector<json> modes = SavedModes(&duration);
	ASSERT_EQ(modes.size(), 2u);
	ASSERT_NE(modes[0], modes[1]);

	std::atomic<int> kills = 0;
	std::vector<std::vector<std::string>> problems(kWorkers);
	std::vector<std::thread> workers;
	for (int worker = 0; worker < kWorkers; worker++)
		workers.emplace_back(KillRepeatedly, worker, duration, modes, &kills, &problems[worker]);
	for (std::thread& worker : workers)
		worker.join();

	for (const std::vector<std::string>& found : problems) {
		for (const std::string& problem : found)
			ADD_FAILURE() << problem;
	}
	// Nearly every program is killed before it ends on its own.
	EXPECT_GT(kills.load(), kWorkers * kKillsPerWorker / 2);
}


TEST(Crash, KilledWhileStoringTheStoreLeavesTheOldOrTheNewFile)
{
	Session session;
	const display_mode modes[2] = {StoreMode(800, 600, 40000), StoreMode(640, 480, 25175)};
	const std::vector<json> expected = {BPrivate::ModeToJson(modes[0]),
		BPrivate::ModeToJson(modes[1])};
	std::string folder = session.Path("settings");
	std::string path = folder + "/" + BPrivate::StoredDefaults::kFileName;
	std::mt19937 random(1);
	std::uniform_int_distribution<int> delay(0, 3000);
	for (int i = 0; i < kStoreKills; i++) {
		pid_t child = StoreForever(folder, modes);
		ASSERT_GT(child, 0);
		std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
		kill(child, SIGKILL);
		waitpid(child, nullptr, 0);
		std::string text = ReadText(path);
		ASSERT_TRUE(text.empty() || Problem(text, expected).empty())
			<< "after kill " << i << ": " << Problem(text, expected);
	}
	EXPECT_FALSE(ReadText(path).empty());

	BPrivate::StoredDefaults defaults;
	std::string warning;
	ASSERT_TRUE(defaults.Load(folder, &warning));
	EXPECT_EQ(warning, "");
	ASSERT_EQ(defaults.Store(0, modes[0]), B_OK);
	EXPECT_EQ(TemporaryFiles(folder), 0u) << "the next store left the killed ones' files";
}
