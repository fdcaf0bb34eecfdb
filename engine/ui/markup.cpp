/*
 * Turns label markup into runs of evenly styled text in one left-to-right scan. Characters gather
 * in a pending buffer under the current style, and a recognised tag closes that buffer into a run
 * before the style changes. Colours nest through a stack, while bold, subscript, underline and
 * strike are plain on/off switches. StripMarkup goes through the same scan, so both functions
 * agree on what counts as a tag.
 */
#include "engine/ui/markup.h"

#include "engine/render/atlas.h"

namespace qx {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool IsHex6(std::string_view s) {
    if (s.size() != 6) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

}  // namespace

std::vector<TextRun> ParseMarkup(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    TextRun cur;
    cur.color = base;
    std::vector<Color> colours;
    std::string pending;
    // Joining with the last run is needed because tags can cancel out: in "a[b][/b]c" the empty
    // bold stretch yields no run, so "c" meets a plain last run and the result is the single run
    // "ac".
    auto flush = [&] {
        if (pending.empty()) return;
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.color == cur.color && last.bold == cur.bold && last.sub == cur.sub && last.underline == cur.underline &&
                last.strike == cur.strike) {
                last.text += pending;
                pending.clear();
                return;
            }
        }
        TextRun r = cur;
        r.text = std::move(pending);
        runs.push_back(std::move(r));
        pending.clear();
    };
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            pending += '\n';
            i += 2;
            continue;
        }
        if (c == '[') {
            size_t close = text.find(']', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                TextRun next = cur;
                if (IsHex6(tag)) {
                    colours.push_back(cur.color);
                    next.color = *ParseHexColor(tag);
                    // A six-digit tag carries no alpha, so the base colour's is kept.
                    next.color.a = base.a;
                } else if (tag == "-") {
                    // With no colour to go back to, "[-]" is still consumed and the colour stays
                    // as it is.
                    if (!colours.empty()) {
                        next.color = colours.back();
                        colours.pop_back();
                    }
                } else if (EqualsNoCase(tag, "b")) {
                    next.bold = true;
                } else if (EqualsNoCase(tag, "/b")) {
                    next.bold = false;
                } else if (EqualsNoCase(tag, "sub")) {
                    next.sub = true;
                } else if (EqualsNoCase(tag, "/sub")) {
                    next.sub = false;
                } else if (EqualsNoCase(tag, "u")) {
                    next.underline = true;
                } else if (EqualsNoCase(tag, "/u")) {
                    next.underline = false;
                } else if (EqualsNoCase(tag, "s")) {
                    next.strike = true;
                } else if (EqualsNoCase(tag, "/s")) {
                    next.strike = false;
                } else {
                    handled = false;
                }
                if (handled) {
                    // The pending text was read under the old style, so it has to be closed before
                    // cur changes.
                    flush();
                    cur = next;
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown or unclosed "[" is added alone and the scan resumes right after it, so a tag
        // further in still counts: "[x[b]" gives the text "[x" and then turns bold on.
        pending += c;
        ++i;
    }
    flush();
    return runs;
}

std::string StripMarkup(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseMarkup(text)) out += r.text;
    return out;
}

}  // namespace qx
