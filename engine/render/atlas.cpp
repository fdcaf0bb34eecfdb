/*
 * Turns JSON sprite tables into Atlas objects, rows of drawing instructions looked up by sprite
 * name, and keeps loaded ones in a process-wide cache. Load reduces the name to its bare form,
 * reads both JSON texts, and prefers a binary pack whose key matches those texts; otherwise it
 * parses and merges the JSON. PackFromContent produces that pack, so WriteDef and the PackReader
 * form of ReadDef must agree field for field. Find answers lookups afterwards and makes up a
 * placeholder row for a name the table lacks.
 */
#include "engine/render/atlas.h"

#include <nlohmann/json.hpp>

#include "engine/data_pack.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace qx {

namespace {

std::map<std::string, std::shared_ptr<const Atlas>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Atlas>, std::less<>> cache;
    return cache;
}

std::string NormalName(std::string_view name) {
    std::string n(name);
    // The prefix goes first, then the suffix, so "Atlas/Atlas_UI.json", "Atlas/Atlas_UI" and
    // "Atlas_UI" all become "Atlas_UI" and share one cache entry and one pack name. A name that is
    // just ".json" is kept, since cutting it would leave nothing.
    if (n.rfind("Atlas/", 0) == 0) n = n.substr(6);
    if (n.size() > 5 && n.compare(n.size() - 5, 5, ".json") == 0) n.resize(n.size() - 5);
    return n;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ReadColor(const nlohmann::json& j, const char* key, Color dflt) {
    // A missing key, a value that is not a string and a string that is not a colour all give the
    // default without a message.
    if (!j.contains(key) || !j[key].is_string()) return dflt;
    auto c = ParseHexColor(j[key].get<std::string>());
    return c ? *c : dflt;
}

SpriteDef ReadDef(const std::string& name, const nlohmann::json& j, const std::string& atlas) {
    SpriteDef d;
    d.name = name;
    std::string shape = j.value("shape", "round");
    // With an unknown name d.shape keeps its default, Round, which is what the radius default
    // further down then sees.
    if (auto s = ShapeFromName(shape)) {
        d.shape = *s;
    } else {
        log::Warning("[Atlas] " + atlas + "/" + name + ": unknown shape '" + shape + "', drawn as a round rect");
    }
    d.color = ReadColor(j, "color", d.color);
    // Read after `color`, because an unreadable gradient falls back to the row's own colour and so
    // draws as a flat fill.
    if (j.contains("gradient")) d.gradient = ReadColor(j, "gradient", d.color);
    d.outline = ReadColor(j, "outline", d.outline);
    // Naming an outline colour is enough to get a 3 unit outline; without that key the width is 0
    // unless the row gives one.
    d.outlineWidth = j.value("outlineWidth", j.contains("outline") ? 3.0f : 0.0f);
    d.width = j.value("w", d.width);
    d.height = j.value("h", d.height);
    // Needs shape, width and height to be set already. A 64 by 40 round sprite without a radius
    // gets 40 * 0.25 = 10; other shapes get 0.
    d.radius = j.value("radius", d.shape == Shape::Round ? std::min(d.width, d.height) * 0.25f : 0.0f);
    d.ringWidth = j.value("ringWidth", 0.0f);
    d.gloss = j.value("gloss", 0.0f);
    d.shadow = ReadColor(j, "shadow", d.shadow);
    d.shadowOffset = j.value("shadowOffset", d.shadow.a > 0 ? 6.0f : 0.0f);
    d.glyph = j.value("glyph", std::string());
    d.glyphColor = ReadColor(j, "glyphColor", d.glyphColor);
    d.glyphScale = j.value("glyphScale", d.glyphScale);
    if (j.contains("border") && j["border"].is_array() && j["border"].size() == 4)
        for (int i = 0; i < 4; ++i) d.border[i] = j["border"][i].get<int>();
    if (j.contains("inner") && j["inner"].is_object()) {
        // The nested object is read by the same rules, with its own defaults. Its "scale" key
        // belongs to the parent's innerScale, so it is taken here and not inside the recursive
        // call.
        d.inner = std::make_shared<SpriteDef>(ReadDef(name + ".inner", j["inner"], atlas));
        d.innerScale = j["inner"].value("scale", d.innerScale);
    }
    return d;
}

// ---- the pack form: every field of a row, in order -----------------------------------------
// A field added to SpriteDef is written and read here too: the pack test compares whole rows.

constexpr const char* kPackKind = "atlas";
// A row is read at depth 0, so eight nested inner shapes are accepted and a ninth fails the read.
// This bounds the recursion on damaged bytes; a rejected pack makes Load use the JSON.
constexpr int kMaxInnerDepth = 8;

void WriteColor(PackWriter& w, Color c) {
    w.f32(c.r);
    w.f32(c.g);
    w.f32(c.b);
    w.f32(c.a);
}

Color ReadColor(PackReader& r) {
    Color c;
    c.r = r.f32();
    c.g = r.f32();
    c.b = r.f32();
    c.a = r.f32();
    return c;
}

void WriteDef(PackWriter& w, const SpriteDef& d) {
    w.str(d.name);
    w.u8(static_cast<uint8_t>(d.shape));
    WriteColor(w, d.color);
    // Optional parts are preceded by a flag that tells the reader whether their bytes follow. Both
    // sides must keep this order, or all later fields are read from the wrong place.
    w.boolean(d.gradient.has_value());
    if (d.gradient) WriteColor(w, *d.gradient);
    WriteColor(w, d.outline);
    w.f32(d.outlineWidth);
    w.f32(d.radius);
    w.f32(d.ringWidth);
    w.f32(d.gloss);
    WriteColor(w, d.shadow);
    w.f32(d.shadowOffset);
    w.str(d.glyph);
    WriteColor(w, d.glyphColor);
    w.f32(d.glyphScale);
    w.i32(d.width);
    w.i32(d.height);
    for (int b : d.border) w.i32(b);
    w.boolean(d.inner != nullptr);
    if (d.inner) WriteDef(w, *d.inner);
    w.f32(d.innerScale);
    w.boolean(d.placeholder);
    w.str(d.missingFrom);
}

SpriteDef ReadDef(PackReader& r, int depth) {
    SpriteDef d;
    d.name = r.str();
    const uint8_t shape = r.u8();
    // Arrow is the last enumerator, so larger numbers name no shape. A shape added after it has to
    // move this bound, or packs that use it are refused.
    if (shape > static_cast<uint8_t>(Shape::Arrow)) r.fail();
    d.shape = static_cast<Shape>(shape);
    d.color = ReadColor(r);
    if (r.boolean()) d.gradient = ReadColor(r);
    d.outline = ReadColor(r);
    d.outlineWidth = r.f32();
    d.radius = r.f32();
    d.ringWidth = r.f32();
    d.gloss = r.f32();
    d.shadow = ReadColor(r);
    d.shadowOffset = r.f32();
    d.glyph = r.str();
    d.glyphColor = ReadColor(r);
    d.glyphScale = r.f32();
    d.width = r.i32();
    d.height = r.i32();
    for (int& b : d.border) b = r.i32();
    if (r.boolean()) {
        if (depth >= kMaxInnerDepth) r.fail();
        else d.inner = std::make_shared<SpriteDef>(ReadDef(r, depth + 1));
    }
    d.innerScale = r.f32();
    d.placeholder = r.boolean();
    d.missingFrom = r.str();
    return d;
}

// The table's JSON files: the hand-made <Name>.json and the generated <Name>.items.json.
struct TableTexts {
    std::optional<std::string> text, items;
    bool any() const { return text || items; }
    // What a pack of the table is keyed on: both files' bytes, and which of them exist.
    uint64_t key() const {
        // The seeds 1 to 4 tell a missing file from an empty one, whose bytes would hash alike.
        // The first hash feeds the second, so a change in either file changes the key.
        uint64_t h = PackHash(text ? *text : std::string_view(), text ? 1 : 2);
        return PackHash(items ? *items : std::string_view(), h ^ (items ? 3 : 4));
    }
};

TableTexts ReadTexts(const std::string& n) {
    return {Resources::ReadText("Atlas/" + n, {".json"}), Resources::ReadText("Atlas/" + n + ".items", {".json"})};
}

}  // namespace

