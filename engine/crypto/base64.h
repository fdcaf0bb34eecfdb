// Standard Base64 (RFC 4648 alphabet, "=" padding) for carrying cipher text in server messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx {

// Encodes bytes with the "+/" alphabet and "=" padding; no line breaks are inserted.
std::string Base64Encode(std::string_view bytes);

// Decodes padded Base64. ASCII whitespace (space, tab, CR, LF) is ignored wherever it appears,
// because server bodies may arrive with a trailing line break or wrapped lines. Everything else
// must be exact: only alphabet characters, a length that is a multiple of four once whitespace is
// dropped, at most two "=" and only at the very end, and zero bits in the unused part of the last
// character (so each byte string has exactly one accepted spelling). Malformed text gives nullopt.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace qx
