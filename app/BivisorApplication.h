// The application object: registers the program's signature and opens its one window.
#ifndef BIVISOR_APP_BIVISOR_APPLICATION_H
#define BIVISOR_APP_BIVISOR_APPLICATION_H

#include <Application.h>

class BivisorApplication : public BApplication {
public:
	BivisorApplication();
};

#endif
