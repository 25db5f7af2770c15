/*
 * Builds the application, then blocks in its message loop until quit.
 */
#include "app/BivisorApplication.h"

int
main()
{
	BivisorApplication application;
	application.Run();
	return 0;
}
