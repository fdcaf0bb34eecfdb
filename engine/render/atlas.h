// Sprite tables: there are no image files, so every sprite of an atlas is a row of
// content/Atlas/<AtlasName>.json saying how to draw it (shape, colours, natural size, border).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace qx {

enum class Shape { None, Rect, Round, Circle, Ring, Triangle, Hexagon, Star, Diamond, Capsule, Cross, Arrow };

std::optional<Shape> ShapeFromName(std::string_view name);

struct SpriteDef {
    std::string name;
    Shape shape = Shape::Round;
    Color color = Color::White();
    std::optional<Color> gradient;  // bottom colour; the top is `color`
    Color outline = Color::Clear();
    float outlineWidth = 0;
    float radius = 0;               // corner radius of round rects
    float ringWidth = 0;            // thickness of rings and crosses; 0 picks a fifth of the size
    float gloss = 0;                // alpha of the light band across the top half
    Color shadow = Color::Clear();  // drop shadow below the shape
    float shadowOffset = 0;
    std::string glyph;              // text drawn in the middle (icons)
    Color glyphColor = Color::White();
    float glyphScale = 0.6f;        // glyph height over sprite height
    int width = 64;
    int height = 64;
    int border[4] = {0, 0, 0, 0};   // left, bottom, right, top: the parts a sliced draw keeps
    std::shared_ptr<SpriteDef> inner;  // a smaller shape on top (the coin's face, the "x")
    float innerScale = 0.6f;
    bool placeholder = false;       // a name the table does not know
    std::string missingFrom;        // a placeholder's table (the one that lacks the name)
    bool hasBorder() const { return border[0] || border[1] || border[2] || border[3]; }
    // Field by field (`inner` by address: compare what it points to for a deep test).
    bool operator==(const SpriteDef&) const = default;
};

class Atlas {
public:
    // The atlas for a name such as "Atlas/Atlas_UI" or "Atlas_UI"; loaded once. A missing or
    // broken table gives an empty atlas (logged), whose sprites all draw as placeholders.
    static std::shared_ptr<const Atlas> Load(std::string_view name);
    static void ClearCache();
    static std::shared_ptr<Atlas> Parse(std::string name, std::string_view json);

    // The binary form the build keeps of a table (engine/data_pack.h), keyed on its JSON: Load
    // reads it instead of the JSON while the JSON is the one it was made from.
    static std::string PackName(std::string_view name);
    // The pack file of a table as the content folder has it; nothing when it has none.
    static std::optional<std::string> PackFromContent(std::string_view name);
    // The table as its JSON files give it, and as its pack gives it (null when the pack is
    // missing, stale or damaged): one and the same table.
    static std::shared_ptr<Atlas> FromJsonFiles(std::string_view name);
    static std::shared_ptr<Atlas> FromPack(std::string_view name);

    const std::string& name() const { return name_; }
    // Null for the name "null" (draws nothing) and for an empty name. An unknown name gives
    // a placeholder (a rounded rect coloured from the name), logged once.
    const SpriteDef* Find(std::string_view sprite) const;
    bool Has(std::string_view sprite) const { return sprites_.count(std::string(sprite)) > 0; }
    std::vector<std::string> Names() const;

private:
    static std::shared_ptr<Atlas> Merged(const std::string& name, const std::optional<std::string>& text,
                                         const std::optional<std::string>& items);
    static std::shared_ptr<Atlas> Unpacked(const std::string& name, std::string_view payload);
    std::string name_;
    std::map<std::string, SpriteDef, std::less<>> sprites_;
    mutable std::map<std::string, SpriteDef, std::less<>> placeholders_;
};

// "#rrggbb" or "#rrggbbaa" (the # is optional).
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace qx
