#include "CompositorBackends.h"

#include "support/ProgramModule.h"

namespace BPrivate {

namespace {

struct LoadedModule {
	const CompositorBackends* backends = nullptr;
	std::string error;
};


LoadedModule
Load()
{
	LoadedModule loaded;
	auto entry = reinterpret_cast<CompositorBackendsFunction>(LoadProgramModule(
		kCompositorBackendsModule, kCompositorBackendsEntry, &loaded.error));
	if (entry != nullptr)
		loaded.backends = entry();
	return loaded;
}

}	// namespace


const CompositorBackends*
LoadCompositorBackends(std::string* error)
{
	static const LoadedModule sLoaded = Load();
	if (sLoaded.backends == nullptr)
		*error = sLoaded.error;
	return sLoaded.backends;
}

}	// namespace BPrivate
