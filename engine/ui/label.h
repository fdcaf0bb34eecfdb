// A text widget: markup into styled runs, laid out with the scene's dynamic font (and its
// fallback for characters the font lacks), fitted to the widget by the overflow rule.
#pragma once

#include <string>

#include "engine/render/text_layout.h"
#include "engine/ui/widget.h"

namespace qx {

enum class TextAlignment { Left, Center, Right };
enum class TextOverflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class LabelEffect { None, Shadow, Outline };

class UILabel : public UIWidget {
public:
    const std::string& text() const { return text_; }
    void setText(std::string t);
    int fontSize() const { return fontSize_; }
    void setFontSize(int s);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }
    TextOverflow overflow() const { return overflow_; }
    void setOverflow(TextOverflow o);
    // Wrap width for ResizeFreely (0: one line per "\n"). The other modes wrap at the width.
    int maxWidth() const { return maxWidth_; }
    void setMaxWidth(int w);
    void setSpacing(float x, float y);

    LabelEffect effect = LabelEffect::None;
    // Every letter struck through by one line (an old price), whatever the markup says.
    bool struck = false;
    Color effectColor = Color::Black();
    Vec2 effectDistance{2, 2};

    // The current layout (re-done when the text, size, width or the scene's font changed).
    const TextLayout& layout();
    Vec2 printedSize();
    // The font size actually printed (smaller than fontSize when shrunk to fit).
    int printedFontSize();

    void MakePixelPerfect() override;
    void Draw(Renderer& r, const Affine2& toScreen, float alpha) override;
    void Digest(uint64_t& h) const override;

protected:
    void OnResize() override { dirty_ = true; }
    // Labels lay out at the end of every frame, rendered or not, so a label's size is the
    // same in a window and headless (screens that read it behave alike). The layout is
    // marked due here and worked out when it is first needed (see UIWidget::settle).
    void LateUpdate() override;
    void settleSize() override { layout(); }

private:
    bool layoutStale();
    std::vector<TextRun> styledRuns() const;
    void relayout();
    void settleBeforeChange();
    std::string text_;
    int fontSize_ = 32;
    TextAlignment alignment_ = TextAlignment::Center;
    TextOverflow overflow_ = TextOverflow::ResizeFreely;
    int maxWidth_ = 0;
    float spacingX_ = 0, spacingY_ = 0;
    TextLayout layout_;
    bool dirty_ = true;
    bool resizing_ = false;
    uint64_t fontVersion_ = 0;
    int laidWidth_ = -1, laidHeight_ = -1;
};

}  // namespace qx
