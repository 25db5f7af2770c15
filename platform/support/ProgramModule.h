// The program's modules: code that only some runs need, built apart with the libraries it
// loads, so that the other runs never pay for loading them. Installed, a module lies in the
// program's library folder; in a build tree it lies beside the program. It takes everything
// else it calls from the program that loads it, which exports its symbols for it, and stays
// loaded until the process ends. Any thread.
#ifndef BIVISOR_SUPPORT_PROGRAM_MODULE_H
#define BIVISOR_SUPPORT_PROGRAM_MODULE_H

#include <string>

namespace BPrivate {

// Loads the module `file` (a second load of the same file finds it loaded) and returns its
// entry point `entry`; null with the reason ("cannot load PATH: WHY") when either is missing.
void* LoadProgramModule(const char* file, const char* entry, std::string* error);

}	// namespace BPrivate

#endif
