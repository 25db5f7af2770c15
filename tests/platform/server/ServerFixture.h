// A display server over the built-in card with a headless presenter, and windows whose
// client only records what the server posts to it.
#ifndef BIVISOR_TESTS_SERVER_FIXTURE_H
#define BIVISOR_TESTS_SERVER_FIXTURE_H

#include "support/Trace.h"
#include "card/SimulatedCard.h"
#include "present/HeadlessPresenter.h"
#include "server/Desktop.h"
#include "server/StoredDefaults.h"

#include <Message.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

namespace servertest {

using namespace BPrivate;

// Records the server's messages in the order they were posted.
class RecordingClient : public WindowClient {
public:
	// Takes ownership of the message: a copy goes into the list and the original is deleted.
	void PostFromServer(BMessage* message) override
	{
		// Notified under the lock: a waiting test may destroy the client as soon as it wakes.
		std::lock_guard<std::mutex> lock(fLock);
		fMessages.push_back(*message);
		delete message;
		fPosted.notify_all();
	}

	// Waits (with a watchdog) until at least `count` messages have come.
	std::vector<BMessage> WaitFor(size_t count)
	{
		std::unique_lock<std::mutex> lock(fLock);
		// The result of the wait is ignored, so after ten seconds the caller gets whatever has
		// come, perhaps fewer than `count` messages. Check the size before indexing into the list.
		fPosted.wait_for(lock, std::chrono::seconds(10),
			[&] { return fMessages.size() >= count; });
		return fMessages;
	}

	std::vector<BMessage> Messages()
	{
		std::lock_guard<std::mutex> lock(fLock);
		return fMessages;
	}

	std::vector<uint32> Codes()
	{
		std::vector<uint32> codes;
		// Messages() hands back a copy, so the lock is already free while the codes are gathered
		// and the server can go on posting.
		for (const BMessage& message : Messages())
			codes.push_back(message.what);
		return codes;
	}

private:
	std::mutex fLock;
	std::condition_variable fPosted;
	std::vector<BMessage> fMessages;
};


inline std::string
TemporaryFolder()
{
	// mkdtemp() overwrites the six X characters in place, so after the call the pattern holds the
	// name of the folder that was made.
	std::string pattern = (std::filesystem::temp_directory_path() / "bivisor-server-XXXXXX")
		.string();
	if (mkdtemp(pattern.data()) == nullptr)
		throw std::runtime_error("cannot make a temporary folder");
	return pattern;
}


inline CardProfile
BuiltInCard(const std::string& name = "dualhead-tv")
{
	CardProfile profile;
	if (!GetBuiltInProfile(name, &profile))
		throw std::runtime_error("no built-in profile " + name);
	return profile;
}


inline WindowState
Window(const std::string& title, BRect frame, const std::string& kind = "window")
{
	WindowState state;
	state.title = title;
	state.kind = kind;
	state.visible = true;
	state.frame = frame;
	return state;
}


class ServerTest : public ::testing::Test {
protected:
	// A derived fixture passes its own profile here to run the same setup over a different card.
	ServerTest(CardProfile profile = BuiltInCard()) : fCard(std::move(profile)) {}

	void SetUp() override
	{
		fFolder = TemporaryFolder();
		std::string warning;
		ASSERT_TRUE(fDefaults.Load(fFolder, &warning)) << warning;
		std::string error;
		ASSERT_EQ(fTrace.Open(fFolder + "/trace.jsonl", &error), B_OK) << error;
		// Built last, once the defaults are loaded and the trace is open.
		fDesktop = std::make_unique<Desktop>(fCard, fDefaults, fTrace, fPresenter,
			[this] { fQuits++; });
	}

	void TearDown() override
	{
		// The desktop must go before the folder that holds its trace is removed.
		fDesktop.reset();
		// With an error code, remove_all() reports a failed removal instead of throwing out of the
		// teardown.
		std::error_code ignored;
		std::filesystem::remove_all(fFolder, ignored);
	}

	int32 Show(RecordingClient& client, const WindowState& state)
	{
		// Adds the window hidden and then updates it to the wanted state, so that a visible window
		// makes its first appearance through UpdateWindow().
		WindowState hidden = state;
		hidden.visible = false;
		int32 token = fDesktop->AddWindow(&client, hidden);
		fDesktop->UpdateWindow(token, state);
		return token;
	}

	void Inject(InputEvent::Kind kind, BPoint where, const std::string& bytes = "")
	{
		InputEvent event;
		event.kind = kind;
		event.where = where;
		event.buttons = kind == InputEvent::kMouseDown ? 1 : 0;
		event.bytes = bytes;
		fDesktop->Inject(event);
	}

	void Click(BPoint where)
	{
		Inject(InputEvent::kMouseDown, where);
		Inject(InputEvent::kMouseUp, where);
	}

	void Key(char byte)
	{
		Inject(InputEvent::kKeyDown, BPoint(), std::string(1, byte));
	}

	// A failed ASSERT leaves only this helper; the calling test records the failure and runs on.
	void Drain() { ASSERT_TRUE(fDesktop->WaitInputHandled(10000000)); }

	// The trace's records of one kind, in order.
	std::vector<nlohmann::json> TraceRecords(const std::string& op)
	{
		std::vector<nlohmann::json> records;
		// Reads the whole file again on each call, so records written since the last call are
		// included. A line that is not complete JSON makes parse() throw.
		std::ifstream in(fFolder + "/trace.jsonl");
		for (std::string line; std::getline(in, line);) {
			nlohmann::json record = nlohmann::json::parse(line);
			if (record.at("op") == op)
				records.push_back(record);
		}
		return records;
	}

	std::string fFolder;
	SimulatedCard fCard;
	StoredDefaults fDefaults;
	Trace fTrace;
	HeadlessPresenter fPresenter;
	std::atomic<int> fQuits{0};
	// Declared last so that it is destroyed first, before the card, defaults, trace and presenter
	// it was built with.
	std::unique_ptr<Desktop> fDesktop;
};

}	// namespace servertest

#endif
