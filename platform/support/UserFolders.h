// The user's own folders, as the XDG base directory rules name them. Pure reads of the
// environment; any thread that does not change it meanwhile.
#ifndef BIVISOR_SUPPORT_USER_FOLDERS_H
#define BIVISOR_SUPPORT_USER_FOLDERS_H

#include <string>

namespace BPrivate {

// The folder a variable names when it holds an absolute path, else `underHome` in $HOME;
// empty when neither is set.
std::string UserFolder(const char* variable, const char* underHome);
// The folder of the program's own caches ($XDG_CACHE_HOME/bivisor-setup); empty when
// neither $XDG_CACHE_HOME nor $HOME is set. Whoever writes there makes it first.
std::string ProgramCacheFolder();

}	// namespace BPrivate

#endif
