/*
 * Turns a parsed JSON tree into a flat run of tagged bytes and back again. Write and Read are
 * mirror images that walk the tree recursively, so a change to one needs the same change in the
 * other. Making a pack goes from text through Write into a file stamped with the kind and the
 * text's hash. Loading recomputes the name and hash from the caller's path and text, then rebuilds
 * the tree, and a mismatch or bad payload ends in nullopt.
 */
#include "stage/TemplatePack.h"

#include <cstring>
#include <limits>

#include "engine/data_pack.h"

using qx::net::Json;

namespace prefabs {
namespace {

// Used both when a pack is made and when it is looked up, so the two must agree.
constexpr const char* kKind = "template";
// As deep as the parser lets a template go; a deeper pack is refused.
constexpr int kDeepest = 64;

// These numbers are stored in the packs: reordering them or inserting one in the middle changes
// the meaning of packs already made.
enum Tag : uint8_t { kNull, kFalse, kTrue, kInt, kUnsigned, kFloat, kString, kArray, kObject };

void Write(qx::PackWriter& w, const Json& j) {
    switch (j.type()) {
        case Json::value_t::boolean: w.u8(j.get<bool>() ? kTrue : kFalse); break;
        case Json::value_t::number_integer: {
            w.u8(kInt);
            // The sign survives the trip: -1 is stored as 64 one bits, and Read's cast turns them
            // back into -1.
            w.u64(static_cast<uint64_t>(j.get<int64_t>()));
            break;
        }
        case Json::value_t::number_unsigned: {
            w.u8(kUnsigned);
            w.u64(j.get<uint64_t>());
            break;
        }
        case Json::value_t::number_float: {
            const double d = j.get<double>();
            uint64_t bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            w.u8(kFloat);
            w.u64(bits);
            break;
        }
        case Json::value_t::string: {
            w.u8(kString);
            w.str(j.get_ref<const std::string&>());
            break;
        }
        case Json::value_t::array: {
            w.u8(kArray);
            w.u32(static_cast<uint32_t>(j.size()));
            for (const Json& e : j) Write(w, e);
            break;
        }
        case Json::value_t::object: {
            w.u8(kObject);
            w.u32(static_cast<uint32_t>(j.size()));
            for (auto it = j.begin(); it != j.end(); ++it) {
                w.str(it.key());
                Write(w, it.value());
            }
            break;
        }
        // Null lands here, as does any other kind of value without a tag of its own.
        default: w.u8(kNull); break;
    }
}

bool Read(qx::PackReader& r, Json& out, int depth) {
    // The root is read at depth 0, so depth 64 still passes and 65 fails.
    if (depth > kDeepest) return false;
    switch (r.u8()) {
        case kNull: out = nullptr; break;
        case kFalse: out = false; break;
        case kTrue: out = true; break;
        case kInt: out = static_cast<int64_t>(r.u64()); break;
        case kUnsigned: out = r.u64(); break;
        case kFloat: {
            const uint64_t bits = r.u64();
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            out = d;
            break;
        }
        case kString: out = r.str(); break;
        case kArray: {
            // An element takes at least one byte, its tag.
            const uint32_t n = r.count(1);
            out = Json::array();
            auto& items = out.get_ref<Json::array_t&>();
            items.resize(n);
            for (Json& e : items)
                if (!Read(r, e, depth + 1)) return false;
            break;
        }
        case kObject: {
            // A field takes more than an array element: a key as well as its value.
            const uint32_t n = r.count(5);
            out = Json::object();
            // The keys come as the file held them, each once: placed in that order as they are.
            auto& fields = out.get_ref<Json::object_t&>();
            fields.reserve(n);
            for (uint32_t k = 0; k < n && r.ok(); ++k) {
                std::string key = r.str();
                fields.emplace_back(std::move(key), Json());
                if (!Read(r, fields.back().second, depth + 1)) return false;
            }
            break;
        }
        // An unknown tag fails the whole tree, since there is no telling how many bytes to skip.
        default: return false;
    }
    return r.ok();
}

}  // namespace

std::string TemplatePackName(std::string_view path) {
    std::string name(path);
    // A path "a/b" gives "templates/a.b.template.pack", one flat name without subfolders.
    for (char& c : name)
        if (c == '/') c = '.';
    return "templates/" + name + ".template.pack";
}

std::optional<std::string> TemplatePackFromText(std::string_view text) {
    auto json = qx::net::ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    qx::PackWriter w;
    Write(w, *json);
    return qx::PackFile(kKind, qx::PackHash(text), w.bytes());
}

std::optional<Json> TemplateTreeFromPayload(std::string_view payload) {
    qx::PackReader r(payload);
    Json out;
    // Bytes left over after the root also count as damage.
    if (!Read(r, out, 0) || !r.atEnd() || !out.is_object()) return std::nullopt;
    return out;
}

std::optional<Json> PackedTemplate(std::string_view path, std::string_view text) {
    auto payload = qx::ReadPack(TemplatePackName(path), kKind, qx::PackHash(text));
    if (!payload) return std::nullopt;
    return TemplateTreeFromPayload(*payload);
}

}  // namespace prefabs
