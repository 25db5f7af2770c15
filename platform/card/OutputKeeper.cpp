#include "OutputKeeper.h"

namespace BPrivate {

namespace {

// B_OK once the compositor answered, with what it shows.
status_t
AwaitProbe(OutputBackend& backend, OutputScreen* screen, std::string* error)
{
	status_t status;
	do
		status = backend.Probe(screen, error);
	while (status == B_TIMED_OUT);
	return status;
}

}	// namespace


// An apply the compositor did not answer is taken or not once it answers: what it shows
// then tells.
status_t
OutputKeeper::PutBack(const std::string& held, const std::string& set, bool* left,
	std::string* error)
{
	*left = false;
	OutputLayout layout;
	if (!ParseOutputLayoutText(held, &layout)) {
		*error = "the held layout does not read";
		return B_ERROR;
	}
	std::unique_ptr<OutputBackend> backend;
	status_t status;
	do
		backend = fOpen(error, &status);
	while (status == B_TIMED_OUT);
	if (backend == nullptr)
		return B_ERROR;
	OutputLayout tried;
	OutputScreen now;
	if (!set.empty() && ParseOutputLayoutText(set, &tried)) {
		if (AwaitProbe(*backend, &now, error) != B_OK)
			return B_ERROR;
		*left = !(now.layout == tried);
		if (*left)
			return B_OK;
	}
	status = backend->Apply(layout, error);
	if (status == B_TIMED_OUT && AwaitProbe(*backend, &now, error) == B_OK
		&& now.layout == layout)
		status = B_OK;
	return status;
}

}	// namespace BPrivate
