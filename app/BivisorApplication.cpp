#include "app/BivisorApplication.h"

#include "window/BivisorWindow.h"

// The window is shown even when it found no valid screen: it has then already asked the
// application to quit, and the request is taken as soon as the loop runs.
BivisorApplication::BivisorApplication()
	:
	BApplication("application/x-vnd.Velto-BivisorSetup")
{
	BRect frame(200, 200, 654, 340);
	BivisorWindow* window = new BivisorWindow(frame);
	window->Show();
}
