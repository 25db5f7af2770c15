// Without a session bus, SDL's start must not launch one, and the environment is the
// user's again afterwards.
#include "present/NoBusAutolaunch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace BPrivate {
namespace {

const char* const kBus = "DBUS_SESSION_BUS_ADDRESS";


std::string
Bus()
{
	const char* address = getenv(kBus);
	return address != nullptr ? address : "(unset)";
}


TEST(NoBusAutolaunchTest, RefusesTheBusOnlyWhileAliveAndOnlyWhenThereIsNone)
{
	std::string before = Bus();
	unsetenv(kBus);
	{
		NoBusAutolaunch off(true);
		EXPECT_EQ(Bus(), "disabled:");
	}
	EXPECT_EQ(Bus(), "(unset)");
	{
		NoBusAutolaunch off(false);
		EXPECT_EQ(Bus(), "(unset)");
	}

	setenv(kBus, "unix:path=/run/user/1000/bus", 1);
	{
		NoBusAutolaunch off(true);
		EXPECT_EQ(Bus(), "unix:path=/run/user/1000/bus");
	}
	EXPECT_EQ(Bus(), "unix:path=/run/user/1000/bus");

	if (before == "(unset)")
		unsetenv(kBus);
	else
		setenv(kBus, before.c_str(), 1);
}

}	// namespace
}	// namespace BPrivate
