#include "engine/net/wire_json.h"

namespace qx::net {

std::string DumpCompact(const Json& value) {
    try {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        return {};
    }
}

std::optional<Json> ParseJson(std::string_view text, std::size_t maxBytes, int maxDepth) {
    if (text.size() > maxBytes) return std::nullopt;
    bool tooDeep = false;
    Json::parser_callback_t limit = [&](int depth, Json::parse_event_t, Json&) {
        if (depth > maxDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        Json out = Json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false);
        if (tooDeep || out.is_discarded()) return std::nullopt;
        return out;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace qx::net
