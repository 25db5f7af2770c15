// The resource archive and the version record store their numbers little-endian, whatever
// the machine that packs them.
#ifndef BIVISOR_TOOLS_LITTLE_ENDIAN_H
#define BIVISOR_TOOLS_LITTLE_ENDIAN_H

#include <cstdint>
#include <vector>

inline void
AppendUint32(std::vector<uint8_t>& bytes, uint32_t value)
{
	for (int shift = 0; shift < 32; shift += 8)
		bytes.push_back(static_cast<uint8_t>(value >> shift));
}

#endif
