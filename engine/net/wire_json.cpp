#include "engine/net/wire_json.h"

#include <algorithm>

namespace qx::net {

std::string DumpCompact(const Json& value) {
    try {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        return {};
    }
}

namespace {

// The deepest nesting a parse would meet, counted as the parser counts it: a value (a key, a
// scalar or a container's start) inside n open containers lies at depth n. One pass over the
// bytes, strings skipped; for a malformed text the figure means nothing, but such a text is
// refused by the parse anyway.
int NestingDepth(std::string_view text) {
    int open = 0, deepest = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char ch = *p++;
        switch (ch) {
            case '{':
            case '[':
                deepest = std::max(deepest, open);
                ++open;
                break;
            case '}':
            case ']': --open; break;
            case '"':
                deepest = std::max(deepest, open);
                while (p < end && *p != '"') p += *p == '\\' ? 2 : 1;
                ++p;
                break;
            case ' ':
            case '\t':
            case '\n':
            case '\r':
            case ',':
            case ':': break;
            default: deepest = std::max(deepest, open); break;
        }
    }
    return deepest;
}

}  // namespace

// The depth is checked before the parse rather than by a callback during it: a parse with a
// callback copies every key and value once more to show it.
std::optional<Json> ParseJson(std::string_view text, std::size_t maxBytes, int maxDepth) {
    if (text.size() > maxBytes) return std::nullopt;
    if (NestingDepth(text) > maxDepth) return std::nullopt;
    try {
        Json out = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (out.is_discarded()) return std::nullopt;
        return out;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace qx::net
