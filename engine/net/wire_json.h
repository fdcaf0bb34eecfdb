// JSON for messages on the wire: objects keep the order their members were added in (the
// request digest runs over the values in that order), text is written on one line with no
// spaces, and reading never throws: size and nesting are bounded and a fault gives nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qx::net {

using Json = nlohmann::ordered_json;

// One line, no spaces; invalid UTF-8 in a text is replaced rather than refused.
std::string DumpCompact(const Json& value);

// Parses a whole text. Too long, nested deeper than maxDepth, or malformed: nullopt.
std::optional<Json> ParseJson(std::string_view text, std::size_t maxBytes = 4u << 20, int maxDepth = 64);

}  // namespace qx::net
