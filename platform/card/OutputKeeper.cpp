#include "OutputKeeper.h"

namespace BPrivate {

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
	std::unique_ptr<OutputBackend> backend = fOpen(error);
	if (backend == nullptr)
		return B_ERROR;
	OutputLayout tried;
	if (!set.empty() && ParseOutputLayoutText(set, &tried)) {
		OutputScreen now;
		if (backend->Probe(&now, error) != B_OK)
			return B_ERROR;
		*left = !(now.layout == tried);
		if (*left)
			return B_OK;
	}
	return backend->Apply(layout, error);
}

}	// namespace BPrivate
