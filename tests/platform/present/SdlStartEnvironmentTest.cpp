// SDL starts in an environment of the program's only where the user set nothing: without a
// session bus it must not launch one, Xlib keeps its compiled compose table in the program's
// cache folder, and the environment is the user's again afterwards.
#include "present/SdlStartEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace BPrivate {
namespace {

const char* const kBus = "DBUS_SESSION_BUS_ADDRESS";
const char* const kComposeCache = "XCOMPOSECACHE";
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
	const char* composeCache;
	const char* busWhileAlive;
	const char* composeCacheWhileAlive;	// null for the program's own folder
};


TEST(SdlStartEnvironmentTest, SetsWhatTheUserDidNotOnlyWhileAlive)
{
	std::string bus = Value(kBus);
	std::string composeCache = Value(kComposeCache);
	std::string cacheHome = Value("XDG_CACHE_HOME");
	std::filesystem::path home = std::filesystem::path(testing::TempDir())
		/ "sdl-start-environment";
	std::filesystem::remove_all(home);
	std::filesystem::create_directories(home);
	setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
	std::string ownFolder = (home / "cache/bivisor-setup/compose").string();
	const Case cases[] = {
		{true, kUnset, kUnset, "disabled:", nullptr},
		{true, "unix:path=/run/user/1000/bus", "/home/user/xc", "unix:path=/run/user/1000/bus",
			"/home/user/xc"},
		{true, "unix:path=/run/user/1000/bus", kUnset, "unix:path=/run/user/1000/bus",
			nullptr},
		{false, kUnset, kUnset, kUnset, kUnset},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(std::string(test.active ? "active" : "inactive") + ", bus " + test.bus
			+ ", compose cache " + test.composeCache);
		Restore(kBus, test.bus);
		Restore(kComposeCache, test.composeCache);
		{
			SdlStartEnvironment environment(test.active);
			EXPECT_EQ(Value(kBus), test.busWhileAlive);
			EXPECT_EQ(Value(kComposeCache), test.composeCacheWhileAlive != nullptr
				? test.composeCacheWhileAlive : ownFolder.c_str());
		}
		EXPECT_EQ(Value(kBus), test.bus);
		EXPECT_EQ(Value(kComposeCache), test.composeCache);
	}
	// Xlib takes the folder only when no one else may write to it.
	struct stat folder;
	ASSERT_EQ(stat(ownFolder.c_str(), &folder), 0);
	EXPECT_EQ(folder.st_mode & 0777, 0700u);
	Restore(kBus, bus);
	Restore(kComposeCache, composeCache);
	Restore("XDG_CACHE_HOME", cacheHome);
	std::filesystem::remove_all(home);
}

}	// namespace
}	// namespace BPrivate
