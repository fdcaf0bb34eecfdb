#include "engine/render/text_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace qx {

namespace {

struct Token {
    std::string text;
    const TextRun* style = nullptr;
    std::string face;
    bool fallback = false;
    bool space = false;
    bool newline = false;
    bool glued = false;   // goes on the word of the token before it: no line break between them
    bool hangul = false;  // holds Hangul, which breaks at spaces but may split an overlong word
    float w = 0;
    int chars = 0;
};

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Korean is written with spaces between words, so its lines break at the spaces like Latin,
// not after any character like Chinese and Japanese.
bool IsHangul(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xA960 && cp <= 0xA97F) ||
           (cp >= 0xAC00 && cp <= 0xD7FF);
}

int SizeFor(const TextRun& r, int base) { return r.sub ? std::max(1, static_cast<int>(std::lround(base * 0.7f))) : base; }

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextFonts& fonts, const TextLayoutParams& params) {
    FontLibrary& lib = FontLibrary::Get();
    TextLayout out;
    out.fontSize = params.fontSize;
    const int size = std::max(1, params.fontSize);

    // 1. Tokens: words, single spaces, single CJK characters and line breaks, each with one
    //    style and one face, so wrapping and face changes only happen between tokens.
    std::vector<Token> tokens;
    bool prevBreakable = true;
    for (const TextRun& run : runs) {
        const std::string& primary = run.bold ? fonts.bold : fonts.regular;
        const std::string& second = run.bold ? fonts.fallbackBold : fonts.fallback;
        for (size_t i = 0; i < run.text.size();) {
            uint32_t cp = DecodeUtf8(run.text, i);
            if (cp == '\r') continue;
            if (cp == '\n') {
                Token t;
                t.newline = true;
                t.style = &run;
                tokens.push_back(std::move(t));
                prevBreakable = true;
                continue;
            }
            bool space = IsSpace(cp);
            const bool hangul = IsHangul(cp);
            bool cjk = IsCjk(cp) && !hangul;
            bool useFallback = !space && !lib.Provides(primary, cp) && lib.Provides(second, cp);
            const std::string& face = useFallback ? second : primary;
            bool startNew = tokens.empty() || space || cjk || prevBreakable || params.spacingX != 0 ||
                            tokens.back().newline || tokens.back().style != &run || tokens.back().face != face;
            if (startNew) {
                Token t;
                t.style = &run;
                t.face = face;
                t.fallback = useFallback;
                t.space = space;
                // A Korean word that changes colour or face inside stays one word.
                t.glued = !space && !cjk && !prevBreakable && !tokens.empty() && !tokens.back().newline &&
                          !tokens.back().space && (hangul || tokens.back().hangul);
                tokens.push_back(std::move(t));
            }
            // A hyphen inside a word ("Erstkauf-Bonus") may end a line; a leading minus may not.
            const bool hyphenInWord = cp == '-' && !startNew && !tokens.back().space && tokens.back().chars > 0 &&
                                      !std::isdigit(static_cast<unsigned char>(tokens.back().text.back()));
            AppendUtf8(tokens.back().text, cp);
            tokens.back().chars++;
            if (hangul) tokens.back().hangul = true;
            prevBreakable = space || cjk || hyphenInWord;
        }
    }
    auto measure = [&](Token& t) {
        int w = 0, h = 0;
        lib.Measure({t.face, SizeFor(*t.style, size)}, t.text, w, h);
        t.w = static_cast<float>(w) + params.spacingX * t.chars;
    };
    for (Token& t : tokens)
        if (!t.newline) measure(t);
    // A Korean word wider than the whole line still has to break: it splits after any letter.
    if (params.maxWidth > 0) {
        std::vector<Token> split;
        split.reserve(tokens.size());
        for (size_t i = 0; i < tokens.size();) {
            size_t end = i + 1;
            float w = tokens[i].w;
            bool hangul = tokens[i].hangul;
            for (; end < tokens.size() && tokens[end].glued; ++end) {
                w += tokens[end].w;
                hangul = hangul || tokens[end].hangul;
            }
            const bool overlong = hangul && !tokens[i].space && !tokens[i].newline && w > params.maxWidth + 0.01f;
            for (; i < end; ++i) {
                if (!overlong) {
                    split.push_back(std::move(tokens[i]));
                    continue;
                }
                for (size_t k = 0; k < tokens[i].text.size();) {
                    Token c;
                    c.style = tokens[i].style;
                    c.face = tokens[i].face;
                    c.fallback = tokens[i].fallback;
                    AppendUtf8(c.text, DecodeUtf8(tokens[i].text, k));
                    c.chars = 1;
                    measure(c);
                    split.push_back(std::move(c));
                }
            }
        }
        tokens = std::move(split);
    }

    // 2. Lines: break at explicit newlines and, with a width limit, before a token that
    //    would cross it. Spaces at a wrap point are dropped.
    std::vector<std::vector<const Token*>> lines(1);
    std::vector<bool> wrapped(1, false);  // the line goes on from the one before, broken by width
    float x = 0;
    bool hasInk = false;
    bool justWrapped = false;
    for (const Token& t : tokens) {
        if (t.newline) {
            lines.emplace_back();
            wrapped.push_back(false);
            x = 0;
            hasInk = justWrapped = false;
            continue;
        }
        if (t.space && justWrapped) continue;
        // A word in pieces (glued tokens) is measured whole at its first piece.
        float wordW = t.w;
        for (const Token* n = &t + 1; n < tokens.data() + tokens.size() && n->glued; ++n) wordW += n->w;
        if (params.maxWidth > 0 && hasInk && !t.space && !t.glued && x + wordW > params.maxWidth + 0.01f) {
            while (!lines.back().empty() && lines.back().back()->space) lines.back().pop_back();
            lines.emplace_back();
            wrapped.push_back(true);
            x = 0;
            hasInk = false;
            justWrapped = true;
        }
        if (!t.space) justWrapped = false;
        lines.back().push_back(&t);
        x += t.w;
        if (!t.space) hasInk = true;
    }

    // 3. Pieces: neighbouring tokens with the same face and style merge into one piece.
    const int baseLine = lib.LineHeight({fonts.regular, size});
    float y = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        TextLine line;
        line.y = y;
        line.height = static_cast<float>(baseLine);
        for (const Token* t : lines[li]) {
            bool merge = !line.pieces.empty() && params.spacingX == 0;
            if (merge) {
                const TextPiece& p = line.pieces.back();
                const TextRun& s = *t->style;
                merge = p.font.path == t->face && p.color == s.color && p.underline == s.underline && p.strike == s.strike &&
                        p.sub == s.sub;
            }
            if (merge) {
                line.pieces.back().text += t->text;
            } else {
                TextPiece p;
                p.text = t->text;
                p.font = {t->face, SizeFor(*t->style, size)};
                p.color = t->style->color;
                p.underline = t->style->underline;
                p.strike = t->style->strike;
                p.sub = t->style->sub;
                p.fallback = t->fallback;
                line.pieces.push_back(std::move(p));
            }
        }
        float px = 0;
        for (TextPiece& p : line.pieces) {
            int w = 0, h = 0;
            lib.Measure(p.font, p.text, w, h);
            p.x = px;
            p.w = static_cast<float>(w) + params.spacingX;
            p.h = static_cast<float>(h);
            px += p.w;
            line.height = std::max(line.height, static_cast<float>(lib.LineHeight({p.font.path, size})));
        }
        // A line measured whole can come out a few pixels wider than its tokens measured one by
        // one; its last token then goes on to the next line, as the wrap would have sent it.
        size_t ink = 0;
        for (const Token* t : lines[li]) ink += t->space ? 0 : 1;
        if (params.maxWidth > 0 && px > params.maxWidth + 0.5f && ink > 1) {
            std::vector<const Token*>& here = lines[li];
            while (here.back()->space) here.pop_back();
            const Token* last = here.back();
            here.pop_back();
            // The space before the moved token goes with it: the next line's first token had
            // lost its own space at the wrap, and the two words would run together.
            const Token* gap = nullptr;
            while (!here.empty() && here.back()->space) {
                gap = here.back();
                here.pop_back();
            }
            if (li + 1 < lines.size() && wrapped[li + 1]) {
                std::vector<const Token*>& next = lines[li + 1];
                if (gap && !next.empty()) next.insert(next.begin(), gap);
                next.insert(next.begin(), last);
            } else {
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(li) + 1, std::vector<const Token*>{last});
                wrapped.insert(wrapped.begin() + static_cast<std::ptrdiff_t>(li) + 1, true);
            }
            --li;  // lay this line out again
            continue;
        }
        line.width = px;
        for (TextPiece& p : line.pieces) {
            // Sit every face on a shared baseline near the bottom of the line; subscript lower.
            p.y = y + (line.height - p.h) * 0.5f + (p.sub ? size * 0.3f : 0.0f);
        }
        out.width = std::max(out.width, line.width);
        y += line.height + (li + 1 < lines.size() ? params.spacingY : 0);
        out.lines.push_back(std::move(line));
    }
    out.height = y;
    return out;
}

}  // namespace qx
