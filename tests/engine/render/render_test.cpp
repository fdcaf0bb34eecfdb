// Sprite tables, text layout with the fallback face, and the off-screen renderer.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "engine/data_pack.h"
#include "engine/log.h"
#include "engine/render/atlas.h"
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"
#include "engine/render/text_layout.h"

namespace {

using namespace qx;

bool HaveFonts() {
    return FontLibrary::Get().Available(fontpaths::kLatin) && FontLibrary::Get().Available(fontpaths::kCjk);
}

uint32_t Argb(Color c) {
    auto b = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    return (b(c.a) << 24) | (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

TEST(HexColor, ParsesSixAndEightDigitsAndRejectsTheRest) {
    struct Case {
        const char* text;
        bool ok;
        Color expect;
    } cases[] = {
        {"#ff0000", true, {1, 0, 0, 1}},
        {"00FF00", true, {0, 1, 0, 1}},
        {"#0000ff80", true, Color::Bytes(0, 0, 255, 128)},
        {"#12345", false, {}},
        {"#gg0000", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        auto got = ParseHexColor(c.text);
        ASSERT_EQ(got.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(*got, c.expect) << c.text;
        }
    }
}

TEST(Atlas, ReadsRowsAndDrawsUnknownNamesAsLoggedPlaceholders) {
    auto atlas = Atlas::Parse("T", R"({"sprites": {
        "btn": {"shape": "round", "w": 200, "h": 80, "radius": 20, "color": "#336699",
                "gradient": "#112233", "outline": "#ffffff", "outlineWidth": 4, "border": [10, 11, 12, 13]},
        "coin": {"shape": "circle", "inner": {"shape": "ring", "w": 10, "h": 10, "scale": 0.5}},
        "odd": {"shape": "blob"}}})");
    const SpriteDef* btn = atlas->Find("btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->shape, Shape::Round);
    EXPECT_EQ(btn->width, 200);
    EXPECT_EQ(btn->height, 80);
    EXPECT_EQ(btn->color, Color::Bytes(0x33, 0x66, 0x99));
    ASSERT_TRUE(btn->gradient.has_value());
    EXPECT_EQ(btn->border[3], 13);
    EXPECT_FALSE(btn->placeholder);
    ASSERT_NE(atlas->Find("coin")->inner, nullptr);
    EXPECT_EQ(atlas->Find("coin")->inner->shape, Shape::Ring);
    EXPECT_EQ(atlas->Find("odd")->shape, Shape::Round);  // unknown shape falls back

    EXPECT_EQ(atlas->Find("null"), nullptr);
    EXPECT_EQ(atlas->Find(""), nullptr);

    log::Capture cap;
    const SpriteDef* a = atlas->Find("no_such");
    const SpriteDef* b = atlas->Find("no_such");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->placeholder);
    EXPECT_EQ(a, b);
    EXPECT_EQ(cap.lines(), 1);
    EXPECT_NE(atlas->Find("other_missing")->color, a->color);  // colour comes from the name
}

TEST(Atlas, BrokenTableIsAnEmptyAtlas) {
    log::Capture cap;
    auto atlas = Atlas::Parse("Broken", "{ not json");
    EXPECT_TRUE(atlas->Names().empty());
    EXPECT_GE(cap.lines(), 1);
    EXPECT_TRUE(atlas->Find("x")->placeholder);
}

TEST(Atlas, ShippedUiTableHasTheStarterSetAndParsesCleanly) {
    Atlas::ClearCache();
    log::Capture cap;
    auto atlas = Atlas::Load("Atlas/Atlas_UI");
    for (const char* n : {"white", "circle", "star", "icon_coin", "icon_gem", "btn_close", "panel_frame", "btn_blue",
                          "btn_green", "btn_orange", "bar_fill", "slider_thumb"})
        EXPECT_TRUE(atlas->Has(n)) << n;
    EXPECT_EQ(cap.lines(), 0) << cap.text();
    EXPECT_EQ(Atlas::Load("Atlas_UI"), atlas);  // both spellings name one cached table
}

// Field by field, the smaller shape on top included.
bool SameRow(const SpriteDef& a, const SpriteDef& b) {
    SpriteDef x = a, y = b;
    x.inner.reset();
    y.inner.reset();
    if (!(x == y) || !a.inner != !b.inner) return false;
    return !a.inner || SameRow(*a.inner, *b.inner);
}

void ExpectSameTable(const Atlas& want, const Atlas& got) {
    ASSERT_EQ(want.Names(), got.Names());
    for (const std::string& n : want.Names()) EXPECT_TRUE(SameRow(*want.Find(n), *got.Find(n))) << n;
}

// The build keeps every shipped table in binary form; read from it, a table is row for row the
// one its JSON files give, and a pack that does not fit the JSON as it is, or is damaged, is
// passed over for the JSON.
TEST(Atlas, APackedTableIsTheTableItsJsonGives) {
    const std::string built = PackDir();
    std::string tmpl = (std::filesystem::temp_directory_path() / "qx_atlas_packs_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    for (const char* name : {"Atlas_UI", "Atlas_UI_02"}) {
        SCOPED_TRACE(name);
        auto json = Atlas::FromJsonFiles(name);
        ASSERT_NE(json, nullptr);
        EXPECT_GT(json->Names().size(), 50u);
        SetPackDir(built);
        auto fromBuild = Atlas::FromPack(name);
        ASSERT_NE(fromBuild, nullptr) << "the build writes a pack of every table into " << built;
        ExpectSameTable(*json, *fromBuild);

        // A pack written here, then one of another source, one cut short and one with a byte changed.
        SetPackDir(tmpl);
        auto file = Atlas::PackFromContent(name);
        ASSERT_TRUE(file);
        ASSERT_TRUE(WritePack(tmpl, Atlas::PackName(name), *file));
        ExpectSameTable(*json, *Atlas::FromPack(name));
        for (std::string bad : {*file + "x", file->substr(0, file->size() - 9), *file}) {
            bad[bad.size() / 2] ^= 0x01;
            ASSERT_TRUE(WritePack(tmpl, Atlas::PackName(name), bad));
            EXPECT_EQ(Atlas::FromPack(name), nullptr);
            Atlas::ClearCache();
            ExpectSameTable(*json, *Atlas::Load(name));  // from the JSON
        }
    }
    SetPackDir(built);
    Atlas::ClearCache();
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}

TEST(Shapes, OutlinesStayInsideTheirBoxAndSurroundTheCentre) {
    for (Shape s : {Shape::Rect, Shape::Round, Shape::Circle, Shape::Triangle, Shape::Hexagon, Shape::Star,
                    Shape::Diamond, Shape::Capsule, Shape::Arrow}) {
        auto pts = ShapeOutline(s, 100, 60, 20);
        ASSERT_GE(pts.size(), 3u);
        float area = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            EXPECT_LE(std::fabs(pts[i].x), 50.01f);
            EXPECT_LE(std::fabs(pts[i].y), 30.01f);
            area += Cross(pts[i], pts[(i + 1) % pts.size()]);
        }
        EXPECT_GT(area, 0) << "counter-clockwise around the centre, shape " << static_cast<int>(s);
    }
}

TEST(TextLayout, MissingGlyphsGoToTheFallbackFaceWithEitherPrimary) {
    if (!HaveFonts()) GTEST_SKIP() << "system fonts not installed";
    std::vector<TextRun> runs{{"Play 시작", Color::White()}};
    TextFonts latin;  // DejaVu first, Noto CJK as fallback
    TextLayout a = LayoutText(runs, latin, {});
    ASSERT_EQ(a.lines.size(), 1u);
    std::string primaryText, fallbackText;
    for (auto& p : a.lines[0].pieces) (p.fallback ? fallbackText : primaryText) += p.text;
    EXPECT_EQ(primaryText, "Play ");
    EXPECT_EQ(fallbackText, "시작");
    for (auto& p : a.lines[0].pieces) EXPECT_EQ(p.font.path, p.fallback ? latin.fallback : latin.regular);

    TextFonts cjk{fontpaths::kCjk, fontpaths::kCjkBold, fontpaths::kLatin, fontpaths::kLatinBold};
    TextLayout b = LayoutText(runs, cjk, {});
    ASSERT_EQ(b.lines.size(), 1u);
    for (auto& p : b.lines[0].pieces) EXPECT_FALSE(p.fallback) << p.text;  // the CJK face has Latin too
    EXPECT_GT(b.width, 0);
}

TEST(TextLayout, WrapsAtSpacesForLatinAndKoreanAndPerCharacterForChineseAndJapanese) {
    if (!HaveFonts()) GTEST_SKIP() << "system fonts not installed";
    TextFonts fonts;
    TextLayoutParams p;
    p.fontSize = 24;
    TextLayout one = LayoutText({{"alpha beta gamma"}}, fonts, p);
    p.maxWidth = one.width * 0.6f;
    TextLayout wrapped = LayoutText({{"alpha beta gamma"}}, fonts, p);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    std::string first;
    for (auto& piece : wrapped.lines[0].pieces) first += piece.text;
    EXPECT_EQ(first, "alpha beta");  // the break space is dropped
    for (auto& l : wrapped.lines) EXPECT_LE(l.width, p.maxWidth + 0.5f);

    // Korean has spaces between its words and breaks only there, even where a word changes
    // colour inside; a word longer than the line still breaks where it must.
    auto lineTexts = [](const TextLayout& l) {
        std::vector<std::string> out;
        for (auto& line : l.lines) {
            out.emplace_back();
            for (auto& piece : line.pieces) out.back() += piece.text;
        }
        return out;
    };
    const std::vector<TextRun> korean = {{"공이 바닥에 닿으면 "}, {"멈춥", Color::Bytes(255, 255, 0)}, {"니다."}};
    for (float width : {24 * 4.5f, 24 * 6.0f, 24 * 8.0f}) {
        p.maxWidth = width;
        const TextLayout k = LayoutText(korean, fonts, p);
        EXPECT_GE(k.lines.size(), 2u) << width;
        std::string joined;
        for (const std::string& line : lineTexts(k)) joined += (joined.empty() ? "" : " ") + line;
        EXPECT_EQ(joined, "공이 바닥에 닿으면 멈춥니다.") << "broken at spaces only, width " << width;
        for (auto& l : k.lines) EXPECT_LE(l.width, p.maxWidth + 0.5f);
    }
    p.maxWidth = 24 * 3.5f;
    TextLayout k = LayoutText({{"가나다라마바사아"}}, fonts, p);  // one word wider than the line
    EXPECT_GE(k.lines.size(), 2u);
    for (auto& l : k.lines) EXPECT_LE(l.width, p.maxWidth + 0.5f);
    // Chinese and Japanese still break after any character.
    TextLayout j = LayoutText({{"ボールが床に落ちると止まります"}}, fonts, p);
    EXPECT_GE(j.lines.size(), 3u);
    for (auto& l : j.lines) EXPECT_LE(l.width, p.maxWidth + 0.5f);

    TextLayout nl = LayoutText({{"a\nb\n"}}, fonts, {});
    EXPECT_EQ(nl.lines.size(), 3u);
    EXPECT_GT(nl.lines[1].y, nl.lines[0].y);
}

TEST(TextLayout, NoWrappedLineIsWiderThanTheWrapWidth) {
    if (!HaveFonts()) GTEST_SKIP() << "system fonts not installed";
    // Korean in three colours: each character measured alone adds up to less than the line
    // measured whole, which used to leave lines a few pixels over the width.
    const std::vector<TextRun> runs = {{"고급 장비", Color::Bytes(0, 255, 0)}, {", "},
                                       {"희귀 장비", Color::Bytes(0, 129, 204)}, {" 또는 "},
                                       {"에픽 장비 1개가 들어 있습니다", Color::Bytes(168, 64, 255)}};
    TextFonts cjk{fontpaths::kCjk, fontpaths::kCjkBold, fontpaths::kLatin, fontpaths::kLatinBold};
    int checked = 0;
    for (int size = 13; size <= 28; ++size)
        for (float width : {180.0f, 244.0f, 308.0f, 400.0f}) {
            TextLayoutParams p;
            p.fontSize = size;
            p.maxWidth = width;
            const TextLayout l = LayoutText(runs, cjk, p);
            std::string all;
            for (const TextLine& line : l.lines) {
                EXPECT_LE(line.width, width + 0.5f) << "size " << size << " width " << width;
                for (const TextPiece& piece : line.pieces)
                    for (char c : piece.text)
                        if (c != ' ') all += c;
            }
            EXPECT_EQ(all, "고급장비,희귀장비또는에픽장비1개가들어있습니다") << "nothing lost but spaces";
            ++checked;
        }
    EXPECT_EQ(checked, 64);
}

TEST(TextLayout, AWordMovedOnByTheWholeLineMeasureKeepsTheSpaceBeforeTheNext) {
    if (!HaveFonts()) GTEST_SKIP() << "system fonts not installed";
    // A line measured whole can come out wider than its words measured one by one; its last
    // word then goes on to the next line, and the space between it and that line's first word
    // has to come along ("moving)to dash." was drawn).
    const std::vector<std::pair<std::vector<TextRun>, TextFonts>> cases = {
        {{{"Press both buttons at once (or Shift while moving) to dash."}}, TextFonts{}},
        {{{"Drücke beide Tasten zugleich (oder "}, {"Umschalt", Color::Bytes(255, 200, 0)}, {" beim Laufen), um zu sprinten."}},
         TextFonts{}}};
    for (const auto& [runs, fonts] : cases) {
        std::string whole;
        for (const TextRun& r : runs) whole += r.text;
        for (int size = 13; size <= 28; size += 3)
            for (int width = 120; width <= 640; width += 3) {
                TextLayoutParams p;
                p.fontSize = size;
                p.maxWidth = static_cast<float>(width);
                const TextLayout l = LayoutText(runs, fonts, p);
                std::string joined;
                for (const TextLine& line : l.lines) {
                    if (!joined.empty()) joined += ' ';
                    for (const TextPiece& piece : line.pieces) joined += piece.text;
                }
                ASSERT_EQ(joined, whole) << "size " << size << " width " << width;
            }
    }
}

TEST(TextLayout, MissingFontFileMeasuresByEstimateAndLogsOnce) {
    log::Capture cap;
    TextFonts none{"/nonexistent/a.ttf", "/nonexistent/a.ttf", "/nonexistent/b.ttf", "/nonexistent/b.ttf"};
    TextLayout l = LayoutText({{"hello"}}, none, {});
    LayoutText({{"again"}}, none, {});
    EXPECT_GT(l.width, 0);
    std::string log = cap.text();
    const std::string line = "cannot open '/nonexistent/a.ttf'";
    size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
    auto r = Renderer::CreateOffscreen(64, 64);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->DrawTextScreen({"/nonexistent/a.ttf", 20}, "x", {0, 0}, Color::White()));
}

