// The platform's status codes. Every error is a negative 32-bit value: the general codes
// count up from the most negative value, and the errors of the system library (errno) have a
// range of their own, so that an error the file system gave can travel as a status_t and
// still be told apart from every other code.
//
// On Linux errno values are small positive numbers, so B_FROM_POSIX_ERROR moves one into the
// platform's range and B_TO_POSIX_ERROR moves it back for strerror.
#ifndef _ERRORS_H
#define _ERRORS_H

#include <climits>

#define B_GENERAL_ERROR_BASE	INT_MIN
#define B_POSIX_ERROR_BASE		(B_GENERAL_ERROR_BASE + 0x7000)

enum {
	B_NO_MEMORY = B_GENERAL_ERROR_BASE + 0,
	B_BAD_VALUE,
	B_NO_INIT,
	B_TIMED_OUT,
	B_BAD_INDEX,
	B_NAME_NOT_FOUND,
	B_BAD_TYPE,
	B_MISMATCHED_VALUES,
	B_BAD_PORT_ID,
	B_BUSY,
	B_NOT_ALLOWED,
	B_NOT_SUPPORTED,

	B_ERROR = -1,
	B_OK = 0
};

// A status for an errno value; 0 stays B_OK.
#define B_FROM_POSIX_ERROR(error)	((error) > 0 ? B_POSIX_ERROR_BASE + (error) : (error))
// The errno value a status made by B_FROM_POSIX_ERROR stands for.
#define B_TO_POSIX_ERROR(status)	((status) - B_POSIX_ERROR_BASE)

#endif
