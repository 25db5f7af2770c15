// SDL starts in an environment of the program's only where the user set nothing: without a
// session bus it must not launch one, Xlib's input method gets an empty compose table, and
// the environment is the user's again afterwards.
#include "present/SdlStartEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace BPrivate {
namespace {

const char* const kBus = "DBUS_SESSION_BUS_ADDRESS";
const char* const kComposeFile = "XCOMPOSEFILE";
const char* const kUnset = "(unset)";


std::string
Value(const char* variable)
{
	const char* value = getenv(variable);
	return value != nullptr ? value : kUnset;
}


void
Restore(const char* variable, const std::string& value)
{
	if (value == kUnset)
		unsetenv(variable);
	else
		setenv(variable, value.c_str(), 1);
}


struct Case {
	bool active;
	const char* bus;			// what the user set, or kUnset
	const char* composeFile;
	const char* busWhileAlive;
	const char* composeFileWhileAlive;
};


TEST(SdlStartEnvironmentTest, SetsWhatTheUserDidNotOnlyWhileAlive)
{
	std::string bus = Value(kBus);
	std::string composeFile = Value(kComposeFile);
	const Case cases[] = {
		{true, kUnset, kUnset, "disabled:", "/dev/null"},
		{true, "unix:path=/run/user/1000/bus", "/home/user/.XCompose",
			"unix:path=/run/user/1000/bus", "/home/user/.XCompose"},
		{true, "unix:path=/run/user/1000/bus", kUnset, "unix:path=/run/user/1000/bus",
			"/dev/null"},
		{false, kUnset, kUnset, kUnset, kUnset},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(std::string(test.active ? "active" : "inactive") + ", bus " + test.bus
			+ ", compose file " + test.composeFile);
		Restore(kBus, test.bus);
		Restore(kComposeFile, test.composeFile);
		{
			SdlStartEnvironment environment(test.active);
			EXPECT_EQ(Value(kBus), test.busWhileAlive);
			EXPECT_EQ(Value(kComposeFile), test.composeFileWhileAlive);
		}
		EXPECT_EQ(Value(kBus), test.bus);
		EXPECT_EQ(Value(kComposeFile), test.composeFile);
	}
	Restore(kBus, bus);
	Restore(kComposeFile, composeFile);
}

}	// namespace
}	// namespace BPrivate