// Measured sizes are kept per face and size: a size remembered for one face must never answer
// for another, and one remembered before the store was emptied must still be right after.
TEST(TextLayout, RememberedSizesAnswerOnlyForTheirOwnFaceAndSize) {
    if (!HaveFonts()) GTEST_SKIP() << "no system fonts";
    FontLibrary& lib = FontLibrary::Get();
    auto size = [&](const char* path, int px, const std::string& text) {
        int w = 0, h = 0;
        lib.Measure({path, px}, text, w, h);
        return std::make_pair(w, h);
    };
    const auto small = size(fontpaths::kLatin, 16, "Wide words");
    EXPECT_GT(size(fontpaths::kLatin, 32, "Wide words").first, small.first);
    EXPECT_NE(size(fontpaths::kLatinBold, 16, "Wide words").first, small.first);
    EXPECT_LT(size(fontpaths::kLatin, 16, "Wide").first, small.first);
    // More distinct strings than are kept: the store empties on the way and starts again.
    for (int i = 0; i < (1 << 15); ++i) size(fontpaths::kLatin, 16, std::to_string(i));
    EXPECT_EQ(size(fontpaths::kLatin, 16, "Wide words"), small);
    EXPECT_EQ(size(fontpaths::kLatin, 16, "12345"), size(fontpaths::kLatin, 16, "12345"));
}

