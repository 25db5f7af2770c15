// The wake of a sleeping server thread: no Wake is ever lost, however it falls against the
// sleeper's Drain, since a lost one leaves the server asleep with work to show.
#include "present/WakePipe.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <thread>

using namespace BPrivate;

namespace {

constexpr int kWatchdogMs = 5000;

bool
Readable(const WakePipe& wake)
{
	pollfd fd = {wake.ReadFd(), POLLIN, 0};
	return poll(&fd, 1, kWatchdogMs) == 1;
}

}	// namespace


TEST(WakePipe, AWakeAfterADrainIsSeen)
{
	std::unique_ptr<WakePipe> wake = WakePipe::Open();
	ASSERT_NE(wake, nullptr);
	wake->Wake();
	wake->Wake();
	ASSERT_TRUE(Readable(*wake));
	wake->Drain();
	pollfd fd = {wake->ReadFd(), POLLIN, 0};
	EXPECT_EQ(poll(&fd, 1, 0), 0) << "two wakes before a drain are one";
	wake->Wake();
	EXPECT_TRUE(Readable(*wake));
}


// A waker that never stops lands, sooner or later, in the middle of a Drain; the sleeper
// must still be woken every time it goes back to sleep.
TEST(WakePipe, NoWakeIsLostWhileTheSleeperDrains)
{
	std::unique_ptr<WakePipe> wake = WakePipe::Open();
	ASSERT_NE(wake, nullptr);
	std::atomic<bool> stop{false};
	std::thread waker([&] {
		while (!stop.load())
			wake->Wake();
	});
	int rounds = 0;
	for (; rounds < 20000 && Readable(*wake); rounds++)
		wake->Drain();
	stop.store(true);
	waker.join();
	EXPECT_EQ(rounds, 20000) << "the sleeper was not woken after round " << rounds;
	wake->Drain();
	wake->Wake();
	EXPECT_TRUE(Readable(*wake)) << "a wake after the burst was folded into nothing";
}
