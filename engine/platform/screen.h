// The screen as the game sees it: size in pixels, density, the safe area for the UI, the
// keep-screen-on switch, and the native quit request the app's loop answers.
#pragma once

#include <optional>

namespace qx {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

class Screen {
public:
    virtual ~Screen() = default;
    virtual int Width() = 0;
    virtual int Height() = 0;
    virtual float Dpi() = 0;
    virtual ScreenRect SafeArea() = 0;
    virtual void SetKeepScreenOn(bool on) = 0;
    virtual bool KeepScreenOn() = 0;

    // The game asks to close; the app's loop reads the flag and ends cleanly. Nothing here
    // exits the process.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Full screen or a window: the game asks, the app's loop takes the request, applies it to
    // its window and says what the window became. Without a window nothing takes it.
    void RequestFullscreen(bool on) { fullscreenRequest_ = on; }
    std::optional<bool> TakeFullscreenRequest() {
        std::optional<bool> r = fullscreenRequest_;
        fullscreenRequest_.reset();
        return r;
    }
    std::optional<bool> fullscreenRequest() const { return fullscreenRequest_; }
    void SetFullscreenShown(bool on) { fullscreenShown_ = on; }
    bool fullscreenShown() const { return fullscreenShown_; }

private:
    bool quitRequested_ = false;
    std::optional<bool> fullscreenRequest_;
    bool fullscreenShown_ = false;
};

// The game's window on this desktop: the app tells it the window size; the density comes
// from SDL when video runs (96 dpi otherwise); the safe area is the whole window.
class DesktopScreen final : public Screen {
public:
    DesktopScreen(int width, int height) : width_(width), height_(height) {}
    void SetWindowSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    int Width() override { return width_; }
    int Height() override { return height_; }
    float Dpi() override;
    ScreenRect SafeArea() override { return {0, 0, width_, height_}; }
    void SetKeepScreenOn(bool on) override;
    bool KeepScreenOn() override { return keepOn_; }

private:
    int width_, height_;
    bool keepOn_ = false;
};

class FakeScreen final : public Screen {
public:
    FakeScreen(int width = 720, int height = 1280, float dpi = 320.0f) : width_(width), height_(height), dpi_(dpi) {
        safe_ = {0, 0, width, height};
    }
    int Width() override { return width_; }
    int Height() override { return height_; }
    float Dpi() override { return dpi_; }
    ScreenRect SafeArea() override { return safe_; }
    void SetKeepScreenOn(bool on) override { keepOn_ = on; }
    bool KeepScreenOn() override { return keepOn_; }

    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void setDpi(float dpi) { dpi_ = dpi; }
    // A notch or rounded corners: the UI keeps out of the rest.
    void setSafeArea(ScreenRect r) { safe_ = r; }

private:
    int width_, height_;
    float dpi_;
    ScreenRect safe_;
    bool keepOn_ = false;
};

}  // namespace qx
