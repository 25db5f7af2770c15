// Makes the stand-in the platform that the BApplication constructor starts. The build links
// this file whole into every executable that uses the platform, so the starter is installed
// before main runs although nothing in the program names it.
#include "StandIn.h"

namespace {

[[maybe_unused]] const bool sStarterInstalled
	= (BPrivate::Platform::SetStarter(&BPrivate::StandIn::Start), true);

}	// namespace
