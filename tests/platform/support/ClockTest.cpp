/*
 * Times the clock's sleeps against std::chrono::steady_clock, in virtual time, in real time and
 * under an interrupt. The long sleep is 60 seconds in microseconds, and the limit of ten seconds
 * lies far enough below it that a slow machine passes while a sleep that really waited fails.
 */
#include "support/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using BPrivate::Clock;

namespace {

const bigtime_t kLongSleep = 60000000;


std::chrono::steady_clock::duration
RealTimeOf(const std::function<void()>& body)
{
	auto start = std::chrono::steady_clock::now();
	body();
	return std::chrono::steady_clock::now() - start;
}

}	// namespace


TEST(Clock, AVirtualSleepReturnsAtOnceAndMovesTheClockOnByItsLength)
{
	Clock clock;
	clock.SetVirtual(true);
	bigtime_t before = clock.Now();
	auto real = RealTimeOf([&] { clock.Sleep(kLongSleep); });
	EXPECT_GE(clock.Now() - before, kLongSleep);
	EXPECT_LT(real, std::chrono::seconds(10)) << "the sleep waited in real time";
}


TEST(Clock, ARealSleepTakesItsTime)
{
	Clock clock;
	bigtime_t before = clock.Now();
	auto real = RealTimeOf([&] { clock.Sleep(20000); });
	EXPECT_GE(real, std::chrono::milliseconds(20));
	EXPECT_GE(clock.Now() - before, 20000);
}


TEST(Clock, AnInterruptEndsTheSleepUnderWayAndEveryLaterOne)
{
	Clock clock;
	std::thread sleeper([&] { clock.Sleep(kLongSleep); });
	auto real = RealTimeOf([&] {
		// May run before the thread has begun its sleep; the test holds either way, because an
		// interrupt also ends later sleeps.
		clock.Interrupt();
		sleeper.join();
		clock.Sleep(kLongSleep);
	});
	EXPECT_LT(real, std::chrono::seconds(10)) << "a sleep outlived the interrupt";
}
