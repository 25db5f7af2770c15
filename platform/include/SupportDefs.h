// Basic types of the platform: sized integers, status codes (Errors.h), time.
#ifndef _SUPPORT_DEFS_H
#define _SUPPORT_DEFS_H

#include <Errors.h>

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

#ifndef NULL
#define NULL nullptr
#endif

#endif