std::optional<Shape> ShapeFromName(std::string_view n) {
    static const std::pair<const char*, Shape> kNames[] = {
        {"none", Shape::None},       {"icon", Shape::None},       {"rect", Shape::Rect},
        {"round", Shape::Round},     {"circle", Shape::Circle},   {"ring", Shape::Ring},
        {"triangle", Shape::Triangle}, {"hexagon", Shape::Hexagon}, {"star", Shape::Star},
        {"diamond", Shape::Diamond}, {"capsule", Shape::Capsule}, {"cross", Shape::Cross},
        {"arrow", Shape::Arrow},
    };
    // Exact, case-sensitive match. "none" and "icon" both give Shape::None, which suits rows that
    // show just a glyph.
    for (auto& [name, s] : kNames)
        if (n == name) return s;
    return std::nullopt;
}

std::optional<Color> ParseHexColor(std::string_view t) {
    if (!t.empty() && t[0] == '#') t.remove_prefix(1);
    // An even length is also what makes reading t[i + 1] below valid.
    if (t.size() != 6 && t.size() != 8) return std::nullopt;
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < t.size(); i += 2) {
        int hi = HexDigit(t[i]), lo = HexDigit(t[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Pairs fill red, green, blue and then alpha, which stays 255 for six digits: "#ff8000"
        // gives 255, 128, 0, 255.
        v[i / 2] = hi * 16 + lo;
    }
    return Color::Bytes(v[0], v[1], v[2], v[3]);
}

std::shared_ptr<Atlas> Atlas::Parse(std::string name, std::string_view text) {
    auto atlas = std::make_shared<Atlas>();
    atlas->name_ = std::move(name);
    // With exceptions turned off a syntax error comes back as a discarded value, so broken text
    // ends in the logged empty atlas below and not in a throw.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_object()) {
        log::Error("[Atlas] " + atlas->name_ + ": not a sprite table (needs an object \"sprites\")");
        return atlas;
    }
    for (auto& [key, value] : j["sprites"].items()) {
        if (!value.is_object()) {
            log::Warning("[Atlas] " + atlas->name_ + "/" + key + ": entry is not an object, skipped");
            continue;
        }
        try {
            // A field of the wrong type makes json throw, which costs this row alone. The right
            // side is evaluated before sprites_[key], so a failed row leaves no default entry
            // behind.
            atlas->sprites_[key] = ReadDef(key, value, atlas->name_);
        } catch (const nlohmann::json::exception& e) {
            log::Warning("[Atlas] " + atlas->name_ + "/" + key + ": " + e.what());
        }
    }
    return atlas;
}

