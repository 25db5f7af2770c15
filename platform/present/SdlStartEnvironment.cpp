#include "NoBusAutolaunch.h"

#include <cstdlib>

namespace BPrivate {

namespace {

const char* const kBusVariable = "DBUS_SESSION_BUS_ADDRESS";

}	// namespace


NoBusAutolaunch::NoBusAutolaunch(bool active)
{
	if (active && getenv(kBusVariable) == nullptr)
		fSet = setenv(kBusVariable, "disabled:", 1) == 0;
}


NoBusAutolaunch::~NoBusAutolaunch()
{
	if (fSet)
		unsetenv(kBusVariable);
}

}	// namespace BPrivate
