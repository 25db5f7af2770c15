// The trace's lines: t_us and op first, whole lines from many threads, one exit record.
#include "support/Trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

using namespace BPrivate;
using nlohmann::json;

namespace {

std::vector<std::string>
Lines(const std::string& path)
{
	std::vector<std::string> lines;
	std::ifstream in(path);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}


std::string
TemporaryPath()
{
	// The process id keeps test processes running at the same time from sharing a file.
	return (std::filesystem::temp_directory_path()
		/ ("bivisor-trace-" + std::to_string(getpid()) + ".jsonl")).string();
}

}	// namespace


TEST(Trace, LinesLeadWithTimeAndOp)
{
	EXPECT_EQ(TraceLine(7, "is_valid", {{"result", true}}),
		"{\"t_us\": 7, \"op\": \"is_valid\", \"result\": true}");
	EXPECT_EQ(TraceLine(1, "exit", json::object()), "{\"t_us\": 1, \"op\": \"exit\"}");
	EXPECT_EQ(RectJson(BRect(200, 200, 654, 340)), json({200, 200, 654, 340}));
	// 0.5 is exact in both float and double, so comparing for equality is sound.
	EXPECT_EQ(RectJson(BRect(0.5f, 0, 1, 2))[0], 0.5);
}


TEST(Trace, WritesWholeLinesFromManyThreadsAndOneExit)
{
	std::string path = TemporaryPath();
	{
		// The inner block destroys the trace before the file is read back.
		Trace trace;
		std::string error;
		ASSERT_EQ(trace.Open(path, &error), B_OK) << error;
		std::vector<std::thread> writers;
		for (int writer = 0; writer < 4; writer++) {
			// The writer's number is captured by value because the loop goes on changing it while
			// the threads run.
			writers.emplace_back([&trace, writer] {
				for (int i = 0; i < 200; i++)
					trace.Write("frame", {{"window", std::string(50, char('a' + writer))}});
			});
		}
		for (std::thread& writer : writers)
			writer.join();
		trace.WriteExit(3);
		// Must write nothing: the first exit record stands, as the status of 3 in the last line
		// shows.
		trace.WriteExit(0);
	}
	std::vector<std::string> lines = Lines(path);
	// Four writers with 200 records each, plus one exit record.
	ASSERT_EQ(lines.size(), 801u);
	bigtime_t last = 0;
	for (const std::string& line : lines) {
		json record = json::parse(line);
		// Times may be equal but never go back, so a record's time and its place in the file must
		// be settled together, even between threads.
		EXPECT_GE(record["t_us"].get<bigtime_t>(), last);
		last = record["t_us"];
	}
	EXPECT_EQ(json::parse(lines.back()), json({{"t_us", last}, {"op", "exit"}, {"status", 3}}));
	std::filesystem::remove(path);
}


TEST(Trace, UnopenedTraceDropsRecordsAndUnwritableOneSaysWhy)
{
	Trace trace;
	// Nothing has been opened yet, so this call must simply return.
	trace.Write("is_valid", {{"result", true}});
	std::string error;
	EXPECT_EQ(trace.Open("/nonexistent-folder/trace.jsonl", &error), B_ERROR);
	EXPECT_EQ(error, "cannot write /nonexistent-folder/trace.jsonl: No such file or directory");
}