class Offscreen : public ::testing::Test {
protected:
    void SetUp() override {
        r = Renderer::CreateOffscreen(200, 100);
        ASSERT_TRUE(r);
    }
    uint32_t at(int x, int y) { return r->ReadPixels()[static_cast<size_t>(y) * r->width() + x]; }
    std::unique_ptr<Renderer> r;
};

TEST_F(Offscreen, PrimitivesLandWhereTheySayAndClipRespectsBounds) {
    const Color bg = Color::Bytes(0, 0, 0), red = Color::Bytes(255, 0, 0), blue = Color::Bytes(0, 0, 255);
    r->Clear(bg);
    r->FillRect({10, 10, 30, 30}, red);
    r->FillCircle({150, 50}, 20, blue);
    r->PushClip({0, 0, 100, 100});
    r->FillRect({90, 80, 40, 10}, red);  // half outside the clip
    r->PopClip();
    EXPECT_EQ(at(25, 25), Argb(red));
    EXPECT_EQ(at(5, 5), Argb(bg));
    EXPECT_EQ(at(150, 50), Argb(blue));
    EXPECT_EQ(at(150, 25), Argb(bg));  // outside the circle's radius
    EXPECT_EQ(at(95, 85), Argb(red));
    EXPECT_EQ(at(110, 85), Argb(bg));
}