std::string Atlas::PackName(std::string_view name) { return NormalName(name) + ".atlas.pack"; }

// A table may come in two files: the hand-made <Name>.json and the generated
// <Name>.items.json (the item icons), whose rows never replace a hand-made one.
std::shared_ptr<Atlas> Atlas::Merged(const std::string& name, const std::optional<std::string>& text,
                                     const std::optional<std::string>& items) {
    auto merged = text ? Parse(name, *text) : std::make_shared<Atlas>();
    merged->name_ = name;
    if (items) {
        auto generated = Parse(name, *items);
        // emplace keeps an existing key, which is how the hand-made row wins over the generated
        // one.
        for (auto& [key, def] : generated->sprites_) merged->sprites_.emplace(key, def);
    }
    return merged;
}

std::shared_ptr<Atlas> Atlas::Unpacked(const std::string& name, std::string_view payload) {
    PackReader r(payload);
    auto atlas = std::make_shared<Atlas>();
    atlas->name_ = name;
    const uint32_t n = r.count(8);
    for (uint32_t i = 0; i < n && r.ok(); ++i) {
        std::string key = r.str();
        SpriteDef def = ReadDef(r, 0);
        // Written in key order, so each goes in at the end.
        atlas->sprites_.emplace_hint(atlas->sprites_.end(), std::move(key), std::move(def));
    }
    // Short data, leftover bytes and repeated keys (fewer rows than the count) all reject the
    // whole pack, so callers get a complete table or null.
    if (!r.ok() || !r.atEnd() || atlas->sprites_.size() != n) return nullptr;
    return atlas;
}

