#include "engine/render/fonts.h"

#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

#include "engine/log.h"

namespace qx {

FontLibrary& FontLibrary::Get() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::~FontLibrary() { CloseAll(); }

void FontLibrary::CloseAll() {
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    // After the faces that read them.
    for (auto& [path, m] : mapped_)
        if (m.data) munmap(m.data, m.size);
    mapped_.clear();
    coverage_.clear();
    measured_.clear();
    measuredCount_ = 0;
}

bool FontLibrary::ensureInit() {
    if (init_) return true;
    if (initFailed_) return false;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        initFailed_ = true;
        log::Error(std::string("[Fonts] text disabled, the font engine did not start: ") + TTF_GetError());
        return false;
    }
    init_ = true;
    return true;
}

_TTF_Font* FontLibrary::Open(const FontKey& key) {
    if (key.path.empty() || key.size <= 0) return nullptr;
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (failed_.count(key.path) || !ensureInit()) return nullptr;
    // The file is mapped once and every size of the face reads it there: the font engine reads
    // glyphs on demand, which through a file would be a seek and a read for each.
    const Mapped& m = map(key.path);
    TTF_Font* f = m.data ? TTF_OpenFontRW(SDL_RWFromConstMem(m.data, static_cast<int>(m.size)), 1, key.size)
                         : TTF_OpenFont(key.path.c_str(), key.size);
    if (!f) {
        failed_[key.path] = true;
        log::Warning("[Fonts] cannot open '" + key.path + "', its text is not drawn: " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_.emplace(key, f);
    return f;
}

const FontLibrary::Mapped& FontLibrary::map(const std::string& path) {
    auto [it, fresh] = mapped_.try_emplace(path);
    Mapped& m = it->second;
    if (!fresh) return m;
    // A regular file only, of a size a memory stream can take; anything else is opened as a
    // file by the font engine, as before.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return m;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= std::numeric_limits<int>::max()) {
        void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            m.data = p;
            m.size = static_cast<size_t>(st.st_size);
        }
    }
    close(fd);
    return m;
}

bool FontLibrary::Available(const std::string& path) { return Open({path, 16}) != nullptr; }

bool FontLibrary::Provides(const std::string& path, uint32_t cp) {
    auto& cache = coverage_[path];
    auto it = cache.find(cp);
    if (it != cache.end()) return it->second;
    TTF_Font* f = Open({path, 16});
    bool has = f && TTF_GlyphIsProvided32(f, cp) != 0;
    cache.emplace(cp, has);
    return has;
}

void FontLibrary::Measure(const FontKey& key, std::string_view utf8, int& w, int& h) {
    TTF_Font* f = Open(key);
    if (f) {
        std::string s(utf8);
        auto& sizes = measured_[key];
        if (auto it = sizes.find(s); it != sizes.end()) {
            w = it->second.first;
            h = it->second.second;
            return;
        }
        if (TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0) {
            if (measuredCount_ >= kMeasuredCap) {
                for (auto& [k, m] : measured_) m.clear();
                measuredCount_ = 0;
            }
            sizes.emplace(std::move(s), std::make_pair(w, h));
            ++measuredCount_;
            return;
        }
    }
    // No face: a rough advance per character keeps layout and hit areas sensible.
    float width = 0;
    for (size_t i = 0; i < utf8.size();) width += IsCjk(DecodeUtf8(utf8, i)) ? key.size : key.size * 0.55f;
    w = static_cast<int>(width + 0.5f);
    h = static_cast<int>(key.size * 1.2f + 0.5f);
}

int FontLibrary::LineHeight(const FontKey& key) {
    if (TTF_Font* f = Open(key)) return TTF_FontLineSkip(f);
    return static_cast<int>(key.size * 1.2f + 0.5f);
}

void FontLibrary::Warm(std::initializer_list<std::string_view> paths, std::initializer_list<int> sizes) {
    // Every printable Latin letter once per face and size fills the engine's glyph cache, which
    // is what the first label at a new size otherwise pays for (a glyph load per letter).
    std::string latin;
    for (char c = ' '; c <= '~'; ++c) latin += c;
    for (std::string_view p : paths) {
        if (!Available(std::string(p))) continue;
        int w = 0, h = 0;
        Measure({std::string(p), 16}, "Ag", w, h);
        for (int size : sizes) Measure({std::string(p), size}, latin, w, h);
    }
}

uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {  // stray or truncated sequence
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsCjk(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) ||   // Hangul jamo
           (cp >= 0x2E80 && cp <= 0x9FFF) ||   // CJK radicals, kana, ideographs
           (cp >= 0xA960 && cp <= 0xA97F) ||   // Hangul jamo extended
           (cp >= 0xAC00 && cp <= 0xD7FF) ||   // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||   // compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF) ||   // full-width forms
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

}  // namespace qx
