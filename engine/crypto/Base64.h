#pragma once

#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

// Standard alphabet with '=' padding.
std::string Base64Encode(ByteView data);
// Strict: length a multiple of four after dropping blanks, tabs and line breaks, padding only at
// the end. nullopt for anything else.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine::crypto
