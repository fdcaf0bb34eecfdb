// The treasure boxes: which kind each button opens and what it costs, the re-open chain with
// its discounts, the ten-box pull with its forced epic, the free timers, and a cost that is
// charged before anything is drawn (a refused charge grants nothing).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/recording_backend.h"
#include "engine/input/screen_space.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "lobby/PopUpMainShopGacha.h"
#include "lobby/SC_Gacha_Slot.h"
#include "lobby/SC_TreasureBox.h"
#include "lobby/UIManagerMainShop.h"
#include "shop_fixture.h"
#include "profile/SC_EquipmentItem.h"

namespace {
using I = DB_Item;
}

class ShopBoxesTest : public ShopTest {
protected:
    ShopBoxesTest() {
        profile().GACHA_RANDOM_SEED_NORMAL(4242);
        profile().setTutorialRewardCount(20);
        ShowShop();  // the hub shows the tab
    }
    UIManagerMainShop& shop() { return *UIManagerMainShop::Ins(); }
    PopUpMainShopGacha& popup() { return *shop().popUpMainShopGacha.get(); }
    // Runs an opening to its end (the back button shows).
    void Finish() {
        for (int i = 0; i < 60 * 10 && popup().isGachaPlaying(); ++i) Frames(1);
        ASSERT_FALSE(popup().isGachaPlaying());
    }
    std::string ReopenPrice() { return popup().Label_Button_Reopen_Price()->text(); }
};

TEST_F(ShopBoxesTest, ReopenChainChargesFirstPriceThenItsDiscountsWithConfirmationOnlyFirst) {
    struct Step {
        int gemsCharged;
        bool confirmed;
        const char* reopenPrice;
    };
    struct Chain {
        const char* name;
        void (UIManagerMainShop::*first)();
        std::vector<Step> steps;
    };
    const Chain chains[] = {
        {"normal", &UIManagerMainShop::OpenGachaBox_Normal_Paid, {{60, true, "[b]x50"}, {50, false, "[b]x50"}, {50, false, "[b]x50"}}},
        {"premium",
         &UIManagerMainShop::OpenGachaBox_Premium,
         {{300, true, "[b]x280"}, {280, false, "[b]x260"}, {260, false, "[b]x260"}, {260, false, "[b]x260"}}},
        {"ten", &UIManagerMainShop::OpenGachaBox_Primium10, {{2600, true, "[b]x2600"}, {2600, true, "[b]x2600"}}},
    };
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.name);
        profile().setGem(100000);
        profile().setGachaPrimiumFreeTimer(10000);  // premium not free now
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const int gems = profile().getGem();
            const size_t items = Owned();
            if (i == 0) {
                (shop().*c.first)();
            } else {
                ASSERT_TRUE(qx::UI::Click(popup().Obj_Button_ReOpen().get()));
            }
            EXPECT_EQ(dialog().isShown(), c.steps[i].confirmed);
            if (c.steps[i].confirmed) {
                ASSERT_TRUE(ConfirmDialog());
            }
            Finish();
            EXPECT_EQ(gems - profile().getGem(), c.steps[i].gemsCharged);
            EXPECT_EQ(Owned() - items, c.name == std::string("ten") ? 10u : 1u);
            EXPECT_EQ(ReopenPrice(), c.steps[i].reopenPrice);
        }
        // A shop button starts the chain again at the first price.
        const int gems = profile().getGem();
        (shop().*c.first)();
        ASSERT_TRUE(ConfirmDialog());
        Finish();
        EXPECT_EQ(gems - profile().getGem(), c.steps[0].gemsCharged);
    }
}

TEST_F(ShopBoxesTest, KeyBoxReopensWithAKeyWhileOneIsLeftThenAtTheFirstGemPrice) {
    profile().setGem(1000);
    profile().setSilverKey(2);
    profile().setGachaNormalFreeTimer(10000);
    shop().OpenGachaBox_Normal();  // not free: a key is held
    EXPECT_FALSE(dialog().isShown());
    Finish();
    EXPECT_EQ(profile().getSilverKey(), 1);
    EXPECT_EQ(shop().gachaType, I::ITEM_TYPE_NORMAL_GACHA_KEY);
    EXPECT_EQ(ReopenPrice(), "[b]x1");
    ASSERT_TRUE(qx::UI::Click(popup().Obj_Button_ReOpen().get()));
    Finish();
    EXPECT_EQ(profile().getSilverKey(), 0);
    EXPECT_EQ(profile().getGem(), 1000);
    EXPECT_EQ(shop().gachaType, I::ITEM_TYPE_NORMAL_GACHA_GEM);
    EXPECT_EQ(ReopenPrice(), "[b]x60");
    ASSERT_TRUE(qx::UI::Click(popup().Obj_Button_ReOpen().get()));
    EXPECT_TRUE(dialog().isShown());  // the first gem price asks again
}

