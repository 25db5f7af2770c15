// The display probe against displays that misbehave, each one the test's own listener: it
// must never wait longer than its timeout, and it must name the display in every reason.
#include "support/DisplayProbe.h"

#include "support/FakeXServer.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace BPrivate;
using testsupport::FakeXServer;

TEST(DisplayProbe, AnswersTimeoutsAndUnreachableDisplaysAreToldApart)
{
	// In microseconds: 200000 is the 0.2 seconds quoted in the expected messages.
	const bigtime_t timeout = 200000;
	// The listeners are locals of the test, so each one stays up until every case has run.
	FakeXServer silent(FakeXServer::kSilent);
	FakeXServer answering(FakeXServer::kAnswering);
	FakeXServer stalling(FakeXServer::kStalling);
	FakeXServer babbling(FakeXServer::kBabbling);
	FakeXServer hangingUp(FakeXServer::kHangingUp);
	const std::string refusing = FakeXServer::RefusingDisplayName();
	// Silent and stalling displays must give the same result, so a display that starts to answer
	// and then stops gains no extra time. The last three names are malformed or empty and are
	// refused as bad values, not reported as unreachable.
	const struct {
		std::string name;
		status_t status;
		std::string error;
	} cases[] = {
		{answering.DisplayName(), B_OK, ""},
		{silent.DisplayName(), B_TIMED_OUT,
			"the X display \"" + silent.DisplayName() + "\" did not answer within 0.2 seconds"},
		{stalling.DisplayName(), B_TIMED_OUT, "the X display \"" + stalling.DisplayName()
			+ "\" did not answer within 0.2 seconds"},
		{babbling.DisplayName(), B_BAD_TYPE,
			"the X display \"" + babbling.DisplayName() + "\" does not answer as an X server"},
		{hangingUp.DisplayName(), B_FROM_POSIX_ERROR(ECONNRESET), "the X display \""
			+ hangingUp.DisplayName() + "\" closed the connection without answering"},
		{refusing, B_FROM_POSIX_ERROR(ECONNREFUSED),
			"the X display \"" + refusing + "\" cannot be reached: Connection refused"},
		{"", B_BAD_VALUE, "no X display is set (DISPLAY is empty)"},
		{"localhost", B_BAD_VALUE, "\"localhost\" is not an X display name"},
		{"127.0.0.1:70000", B_BAD_VALUE, "\"127.0.0.1:70000\" is not an X display name"},
	};
	for (const auto& test : cases) {
		// Fresh for each case: the answering display expects an empty text, which a message left
		// from an earlier case would spoil.
		std::string error;
		EXPECT_EQ(ProbeDisplay(test.name.c_str(), timeout, &error), test.status) << test.name;
		EXPECT_EQ(error, test.error) << test.name;
	}
	std::string error;
	// A null name is refused with the same status as an empty one.
	EXPECT_EQ(ProbeDisplay(nullptr, timeout, &error), B_BAD_VALUE);
}