std::optional<std::string> Atlas::PackFromContent(std::string_view name) {
    const std::string n = NormalName(name);
    const TableTexts t = ReadTexts(n);
    if (!t.any()) return std::nullopt;
    auto atlas = Merged(n, t.text, t.items);
    PackWriter w;
    w.u32(static_cast<uint32_t>(atlas->sprites_.size()));
    // The map iterates in key order, which Unpacked relies on for its insertion hint and which
    // gives the same bytes for the same table.
    for (const auto& [key, def] : atlas->sprites_) {
        w.str(key);
        WriteDef(w, def);
    }
    return PackFile(kPackKind, t.key(), w.bytes());
}

std::shared_ptr<Atlas> Atlas::FromJsonFiles(std::string_view name) {
    const std::string n = NormalName(name);
    const TableTexts t = ReadTexts(n);
    return t.any() ? Merged(n, t.text, t.items) : nullptr;
}

std::shared_ptr<Atlas> Atlas::FromPack(std::string_view name) {
    const std::string n = NormalName(name);
    const TableTexts t = ReadTexts(n);
    if (!t.any()) return nullptr;
    auto payload = ReadPack(PackName(n), kPackKind, t.key());
    return payload ? Unpacked(n, *payload) : nullptr;
}

std::shared_ptr<const Atlas> Atlas::Load(std::string_view name) {
    std::string n = NormalName(name);
    auto& cache = Cache();
    auto it = cache.find(n);
    if (it != cache.end()) return it->second;
    std::shared_ptr<const Atlas> atlas;
    const TableTexts t = ReadTexts(n);
    if (t.any()) {
        // The build's pack of these very files, else the files themselves.
        std::shared_ptr<Atlas> packed;
        // The JSON texts are read even when a pack exists, because their hash is the key that
        // shows whether the pack still matches.
        if (auto payload = ReadPack(PackName(n), kPackKind, t.key())) packed = Unpacked(n, *payload);
        atlas = packed ? packed : Merged(n, t.text, t.items);
    } else {
        log::Warning("[Atlas] no sprite table for '" + n + "'; its sprites draw as placeholders");
        auto empty = std::make_shared<Atlas>();
        empty->name_ = n;
        atlas = empty;
    }
    // The empty atlas is cached as well, so a missing table is searched for and logged once until
    // ClearCache.
    cache.emplace(n, atlas);
    return atlas;
}

void Atlas::ClearCache() { Cache().clear(); }

const SpriteDef* Atlas::Find(std::string_view sprite) const {
    if (sprite.empty() || sprite == "null") return nullptr;
    // Real rows come first, then placeholders made earlier. Map nodes do not move, so a returned
    // pointer stays valid while the atlas lives, even as more placeholders are added.
    auto it = sprites_.find(sprite);
    if (it != sprites_.end()) return &it->second;
    auto p = placeholders_.find(sprite);
    if (p != placeholders_.end()) return &p->second;
    log::Warning("[Atlas] " + name_ + " has no sprite '" + std::string(sprite) + "'; drawing a placeholder");
    uint64_t h = 1469598103934665603ull;
    for (char c : sprite) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    SpriteDef d;
    d.name = std::string(sprite);
    d.shape = Shape::Round;
    // The colour comes from a hash of the name, so a given name keeps its colour between runs.
    // Each channel lies between 80 and 207, neither very dark nor full white.
    d.color = Color::Bytes(80 + int(h & 0x7F), 80 + int((h >> 8) & 0x7F), 80 + int((h >> 16) & 0x7F));
    d.radius = 12;
    d.placeholder = true;
    d.missingFrom = name_;
    return &placeholders_.emplace(std::string(sprite), std::move(d)).first->second;
}

std::vector<std::string> Atlas::Names() const {
    std::vector<std::string> out;
    // Sorted names of the table's own rows; placeholders made by Find are left out.
    for (auto& [k, v] : sprites_) out.push_back(k);
    return out;
}

}  // namespace qx