TEST_F(ShopBoxesTest, TheReopenPriceStaysUnderItsCaptionWhateverItsPicture) {
    // The silver key's tall picture reached up into "Open Again" (a gem sits low enough).
    profile().setGem(1000);
    profile().setSilverKey(2);
    profile().setGachaNormalFreeTimer(10000);
    auto uiY = [](const std::array<qx::Vec2, 4>& c, bool top) {
        float y = qx::screen::WorldToUi(c[0]).y;
        for (const qx::Vec2& p : c) y = top ? std::max(y, qx::screen::WorldToUi(p).y) : std::min(y, qx::screen::WorldToUi(p).y);
        return y;
    };
    for (const char* price : {"[b]x1", "[b]x60"}) {
        if (std::string(price) == "[b]x1") shop().OpenGachaBox_Normal();
        else ASSERT_TRUE(qx::UI::Click(popup().Obj_Button_ReOpen().get()));
        Finish();
        ASSERT_EQ(ReopenPrice(), price);
        qx::UILabel* caption = popup().Label_Button_ReOpen().get();
        qx::UISprite* icon = popup().Sprite_Reopen_Goods().get();
        const qx::Vec2 printed = caption->printedSize();
        const float captionBottom = qx::screen::WorldToUi(caption->object()->position()).y - printed.y / 2.0f;
        EXPECT_LE(uiY(icon->worldCorners(), true), captionBottom) << price;
        // Still a picture a player can make out.
        EXPECT_GE(uiY(icon->worldCorners(), true) - uiY(icon->worldCorners(), false), 24.0f) << price;
    }
}

TEST_F(ShopBoxesTest, TenBoxPullGrantsTenChargesOnceAndForcesTheEpicAtTheTenthPremiumBox) {
    profile().setGem(2600);
    profile().GACHA_PREMIUM_OPEN_COUNT(3);
    const size_t items = Owned();
    shop().OpenGachaBox_Primium10();
    ASSERT_TRUE(ConfirmDialog());
    Finish();
    EXPECT_EQ(profile().getGem(), 0);
    EXPECT_EQ(Owned() - items, 10u);
    EXPECT_EQ(profile().GACHA_PREMIUM_OPEN_COUNT(), 13);
    // The seventh draw brings the count to 10: forced to grade 4 (index 3), and the slot glows.
    SC_Gacha_Slot& seventh = *popup().gachaSlots()[6].get();
    ASSERT_TRUE(seventh.getEquipmentItem());
    EXPECT_EQ(seventh.getEquipmentItem()->iItemGrade, 3);
    EXPECT_TRUE(seventh.isEpicGet);
    int epics = 0;
    for (auto& s : popup().gachaSlots()) {
        EXPECT_EQ(s->isEpicGet, s->getEquipmentItem()->iItemGrade > 2);
        epics += s->isEpicGet;
    }
    // Each epic slot comes out with the finish sound, every other with the open sound (one more
    // open sound is the box's own).
    int finishes = 0, opens = 0;
    for (const qx::PlayRecord& r : qx::AudioSystem::Of(scene).recorder()->plays()) {
        finishes += r.clipId.find("GachaBoxOpen/box_finish") != std::string::npos;
        opens += r.clipId.find("GachaBoxOpen/box_open") != std::string::npos;
    }
    EXPECT_EQ(finishes, epics);
    EXPECT_EQ(opens, 1 + 10 - epics);
}

TEST_F(ShopBoxesTest, ARefusedChargeDrawsAndGrantsNothingAndReleasesTheScreen) {
    // The server clock drops while the confirmation is open: OK starts the opening, whose charge refuses.
    profile().setGem(1000);
    shop().OpenGachaBox_Normal_Paid();
    ASSERT_TRUE(dialog().isShown());
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    const size_t items = Owned();
    const int stream = profile().GACHA_RANDOM_USING_COUNT_NORMAL();
    ASSERT_TRUE(ConfirmDialog());
    Seconds(5);
    EXPECT_EQ(Owned(), items);
    EXPECT_EQ(profile().getGem(), 1000);
    EXPECT_EQ(profile().GACHA_RANDOM_USING_COUNT_NORMAL(), stream);  // nothing drawn either
    EXPECT_FALSE(popup().isGachaPlaying());
    EXPECT_FALSE(UI_TouchBlock::isTouchBlocking());
    EXPECT_EQ(shopTabPresses, 1);

    // A premium box the balance no longer covers when its opening starts: same, nothing counted.
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    profile().setGem(100);
    popup().OpenGachaOpenProcess(I::ITEM_TYPE_PRIMIUM_GACHA_GEM, AcheiveItem(I::ITEM_TYPE_OLD_ACHIVEMENT, I::ITEM_TYPE_GEM, 300));
    Seconds(5);
    EXPECT_EQ(Owned(), items);
    EXPECT_EQ(profile().getGem(), 100);
    EXPECT_EQ(profile().GACHA_PREMIUM_OPEN_COUNT(), 0);
    EXPECT_FALSE(popup().isGachaPlaying());
}

