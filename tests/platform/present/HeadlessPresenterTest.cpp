// The headless presenter sleeps until woken or its deadline, and never loses a wake that came
// early.
#include "present/HeadlessPresenter.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace BPrivate;

namespace {

void
WaitOnce(HeadlessPresenter& presenter, PresentDeadline deadline = kNoDeadline)
{
	presenter.Wait([](const InputEvent&) { FAIL() << "headless has no host input"; },
		[] { FAIL() << "headless has no host window to close"; }, deadline);
}

}	// namespace


TEST(HeadlessPresenter, WakeBeforeWaitIsKept)
{
	HeadlessPresenter presenter;
	presenter.Wake();
	presenter.Wake();
	std::future<void> waited = std::async(std::launch::async, [&] { WaitOnce(presenter); });
	ASSERT_EQ(waited.wait_for(std::chrono::seconds(10)), std::future_status::ready);
	EXPECT_FALSE(presenter.IsVisible());
}


TEST(HeadlessPresenter, WakeFromAnotherThreadEndsTheWait)
{
	HeadlessPresenter presenter;
	std::promise<void> entered;
	std::future<void> waited = std::async(std::launch::async, [&] {
		entered.set_value();
		WaitOnce(presenter);
	});
	entered.get_future().wait();
	// Whether the waiter is already asleep or not, this wake lets it return.
	presenter.Wake();
	ASSERT_EQ(waited.wait_for(std::chrono::seconds(10)), std::future_status::ready);
	presenter.Present(PresentedScreen{Pixmap(4, 4), {}});
}


TEST(HeadlessPresenter, DeadlineEndsTheWaitWithoutAWake)
{
	HeadlessPresenter presenter;
	PresentDeadline soon = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
	std::future<void> waited = std::async(std::launch::async, [&] { WaitOnce(presenter, soon); });
	ASSERT_EQ(waited.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}
