// Basic types of the platform: sized integers, status codes, time.
#ifndef _SUPPORT_DEFS_H
#define _SUPPORT_DEFS_H

#include <cstddef>
#include <cstdint>

typedef int8_t int8;
typedef uint8_t uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;

typedef int32 status_t;
typedef int64 bigtime_t;
typedef int32 thread_id;
typedef uint32 type_code;

enum {
	B_OK = 0,
	B_ERROR = -1,
	B_NO_MEMORY = -2147483647 - 1,
	B_BAD_VALUE = -2147483647,
	B_NO_INIT = -2147483646,
	B_TIMED_OUT = -2147483645,
	B_BAD_INDEX = -2147483644,
	B_NAME_NOT_FOUND = -2147483643,
	B_BAD_TYPE = -2147483642,
	B_MISMATCHED_VALUES = -2147483641,
	B_BAD_PORT_ID = -2147483640
};

#ifndef NULL
#define NULL nullptr
#endif

#endif
