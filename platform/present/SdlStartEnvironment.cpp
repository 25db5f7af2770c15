#include "SdlStartEnvironment.h"

#include "support/UserFolders.h"

#include <sys/stat.h>

#include <cstdlib>

namespace BPrivate {

namespace {

const char* const kBusVariable = "DBUS_SESSION_BUS_ADDRESS";
const char* const kComposeCacheVariable = "XCOMPOSECACHE";


// Xlib takes only a folder of the user's that no one else may write to.
std::string
ComposeCacheFolder()
{
	std::string cache = ProgramCacheFolder();
	if (cache.empty())
		return "";
	std::string folder = cache + "/compose";
	mkdir(cache.substr(0, cache.rfind('/')).c_str(), 0700);
	mkdir(cache.c_str(), 0700);
	mkdir(folder.c_str(), 0700);
	return folder;
}

}	// namespace


SdlStartEnvironment::SdlStartEnvironment(bool active)
{
	if (!active)
		return;
	if (getenv(kBusVariable) == nullptr)
		_Set(kBusVariable, "disabled:");
	if (getenv(kComposeCacheVariable) == nullptr)
		_Set(kComposeCacheVariable, ComposeCacheFolder());
}


SdlStartEnvironment::~SdlStartEnvironment()
{
	for (auto variable = fSet.rbegin(); variable != fSet.rend(); variable++)
		unsetenv(*variable);
}


void
SdlStartEnvironment::_Set(const char* variable, const std::string& value)
{
	if (!value.empty() && setenv(variable, value.c_str(), 1) == 0)
		fSet.push_back(variable);
}

}	// namespace BPrivate
