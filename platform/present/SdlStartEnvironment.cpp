#include "SdlStartEnvironment.h"

#include <cstdlib>

namespace BPrivate {

namespace {

const char* const kBusVariable = "DBUS_SESSION_BUS_ADDRESS";
const char* const kComposeFileVariable = "XCOMPOSEFILE";
const char* const kEmptyTable = "/dev/null";

}	// namespace


SdlStartEnvironment::SdlStartEnvironment(bool active)
{
	if (!active)
		return;
	if (getenv(kBusVariable) == nullptr)
		_Set(kBusVariable, "disabled:");
	if (getenv(kComposeFileVariable) == nullptr)
		_Set(kComposeFileVariable, kEmptyTable);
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