TEST_F(Offscreen, SpritesTintFlipAndFill) {
    auto atlas = Atlas::Parse("T", R"({"sprites": {"w": {"shape": "rect", "w": 10, "h": 10, "color": "#ffffff"},
                                                   "tri": {"shape": "triangle", "w": 40, "h": 40, "color": "#ffffff"}}})");
    Affine2 screen;  // local y up -> screen y down, origin at the target's centre
    screen.d = -1;
    screen.tx = 100;
    screen.ty = 50;
    r->Clear(Color::Black());
    SpriteDrawParams tint;
    tint.tint = Color::Bytes(0, 255, 0);
    r->DrawSprite(*atlas->Find("w"), screen, {-60, 0}, 40, 40, tint);
    SpriteDrawParams half;
    half.type = SpriteType::Filled;
    half.fillAmount = 0.5f;
    r->DrawSprite(*atlas->Find("w"), screen, {0, 0}, 40, 40, half);
    EXPECT_EQ(at(40, 50), Argb(Color::Bytes(0, 255, 0)));
    EXPECT_EQ(at(85, 50), Argb(Color::White()));  // left half filled
    EXPECT_EQ(at(115, 50), Argb(Color::Black()));

    // A triangle points up: its top row is narrow, its bottom row wide.
    r->Clear(Color::Black());
    r->DrawSprite(*atlas->Find("tri"), screen, {0, 0}, 40, 40);
    EXPECT_EQ(at(100, 35), Argb(Color::White()));
    EXPECT_EQ(at(85, 35), Argb(Color::Black()));
    EXPECT_EQ(at(85, 68), Argb(Color::White()));
}

