// Reading a file the user named as input (a card profile, a script, the stored settings) in
// one piece, without ever blocking and without reading more than the file may hold.
//
// Only a regular file is read: a FIFO would block forever and a device such as /dev/zero
// never ends. The file is opened without blocking, checked again after opening (the path may
// have been swapped in between), and read up to its limit; a larger file is refused rather
// than cut, since a cut file would mean something else. Every refusal comes back as a reason
// without the path, so the caller names the file in its own message. Pure apart from
// the reading; any thread may call it.
#ifndef BIVISOR_SUPPORT_INPUT_FILE_H
#define BIVISOR_SUPPORT_INPUT_FILE_H

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace BPrivate {

// Limits fit for each kind of input, far above what a real one holds: a profile listing
// 100,000 modes takes about 25 MB, a long soak script a few hundred KB, the stored
// defaults of four workspaces about 2 KB, a picture for the window's 139 x 117 box a few KB.
constexpr size_t kProfileFileLimit = 64u << 20;
constexpr size_t kScriptFileLimit = 16u << 20;
constexpr size_t kSettingsFileLimit = 1u << 20;
constexpr size_t kPictureFileLimit = 16u << 20;

// What a file that is not a regular one is, for a refusal: "a folder", "a FIFO", ...
std::string FileKindName(mode_t mode);

// The whole file, or false with the reason, worded to follow "cannot read PATH: ": "a FIFO,
// not a regular file", "larger than 1048576 bytes", or the system's own error text such as
// "Input/output error". `error`, when given, receives the refusal as an errno value: the
// system's for a failed call, EFBIG for a file past the limit, and 0 for a file that is not
// a regular one.
bool ReadInputFile(const std::string& path, size_t limit, std::string* text,
	std::string* reason, int* error = nullptr);

}	// namespace BPrivate

#endif
