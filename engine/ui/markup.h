// The label markup: "[rrggbb]" colour (either case) and "[-]" back to the previous colour,
// "[b]".."[/b]" bold, "[sub]".."[/sub]" subscript, "[u]".."[/u]" underline, "[s]".."[/s]"
// struck through (an old price). Any other bracketed text is ordinary text, brackets and all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/text_layout.h"

namespace qx {

// Splits text into styled runs. Colours in the runs are the markup's own (white where none
// is set); the label multiplies them by its tint when drawing. Neighbouring runs always differ
// in style. A "\n" written as two characters is a line break like the real one.
std::vector<TextRun> ParseMarkup(std::string_view text, Color base = Color::White());
// The text without its markup, as the player reads it.
std::string StripMarkup(std::string_view text);

}  // namespace qx
