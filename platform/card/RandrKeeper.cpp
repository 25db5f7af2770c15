#include "RandrKeeper.h"

#include "RandrLayout.h"

namespace BPrivate {

namespace {

// The root of the screen that a connection to the display names, or 0.
xcb_window_t
RootOf(xcb_connection_t* connection, int screenNumber)
{
	xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
	for (int i = 0; screens.rem > 0; i++, xcb_screen_next(&screens)) {
		if (i == screenNumber)
			return screens.data->root;
	}
	return 0;
}


status_t
PutBackOn(xcb_connection_t* connection, xcb_window_t root, const std::string& held,
	const std::string& set, bool* left, std::string* error)
{
	RandrLayout layout;
	if (!ParseLayoutText(held, &layout)) {
		*error = "the held layout does not read";
		return B_ERROR;
	}
	RandrLayout tried;
	if (!set.empty() && ParseLayoutText(set, &tried)) {
		RandrLayout now = tried;
		if (CaptureLayout(connection, root, &now, error) != B_OK)
			return B_ERROR;
		*left = !(now == tried);
		if (*left)
			return B_OK;
	}
	return ApplyLayout(connection, root, layout, error);
}

}	// namespace


status_t
RandrKeeper::PutBack(const std::string& held, const std::string& set, bool* left,
	std::string* error)
{
	*left = false;
	int screenNumber = 0;
	xcb_connection_t* connection = xcb_connect(fDisplay.empty() ? nullptr : fDisplay.c_str(),
		&screenNumber);
	xcb_window_t root = xcb_connection_has_error(connection) == 0
		? RootOf(connection, screenNumber) : 0;
	status_t status = B_ERROR;
	if (root == 0)
		*error = "cannot connect to the display";
	else
		status = PutBackOn(connection, root, held, set, left, error);
	// xcb_connect returns an object even when it fails, and that one too must be released here.
	xcb_disconnect(connection);
	return status;
}

}	// namespace BPrivate
