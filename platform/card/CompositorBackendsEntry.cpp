// The compositor cards module's entry point (see CompositorBackends.h).
#include "CompositorBackends.h"
#include "CompositorServers.h"
#include "KwinOutputs.h"
#include "MutterOutputs.h"
#include "WlrOutputs.h"

#include <type_traits>

namespace {

using namespace BPrivate;

template<class Backend>
std::unique_ptr<OutputBackend>
Open(std::string* error, status_t* status)
{
	auto backend = std::make_unique<Backend>();
	*status = backend->InitCheck(error);
	return *status == B_OK ? std::move(backend) : nullptr;
}


const CompositorBackends kBackends = {
	MutterOnSessionBus,
	WaylandOffersKwinManagement,
	WaylandOffersOutputManager,
	Open<MutterOutputs>,
	Open<KwinOutputs>,
	Open<WlrOutputs>,
	MutterServerKey,
	WaylandServerKey,
};

}	// namespace


extern "C" __attribute__((visibility("default"))) const BPrivate::CompositorBackends*
bivisor_compositor_backends()
{
	static_assert(std::is_same_v<decltype(&bivisor_compositor_backends),
		BPrivate::CompositorBackendsFunction>);
	return &kBackends;
}
