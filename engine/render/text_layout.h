// Lays styled text out into lines of pieces, each piece one font face and one style. A
// character the primary face lacks goes to the fallback face, so mixed Latin and Korean text
// renders with either script's font as the primary. Pure layout: no renderer needed.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/fonts.h"

namespace qx {

// A stretch of text with one style, as the label markup produces it.
struct TextRun {
    std::string text;
    Color color = Color::White();
    bool bold = false;
    bool sub = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const TextRun&) const = default;
};

struct TextFonts {
    std::string regular = fontpaths::kLatin;
    std::string bold = fontpaths::kLatinBold;
    std::string fallback = fontpaths::kCjk;
    std::string fallbackBold = fontpaths::kCjkBold;
};

struct TextLayoutParams {
    int fontSize = 24;
    float maxWidth = 0;  // 0: no wrapping
    float spacingX = 0;  // extra advance after every character
    float spacingY = 0;  // extra gap between lines
};

struct TextPiece {
    std::string text;
    FontKey font;
    Color color = Color::White();
    bool underline = false;
    bool strike = false;  // a line through the middle of the letters
    bool sub = false;
    bool fallback = false;  // drawn with the fallback face
    float x = 0;            // from the line start
    float y = 0;            // from the block top, downwards
    float w = 0;
    float h = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;
    float y = 0;
    float height = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;
    float height = 0;
    int fontSize = 0;
};

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextFonts& fonts, const TextLayoutParams& params);

}  // namespace qx
