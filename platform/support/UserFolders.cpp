#include "UserFolders.h"

#include <cstdlib>

namespace BPrivate {

std::string
UserFolder(const char* variable, const char* underHome)
{
	const char* value = getenv(variable);
	if (value != nullptr && value[0] == '/')
		return value;
	const char* home = getenv("HOME");
	return home != nullptr && home[0] != '\0' ? std::string(home) + "/" + underHome : "";
}


std::string
ProgramCacheFolder()
{
	std::string cache = UserFolder("XDG_CACHE_HOME", ".cache");
	return cache.empty() ? "" : cache + "/bivisor-setup";
}

}	// namespace BPrivate
