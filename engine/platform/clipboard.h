// Copying text for the player (the user id lines on the settings screen).
#pragma once

#include <string>

namespace qx {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;
};

// The desktop clipboard while SDL video runs; before that (or headless) the text is kept
// here, so a copy is never lost silently.
class SdlClipboard final : public Clipboard {
public:
    void SetText(const std::string& text) override;
    std::string GetText() override;

private:
    std::string local_;
};

class MemoryClipboard final : public Clipboard {
public:
    void SetText(const std::string& text) override {
        text_ = text;
        ++sets_;
    }
    std::string GetText() override { return text_; }
    int setCount() const { return sets_; }

private:
    std::string text_;
    int sets_ = 0;
};

}  // namespace qx
