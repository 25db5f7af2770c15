#include "MonitorIdentity.h"

#include <cstring>

namespace BPrivate {

namespace {

const uint8 kEdidHeader[] = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00};
constexpr size_t kIdentityEnd = 16;

}	// namespace


// The maker is three letters of five bits each, 'A' being 1, in a big-endian word; the
// product and the serial are little-endian.
bool
ReadEdidIdentity(const uint8* bytes, size_t size, MonitorIdentity* identity)
{
	if (size < kIdentityEnd || memcmp(bytes, kEdidHeader, sizeof(kEdidHeader)) != 0)
		return false;
	uint16 maker = uint16((bytes[8] << 8) | bytes[9]);
	std::string letters;
	for (int shift : {10, 5, 0}) {
		int letter = (maker >> shift) & 0x1f;
		if (letter < 1 || letter > 26)
			return false;
		letters += char('A' + letter - 1);
	}
	identity->maker = letters;
	identity->product = uint16(bytes[10] | (bytes[11] << 8));
	identity->serial = uint32(bytes[12]) | (uint32(bytes[13]) << 8) | (uint32(bytes[14]) << 16)
		| (uint32(bytes[15]) << 24);
	return true;
}


MonitorIdentity
MonitorOfWords(const std::string& make, const std::string& model, const std::string& serial)
{
	MonitorIdentity monitor;
	for (const std::string* part : {&make, &model, &serial}) {
		if (!part->empty())
			monitor.maker += (monitor.maker.empty() ? "" : " ") + *part;
	}
	return monitor;
}


MonitorSet
ByConnectorAlone(const MonitorSet& monitors)
{
	MonitorSet alone;
	for (const MonitorIdentity& monitor : monitors) {
		MonitorIdentity named;
		named.output = monitor.output;
		alone.push_back(named);
	}
	return alone;
}

}	// namespace BPrivate