// A sprite its table lacks is drawn as a placeholder and remembered by name across frames,
// until cleared; a drawn row or a sprite drawn invisibly is not; the names kept are bounded.
TEST_F(Offscreen, PlaceholderSpritesAreListedByTableAndName) {
    auto atlas = Atlas::Parse("T", R"({"sprites": {"w": {"shape": "rect", "w": 10, "h": 10}}})");
    Affine2 screen;
    log::Capture quiet;
    r->Clear(Color::Black());
    r->DrawSprite(*atlas->Find("w"), screen, {50, 50}, 20, 20);
    EXPECT_TRUE(r->missingSprites().empty());
    r->DrawSprite(*atlas->Find("gone"), screen, {50, 50}, 20, 20);
    SpriteDrawParams hidden;
    hidden.tint = Color::Clear();
    r->DrawSprite(*atlas->Find("unseen"), screen, {50, 50}, 20, 20, hidden);
    r->Clear(Color::Black());
    r->DrawSprite(*atlas->Find("gone"), screen, {50, 50}, 20, 20);
    EXPECT_EQ(r->missingSprites(), (std::set<std::string>{"T/gone"}));
    EXPECT_EQ(r->missingSpriteDraws(), 2);
    for (int i = 0; i < 200; ++i) r->DrawSprite(*atlas->Find("n" + std::to_string(i)), screen, {50, 50}, 20, 20);
    EXPECT_EQ(r->missingSprites().size(), Renderer::kMissingSpritesKept);
    EXPECT_EQ(r->missingSpriteDraws(), 202);
    r->clearMissingSprites();
    EXPECT_TRUE(r->missingSprites().empty());
    EXPECT_EQ(r->missingSpriteDraws(), 0);
}

TEST_F(Offscreen, AnArrowPointsUpItsHeadOverAShaftHalfAsWide) {
    auto atlas = Atlas::Parse("T", R"({"sprites": {"a": {"shape": "arrow", "w": 40, "h": 80, "color": "#ffffff"}}})");
    ASSERT_FALSE(atlas->Find("a")->placeholder);
    Affine2 screen;
    screen.d = -1;
    screen.tx = 100;
    screen.ty = 50;
    r->Clear(Color::Black());
    r->DrawSprite(*atlas->Find("a"), screen, {0, 0}, 40, 80);
    auto width = [&](int y) {
        int n = 0;
        for (int x = 70; x < 130; ++x) n += at(x, y) == Argb(Color::White());
        return n;
    };
    EXPECT_LE(width(14), 6) << "the tip, near the top";
    EXPECT_GE(width(48), 34) << "the head's base, at the middle";
    EXPECT_NEAR(width(80), 20, 2) << "the shaft, half the head's width";
    EXPECT_EQ(width(5), 0) << "nothing above the tip";
}

TEST_F(Offscreen, TextIsCachedAndPngHasTheTargetSize) {
    if (!HaveFonts()) GTEST_SKIP() << "system fonts not installed";
    r->Clear(Color::Black());
    FontKey key{fontpaths::kLatinBold, 30};
    ASSERT_TRUE(r->DrawTextScreen(key, "Hi", {10, 10}, Color::White()));
    ASSERT_TRUE(r->DrawTextScreen(key, "Hi", {100, 10}, Color::White()));
    EXPECT_EQ(r->cachedTextCount(), 1u);
    auto px = r->ReadPixels();
    EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0; }));

    std::string path = ::testing::TempDir() + "qx_render_test.png";
    ASSERT_TRUE(r->SavePng(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 200);
    EXPECT_EQ(s->h, 100);
    SDL_FreeSurface(s);
    std::remove(path.c_str());
}

}  // namespace
