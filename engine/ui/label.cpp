#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/ui/markup.h"

namespace qx {

// Before a change that makes the layout stale: the layout due from the end of the last frame
// is worked out first, so a reader of the size still sees the size it gave. A label whose
// layout leaves its size as it is (shrunk or clamped to its rectangle) gives a reader nothing
// from it: all it would keep is the layout itself, which the change makes stale, so the next
// reader lays the new text out anyway. Such a label skips it (a headless run lays out no text
// it never reads, however often a popup's texts change).
void UILabel::settleBeforeChange() {
    if (!sizeDue_) return;
    if (overflow_ == TextOverflow::ShrinkContent || overflow_ == TextOverflow::ClampContent) sizeDue_ = false;
    else settle();
}

void UILabel::setText(std::string t) {
    if (t == text_) return;
    settleBeforeChange();
    text_ = std::move(t);
    dirty_ = true;
}

void UILabel::setFontSize(int s) {
    s = std::max(1, s);
    if (s != fontSize_) settleBeforeChange();
    else settle();
    if (s != fontSize_) dirty_ = true;
    fontSize_ = s;
}

void UILabel::setOverflow(TextOverflow o) {
    settleBeforeChange();
    overflow_ = o;
    dirty_ = true;
}

void UILabel::setMaxWidth(int w) {
    settleBeforeChange();
    maxWidth_ = std::max(0, w);
    dirty_ = true;
}

void UILabel::setSpacing(float x, float y) {
    settleBeforeChange();
    spacingX_ = x;
    spacingY_ = y;
    dirty_ = true;
}

bool UILabel::layoutStale() {
    const uint64_t version = UIToolkit::Of(scene()).fontVersion();
    return dirty_ || version != fontVersion_ || laidWidth_ != width_ || laidHeight_ != height_;
}

void UILabel::LateUpdate() {
    if (!sizeDue_ && layoutStale()) sizeDue_ = true;
}

const TextLayout& UILabel::layout() {
    sizeDue_ = false;
    if (layoutStale()) relayout();
    return layout_;
}

Vec2 UILabel::printedSize() {
    const TextLayout& l = layout();
    return {l.width, l.height};
}

int UILabel::printedFontSize() { return layout().fontSize; }

std::vector<TextRun> UILabel::styledRuns() const {
    std::vector<TextRun> runs = ParseMarkup(text_);
    if (struck)
        for (TextRun& r : runs) r.strike = true;
    return runs;
}

void UILabel::relayout() {
    const UIToolkit& kit = UIToolkit::Of(scene());
    fontVersion_ = kit.fontVersion();
    dirty_ = false;
    std::vector<TextRun> runs = styledRuns();
    TextLayoutParams p;
    p.fontSize = fontSize_;
    p.spacingX = spacingX_;
    p.spacingY = spacingY_;
    p.maxWidth = overflow_ == TextOverflow::ResizeFreely ? static_cast<float>(maxWidth_) : static_cast<float>(width_);
    layout_ = LayoutText(runs, kit.fonts(), p);
    switch (overflow_) {
        case TextOverflow::ResizeFreely:
            width_ = static_cast<int>(std::ceil(layout_.width));
            height_ = static_cast<int>(std::ceil(layout_.height));
            break;
        case TextOverflow::ResizeHeight: height_ = static_cast<int>(std::ceil(layout_.height)); break;
        case TextOverflow::ShrinkContent: {
            // The largest size at which the text fits, tried one size down at a time (a new
            // layout each time keeps glyphs crisp). The overflow is no guide to how far down:
            // a text that wraps onto one more line overflows by a whole line at one size and
            // fits at the next, and a line broken at another word can fit at a larger size.
            auto fits = [&](const TextLayout& l) { return l.width <= width_ + 0.5f && l.height <= height_ + 0.5f; };
            for (int size = fontSize_ - 1; size >= 4 && !fits(layout_); --size) {
                p.fontSize = size;
                layout_ = LayoutText(runs, kit.fonts(), p);
            }
            break;
        }
        case TextOverflow::ClampContent: {
            size_t keep = 0;
            while (keep < layout_.lines.size() &&
                   (keep == 0 || layout_.lines[keep].y + layout_.lines[keep].height <= height_ + 0.5f))
                ++keep;
            layout_.lines.resize(keep);
            layout_.height = keep ? layout_.lines.back().y + layout_.lines.back().height : 0;
            layout_.width = 0;
            for (const TextLine& l : layout_.lines) layout_.width = std::max(layout_.width, l.width);
            break;
        }
    }
    laidWidth_ = width_;
    laidHeight_ = height_;
}

void UILabel::MakePixelPerfect() {
    settle();
    TextLayoutParams p;
    p.fontSize = fontSize_;
    p.spacingX = spacingX_;
    p.spacingY = spacingY_;
    p.maxWidth = static_cast<float>(maxWidth_);
    TextLayout l = LayoutText(styledRuns(), UIToolkit::Of(scene()).fonts(), p);
    width_ = static_cast<int>(std::ceil(l.width));
    height_ = static_cast<int>(std::ceil(l.height));
    dirty_ = true;
}

void UILabel::Draw(Renderer& r, const Affine2& xf, float alpha) {
    const TextLayout& l = layout();
    Vec2 mn = localMin(), mx = localMax();
    float top = mx.y - std::max(0.0f, (height_ - l.height) * 0.5f);
    for (const TextLine& line : l.lines) {
        float off = alignment_ == TextAlignment::Left    ? 0.0f
                    : alignment_ == TextAlignment::Right ? width_ - line.width
                                                         : (width_ - line.width) * 0.5f;
        for (size_t i = 0; i < line.pieces.size(); ++i) {
            const TextPiece& piece = line.pieces[i];
            Vec2 tl{mn.x + off + piece.x, top - piece.y};
            Color c{piece.color.r * color.r, piece.color.g * color.g, piece.color.b * color.b, piece.color.a * alpha};
            Color e = effectColor;
            e.a *= alpha;
            // The effect copies go down first; the renderer keeps the stack as one picture.
            Vec2 offsets[8];
            int count = 0;
            if (effect == LabelEffect::Shadow) {
                offsets[count++] = {effectDistance.x, -effectDistance.y};
            } else if (effect == LabelEffect::Outline) {
                const Vec2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
                for (Vec2 d : dirs) offsets[count++] = {d.x * effectDistance.x, d.y * effectDistance.y};
            }
            r.DrawTextWithEffect(piece.font, piece.text, xf, tl, c, offsets, count, e);
            if (piece.underline) {
                float y = tl.y - piece.h * 0.86f;
                float t = std::max(1.0f, piece.font.size / 14.0f);
                r.FillLocalRect(xf, {tl.x, y - t}, {tl.x + piece.w, y}, c);
            }
            if (piece.strike && (i == 0 || !line.pieces[i - 1].strike)) {
                // Through the middle of the line's small letters, a little thicker than an
                // underline: one straight line through the struck pieces that follow each other
                // (a price set partly in bold), drawn once.
                size_t last = i;
                while (last + 1 < line.pieces.size() && line.pieces[last + 1].strike) ++last;
                float y = top - line.y - line.height * 0.52f;
                float t = std::max(2.0f, piece.font.size / 11.0f);
                float end = line.pieces[last].x + line.pieces[last].w;
                r.FillLocalRect(xf, {tl.x, y - t / 2}, {mn.x + off + end, y + t / 2}, c);
            }
        }
    }
}

// What the layout is worked out from, not the layout: a digest lays no text out, so it costs
// the same whether the label was read or drawn since it changed. The sizes a layout writes
// (both sides when the label sizes itself, the height when it grows down) follow from the
// rest and are left out; the sides it is fitted into are in.
void UILabel::Digest(uint64_t& h) const {
    DigestValue(h, overflow_ == TextOverflow::ResizeFreely ? 0 : width_);
    DigestValue(h, overflow_ == TextOverflow::ResizeFreely || overflow_ == TextOverflow::ResizeHeight ? 0 : height_);
    DigestValue(h, depth);
    DigestValue(h, color);
    DigestBytes(h, text_.data(), text_.size());
    DigestValue(h, fontSize_);
    DigestValue(h, static_cast<int>(overflow_));
    DigestValue(h, static_cast<int>(alignment_));
    DigestValue(h, maxWidth_);
    DigestValue(h, spacingX_);
    DigestValue(h, spacingY_);
}

}  // namespace qx
