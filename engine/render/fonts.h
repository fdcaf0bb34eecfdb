// The font library: TrueType fonts opened once per (file, pixel size, style), glyph coverage
// checks for the fallback font, and text measuring. Works without a renderer, so labels lay
// out the same headless; a machine without the font files logs once and measures by estimate.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

struct _TTF_Font;

namespace qx {

namespace fontpaths {
inline constexpr const char* kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kLatinBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
}  // namespace fontpaths

// A font face as the text code names it: a file and a pixel size. Bold is its own file.
struct FontKey {
    std::string path;
    int size = 0;
    bool operator==(const FontKey&) const = default;
};

class FontLibrary {
public:
    // The process-wide cache of opened font files (a read-only resource cache, no game state).
    static FontLibrary& Get();

    // Null when the file cannot be opened; that is logged once per file.
    _TTF_Font* Open(const FontKey& key);
    bool Available(const std::string& path);
    // Whether the face has a glyph for the code point. A missing face provides nothing.
    bool Provides(const std::string& path, uint32_t codepoint);
    // Width and height of a UTF-8 string in pixels; estimated when the face is missing.
    void Measure(const FontKey& key, std::string_view utf8, int& w, int& h);
    int LineHeight(const FontKey& key);
    // Starts the font engine and opens each face once, measuring a word with it, and lays the
    // Latin letters out at each of `sizes`, so the first label a player meets mid-play does not
    // pay for loading the font files or their glyphs.
    void Warm(std::initializer_list<std::string_view> paths, std::initializer_list<int> sizes = {});

    void CloseAll();
    ~FontLibrary();

private:
    FontLibrary() = default;
    bool ensureInit();
    // Each face's file, mapped read-only for as long as a face may read it (null when it
    // could not be mapped).
    struct Mapped {
        void* data = nullptr;
        size_t size = 0;
    };
    const Mapped& map(const std::string& path);
    std::unordered_map<std::string, Mapped> mapped_;
    struct Hash {
        size_t operator()(const FontKey& k) const { return std::hash<std::string>()(k.path) ^ (size_t(k.size) * 131); }
    };
    std::unordered_map<FontKey, _TTF_Font*, Hash> fonts_;
    // Measured sizes per face: labels lay the same words out again and again (a relayout, a
    // shrink-to-fit pass, the typed tip growing a letter at a time), and shaping a string
    // costs far more than finding it. Emptied when it grows past kMeasuredCap.
    static constexpr size_t kMeasuredCap = 1 << 14;
    std::unordered_map<FontKey, std::unordered_map<std::string, std::pair<int, int>>, Hash> measured_;
    size_t measuredCount_ = 0;
    std::unordered_map<std::string, bool> failed_;
    std::unordered_map<std::string, std::unordered_map<uint32_t, bool>> coverage_;
    bool init_ = false;
    bool initFailed_ = false;
};

// UTF-8 helpers shared by the text code.
uint32_t DecodeUtf8(std::string_view s, size_t& i);
void AppendUtf8(std::string& out, uint32_t cp);
// The wide scripts (Hangul, kana, CJK ideographs). The text layout breaks kana and ideographs
// after any character, and Korean, written with spaces between words, at its spaces.
bool IsCjk(uint32_t cp);

}  // namespace qx
