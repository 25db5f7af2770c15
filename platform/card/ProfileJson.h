// Helpers of the profile parser. Each reader leaves its result untouched when the key is
// absent (every profile key has a default) and fails with a message that names the key; the
// callers prefix the path of the enclosing object ("modes"[3]: ...).
#ifndef BIVISOR_CARD_PROFILE_JSON_H
#define BIVISOR_CARD_PROFILE_JSON_H

#include "CardProfile.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

namespace BPrivate {

std::string Quoted(const std::string& key);
// Makes `error` read "WHERE: error".
bool FailIn(const std::string& where, std::string* error);

bool CheckObject(const nlohmann::json& value, const std::string& what, std::string* error);
bool CheckKeys(const nlohmann::json& object, std::initializer_list<const char*> keys,
	std::string* error);
bool ReadBool(const nlohmann::json& object, const char* key, bool* value, std::string* error);
bool ReadUnsigned(const nlohmann::json& object, const char* key, uint32 max, uint32* value,
	std::string* error);
// A [width, height] pair of 16-bit sizes.
bool ReadSize(const nlohmann::json& object, const char* key, uint16* width, uint16* height,
	std::string* error);

bool ParseAnswers(const nlohmann::json& value, std::vector<ProfileAnswer>* answers,
	std::string* error);
bool ParseFaults(const nlohmann::json& value, CardFaults* faults, std::string* error);

}	// namespace BPrivate

#endif