TEST_F(ShopBoxesTest, FreeBoxesRestartTheirTimersAndWaitForThem) {
    profile().setTutorialRewardCount(12);  // the tutorial's free box needs no video
    profile().setGem(0);
    EXPECT_EQ(profile().getGachaNormalFreeTimer(), -1);  // never set: free
    const size_t items = Owned();
    Frames(1);
    EXPECT_TRUE(shop().treasureBox->Normal_TreaseureBox[0]->activeSelf());
    shop().OpenGachaBox_Normal();
    EXPECT_EQ(profile().getGachaNormalFreeTimer(), now() + 86220);
    Finish();
    EXPECT_EQ(Owned() - items, 1u);
    Frames(1);
    // Not free now and no key: the gem mark and the countdown.
    EXPECT_TRUE(shop().treasureBox->Normal_TreaseureBox[2]->activeSelf());
    EXPECT_FALSE(shop().treasureBox->Normal_TreaseureBox[0]->activeSelf());
    EXPECT_NE(shop().treasureBox->Label_Main_Shop_Treasure_Box_Normal_Get_Free->text().find("23H5"), std::string::npos);
    shop().OpenGachaBox_Normal();  // now a gem box, which the player cannot afford
    EXPECT_FALSE(popup().isGachaPlaying());
    EXPECT_EQ(ToastText(), TD::Ins()->USER_GEM_NOT_ENOUGH);

    // The premium free box with the server clock disconnected: the toast, no box, the timer unchanged.
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    shop().OpenGachaBox_Premium();
    Frames(2);
    EXPECT_EQ(profile().getGachaPrimiumFreeTimer(), -1);
    EXPECT_FALSE(popup().isGachaPlaying());
    EXPECT_EQ(ToastText(), TD::Ins()->NETWORK_ERROR_RETRY);
    EXPECT_EQ(shop().treasureBox->Label_Main_Shop_Treasure_Box_Primium_Get_Free->text(), TD::Ins()->NETWORK_ERROR_RETRY);
}

TEST_F(ShopBoxesTest, AnOpeningTakesItsTimeAndBackWaitsForIt) {
    profile().setGem(1000);
    profile().setSilverKey(1);
    profile().setGachaNormalFreeTimer(10000);
    shop().OpenGachaBox_Normal();
    ASSERT_TRUE(popup().isGachaPlaying());
    EXPECT_TRUE(UI_TouchBlock::isTouchBlocking());
    popup().Back();
    EXPECT_EQ(shopTabPresses, 0);
    Seconds(3.9f);  // 1 s idle, 1.5 s opening, 1.5 s reveal
    EXPECT_FALSE(popup().Obj_Button_Back()->activeSelf());
    Seconds(0.3f);
    EXPECT_TRUE(popup().Obj_Button_Back()->activeSelf());
    EXPECT_FALSE(popup().isGachaPlaying());
    popup().Back();
    EXPECT_EQ(shopTabPresses, 1);
}

TEST_F(ShopBoxesTest, UnknownKindsAndShortagesOpenNothing) {
    shop().OpenGachaBox(12345);
    EXPECT_EQ(ToastText(), "Error Gacha Order");
    EXPECT_FALSE(popup().isGachaPlaying());
    // Too few gems for the ten-box pull: no opening, gachaType already moved on.
    profile().setGem(10);
    shop().OpenGachaBox_Primium10();
    EXPECT_FALSE(dialog().isShown());
    EXPECT_EQ(shop().gachaType, I::ITEM_TYPE_RE_PRIMIUM_10_GACHA_GEM);
    EXPECT_FALSE(popup().isGachaPlaying());
}

