#include "KwinMonitor.h"

#include <cstring>
#include <vector>

namespace BPrivate {

namespace {

// The bytes of base64 text; characters that are no base64 digit (padding, line breaks) are
// passed over.
std::vector<uint8>
DecodeBase64(const std::string& text)
{
	std::vector<uint8> bytes;
	uint32 bits = 0;
	int count = 0;
	for (char c : text) {
		const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
		const char* digit = c != '\0' ? strchr(digits, c) : nullptr;
		if (digit == nullptr)
			continue;
		bits = (bits << 6) | uint32(digit - digits);
		count += 6;
		if (count >= 8) {
			count -= 8;
			bytes.push_back(uint8(bits >> count));
		}
	}
	return bytes;
}

}	// namespace


MonitorIdentity
KwinMonitorIdentity(const std::string& edid, const std::string& make, const std::string& model,
	const std::string& serial)
{
	MonitorIdentity monitor;
	std::vector<uint8> bytes = DecodeBase64(edid);
	if (ReadEdidIdentity(bytes.data(), bytes.size(), &monitor))
		return monitor;
	return MonitorOfWords(make, model, serial);
}

}	// namespace BPrivate
