/*
 * Runs loopers on their own threads and tests the promises callers build on: order of messages,
 * locking, quitting and the refusal of wrong targets. RecordingLooper notes what each message
 * carried and then adds to a MessageLog, on which the test thread waits. What the looper recorded
 * is read only with the looper locked. The log is declared before the loopers that write to it,
 * and each looper is ended with Quit() and not deleted by the test.
 */
#include "MessageLog.h"

#include "support/Activity.h"

#include <Looper.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

namespace {

// Records every message with the sender and sequence number it carries, and whether it was
// handled on the looper's thread with the looper locked.
class RecordingLooper : public BLooper {
public:
	explicit RecordingLooper(MessageLog* log) : BLooper("recorder"), fLog(log) {}

	void MessageReceived(BMessage* message) override
	{
		int32 sender = -1, sequence = -1;
		message->FindInt32("sender", &sender);
		message->FindInt32("sequence", &sequence);
		fReceived.push_back({sender, sequence});
		// Once false it stays false, so a single message handled without exactly one lock shows at
		// the end.
		fAllLocked = fAllLocked && IsLocked() && CountLocks() == 1;
		fLog->Add(message->what);
	}

	std::vector<std::pair<int32, int32>> fReceived;
	bool fAllLocked = true;

private:
	MessageLog* fLog;
};


TEST(LooperTest, MessagesFromManyThreadsArriveInTheOrderEachPostedThem)
{
	MessageLog log;
	RecordingLooper* looper = new RecordingLooper(&log);
	looper->Run();

	const int32 kSenders = 4, kEach = 200;
	std::vector<std::thread> senders;
	for (int32 sender = 0; sender < kSenders; sender++) {
		// Captures by value, because the loop variable changes while the threads are running.
		senders.emplace_back([=] {
			for (int32 sequence = 0; sequence < kEach; sequence++) {
				BMessage message('SEQ ');
				message.AddInt32("sender", sender);
				message.AddInt32("sequence", sequence);
				looper->PostMessage(&message);
			}
		});
	}
	for (std::thread& sender : senders)
		sender.join();
	ASSERT_TRUE(log.WaitForCount(kSenders * kEach));

	ASSERT_TRUE(looper->Lock());
	std::map<int32, int32> next;
	// Each sender's numbers must count up from 0 without a gap; how the four senders interleave is
	// left open.
	for (auto [sender, sequence] : looper->fReceived)
		EXPECT_EQ(sequence, next[sender]++) << "sender " << sender;
	EXPECT_TRUE(looper->fAllLocked);
	looper->Quit();
	EXPECT_TRUE(BPrivate::Activity::Default().WaitIdle(10000000));
}


TEST(LooperTest, LockIsRecursiveAndHoldsOffOtherThreadsUntilTheLastUnlock)
{
	MessageLog log;
	RecordingLooper* looper = new RecordingLooper(&log);
	looper->Run();

	ASSERT_TRUE(looper->Lock());
	ASSERT_TRUE(looper->Lock());
	EXPECT_EQ(looper->CountLocks(), 2);
	std::atomic<int32> unlocks{0};
	std::atomic<int32> seenByOther{-1};
	std::thread other([&] {
		// IsLocked() asks about the calling thread, so it is false here although the main thread
		// holds the lock.
		EXPECT_FALSE(looper->IsLocked());
		looper->Lock();
		seenByOther = unlocks.load();
		looper->Unlock();
	});
	// Posted while the looper is locked, so it can be handled only after the last unlock.
	looper->PostMessage('HELD');

	// The count is raised before each unlock. Had the first unlock let the other thread in, it
	// could have seen 1 instead of 2.
	unlocks = 1;
	looper->Unlock();
	EXPECT_TRUE(looper->IsLocked());
	unlocks = 2;
	looper->Unlock();
	other.join();
	EXPECT_EQ(seenByOther, 2);
	ASSERT_TRUE(log.WaitFor('HELD'));

	looper->Lock();
	looper->Quit();
}


TEST(LooperTest, QuitFromAnotherThreadWaitsUntilTheLooperIsGone)
{
	struct Watched : BLooper {
		explicit Watched(std::atomic<bool>* deleted) : fDeleted(deleted) {}
		~Watched() override { *fDeleted = true; }
		std::atomic<bool>* fDeleted;
	};
	std::atomic<bool> deleted{false};
	BLooper* looper = new Watched(&deleted);
	looper->Run();
	looper->PostMessage('LEFT');
	looper->Lock();
	looper->Quit();
	// Checked straight after Quit() with no waiting, so the destructor must have run before Quit()
	// returned.
	EXPECT_TRUE(deleted);
	EXPECT_TRUE(BPrivate::Activity::Default().WaitIdle(10000000));
}


TEST(LooperTest, MessageForAHandlerOfAnotherLooperIsRefused)
{
	MessageLog log;
	RecordingLooper* first = new RecordingLooper(&log);
	RecordingLooper* second = new RecordingLooper(&log);
	BHandler handler("stranger");
	second->AddHandler(&handler);
	BMessage message('STRG');
	EXPECT_EQ(first->PostMessage(&message, &handler), B_MISMATCHED_VALUES);
	EXPECT_EQ(first->PostMessage(static_cast<BMessage*>(NULL)), B_BAD_VALUE);
	// The handler lives on the stack, so it is taken out before its looper goes.
	second->RemoveHandler(&handler);
	first->Quit();
	second->Quit();
}

}	// namespace
