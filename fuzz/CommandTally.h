// Counts the command codes the `command` target hands to its windows, so that a run can say
// how many codes it tried rather than how many inputs. libFuzzer's forked workers keep their
// output to themselves, so with BIVISOR_FUZZ_TALLY naming a folder each process keeps its
// count in a file of its own there (named by its process id), written now and then and at
// exit; a worker killed at the end of a run loses only what it counted since the last write.
#ifndef BIVISOR_FUZZ_COMMAND_TALLY_H
#define BIVISOR_FUZZ_COMMAND_TALLY_H

#include <cstddef>

// Adds the codes of one input.
void TallyCodes(size_t codes);

#endif
