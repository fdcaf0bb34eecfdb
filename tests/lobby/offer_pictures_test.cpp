// The shop's offer card as the picture tools draw it: the sale's old price reads as an old
// price, its letters struck through by one line, and not as a second buy button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/markup.h"
#include "engine/ui/widget.h"
#include "lobby/SC_ShopEvent.h"
#include "texts/TD.h"
#include "tools/shots/shots.h"

namespace {

int Difference(uint32_t a, uint32_t b) {
    return std::abs(static_cast<int>((a >> 16) & 255) - static_cast<int>((b >> 16) & 255)) +
           std::abs(static_cast<int>((a >> 8) & 255) - static_cast<int>((b >> 8) & 255)) +
           std::abs(static_cast<int>(a & 255) - static_cast<int>(b & 255));
}

// The pixels a label paints: the screen drawn with it and without it.
std::vector<uint8_t> InkOf(const shots::Shot& shot, qx::UILabel* label) {
    auto r = qx::Renderer::CreateOffscreen();
    if (!r) return {};
    shots::Paint(shot, *r);
    const std::vector<uint32_t> with = r->ReadPixels();
    label->object()->SetActive(false);
    shots::Paint(shot, *r);
    const std::vector<uint32_t> without = r->ReadPixels();
    label->object()->SetActive(true);
    std::vector<uint8_t> ink(with.size());
    for (size_t i = 0; i < with.size(); ++i) ink[i] = Difference(with[i], without[i]) > 48;
    return ink;
}

// Whether the old price's letters have a line through them.
void ExpectStruckThrough(const shots::Shot& shot, qx::UILabel* old) {
    constexpr int W = qx::Renderer::kLogicalWidth, H = qx::Renderer::kLogicalHeight;
    const std::string text = qx::StripMarkup(old->text());
    const std::vector<uint8_t> ink = InkOf(shot, old);
    ASSERT_EQ(ink.size(), static_cast<size_t>(W) * H);
    int x0 = W, x1 = -1, y0 = H, y1 = -1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (ink[static_cast<size_t>(y) * W + x]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    ASSERT_GE(x1, x0) << "the old price is drawn";
    // A line through the letters: some row of their middle half inked from end to end, across
    // the gaps between the letters and words.
    int longest = 0;
    for (int y = y0 + (y1 - y0) / 4; y <= y1 - (y1 - y0) / 4; ++y) {
        int run = 0;
        for (int x = x0; x <= x1; ++x) {
            run = ink[static_cast<size_t>(y) * W + x] ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_GE(longest, (x1 - x0 + 1) * 9 / 10) << "\"" << text << "\" has no line through it";
}

TEST(OfferPicturesTest, TheOldPriceOfASaleIsStruckThrough) {
    const std::string scratch =
        (std::filesystem::temp_directory_path() / ("qx_offer_pictures_" + std::to_string(::getpid()))).string();
    int checked = 0;
    for (TD::LANGUAGE_TYPE lang : {TD::LANGUAGE_TYPE::ENG, TD::LANGUAGE_TYPE::KOR}) {
        SCOPED_TRACE(TD::LanguageTypeName(lang));
        shots::LobbyScreens(lang, scratch, [&](const shots::Shot& shot) {
            if (shot.name != "shop_after_opening") return true;
            for (SC_ShopEvent* card : shot.scene.FindObjectsOfType<SC_ShopEvent>(false)) {
                qx::UILabel* old = card->Label_Main_Shop_Event_Price_Sale.get();
                if (!old || !old->object()->activeInHierarchy()) continue;  // a card without a sale
                ++checked;
                ExpectStruckThrough(shot, old);
            }
            return true;
        });
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    EXPECT_EQ(checked, 2) << "the sale card's old price, in both languages";
}

}  // namespace