TEST_F(ShopBoxesTest, TheBoxDropsRattlesAndBurstsOpenInTheLightOfItsBestGrade) {
    profile().setSilverKey(1);
    profile().setGachaNormalFreeTimer(10000);
    shop().OpenGachaBox_Normal();
    ASSERT_TRUE(popup().isGachaPlaying());
    qx::Object* box = popup().ObjSkelectionAnim_Box().get();
    qx::Object* lid = popup().Sprite_Box_Lid()->object();
    // Waiting (1 s): it drops in from above, lands at its place and rattles, and stands straight
    // when the lid goes.
    Frames(2);
    EXPECT_GT(box->localPosition().y, 0.0f) << "still dropping";
    float rattle = 0;
    for (int f = 2; f < 58; ++f) {
        Frames(1);
        if (f > 30) rattle = std::max(rattle, std::abs(box->localRotation()));
    }
    EXPECT_GT(rattle, 3.0f);
    EXPECT_NEAR(box->localPosition().y, -40.0f, 0.5f);
    EXPECT_NEAR(box->localRotation(), 0.0f, 0.5f);
    EXPECT_NEAR(lid->localPosition().y, 110.0f, 0.5f) << "the lid holds until the box opens";
    // Opening: the lid flies off, light of the drawn item's grade swells and sparks burst out.
    Seconds(0.5f);
    const int grade = popup().revealGrade();
    const auto& item = profile().listEquipment().back();
    EXPECT_EQ(grade, item->iItemGrade);
    EXPECT_LT(lid->localPosition().x, -150.0f) << "flung off to the side";
    EXPECT_GT(lid->localPosition().y, 150.0f);
    EXPECT_GT(std::abs(lid->localRotation()), 20.0f);
    ASSERT_NE(popup().boxGlow(), nullptr);
    EXPECT_TRUE(popup().boxGlow()->activeInHierarchy());
    EXPECT_EQ(popup().boxGlow()->GetComponent<qx::UISprite>()->color, PopUpMainShopGacha::GradeLight(grade));
    int flying = 0;
    for (const auto& sp : popup().sparkles())
        if (sp && sp->activeInHierarchy() && std::abs(sp->localPosition().x) + std::abs(sp->localPosition().y - 55.0f) > 60.0f)
            ++flying;
    EXPECT_EQ(flying, PopUpMainShopGacha::kSparkles);
    // The reveal: the rays behind the item in the same light, the item rising out of the box.
    Seconds(1.1f);
    qx::Object* rays = popup().ObjSkelectionAnim_Effect_Item_BG().get();
    EXPECT_TRUE(rays->activeInHierarchy());
    EXPECT_EQ(rays->GetComponent<qx::UISprite>()->color, PopUpMainShopGacha::GradeLight(grade));
    qx::Object* icon = popup().Sprite_Item_Icon()->object();
    for (int f = 0; f < 60 && !icon->activeInHierarchy(); ++f) Frames(1);
    ASSERT_TRUE(icon->activeInHierarchy());
    Frames(3);
    EXPECT_LT(icon->localPosition().y, 175.0f) << "on its way up from the box";
    EXPECT_LT(icon->localScale().x, 1.0f);
    Finish();
    EXPECT_NEAR(icon->localPosition().y, 180.0f, 0.5f);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FALSE(popup().boxGlow()->activeSelf());
}

TEST_F(ShopBoxesTest, TheTenBoxPullShinesInItsBestGradeAndEveryGradeHasItsOwnLight) {
    profile().setGem(10000);
    shop().OpenGachaBox_Primium10();
    ASSERT_TRUE(ConfirmDialog());
    Frames(2);
    int best = 0;
    for (const auto& slot : popup().gachaSlots()) best = std::max(best, slot->getEquipmentItem()->iItemGrade);
    EXPECT_GE(best, 3) << "the forced epic";
    EXPECT_EQ(popup().revealGrade(), best);
    Seconds(2.7f);
    EXPECT_EQ(popup().ObjSkelectionAnim_Effect_Item_BG()->GetComponent<qx::UISprite>()->color, PopUpMainShopGacha::GradeLight(best));
    Finish();
    // Six grades, six lights; the text colours they come from, and white past the table.
    std::vector<qx::Color> lights;
    for (int g = 0; g < 6; ++g) {
        const qx::Color c = PopUpMainShopGacha::GradeLight(g);
        for (const qx::Color& other : lights) EXPECT_FALSE(c == other) << g;
        lights.push_back(c);
    }
    EXPECT_EQ(PopUpMainShopGacha::GradeColour(4), qx::Color::Bytes(255, 0, 0));
    EXPECT_EQ(PopUpMainShopGacha::GradeColour(6), qx::Color::White());
}
