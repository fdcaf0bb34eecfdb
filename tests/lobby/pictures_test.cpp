// The shop's and the popups' pictures: the committed second atlas is what its generator writes,
// every sprite the panels show names a picture one of the atlases holds, and every label of the
// panels fits its width in all six languages.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/UI_PopUp.h"
#include "engine/render/atlas.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "lobby/LobbyAtlas.h"
#include "lobby/PopUpAcheiveItem.h"
#include "lobby/PopUpMainShopGacha.h"
#include "lobby/PopUpTutorialBaseItem.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/PopupFirstBuyReward.h"
#include "lobby/PopupSupplyTimerReward.h"
#include "lobby/SC_DailyPakage.h"
#include "lobby/UIManagerMainShop.h"
#include "shop_fixture.h"

TEST(LobbyAtlasAsset, TheCommittedAtlasIsWhatTheGeneratorWrites) {
    namespace fs = std::filesystem;
    fs::path script = fs::path(qx::Resources::ContentDir()).parent_path() / "tools" / "lobby_atlas.py";
    ASSERT_TRUE(fs::exists(script)) << script;
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    EXPECT_EQ(std::system(("python3 \"" + script.string() + "\" --check").c_str()), 0) << "run tools/lobby_atlas.py";
}

class PicturesTest : public ShopTest {
protected:
    // Opens every panel with content in it, as a player would see them.
    void ShowAll() {
        profile().setGem(5000);
        profile().setTalentLevel(7, 2);
        profile().setSupplyTimer(now() - 3 * 86400);
        ShowShop();
        UIManagerMainShop::Ins()->OpenGachaBox_Primium10();
        ConfirmDialog();
        Seconds(7);
        PopupDailyAttendance::Ins()->Show();
        PopupSupplyTimerReward::Ins()->Show();
        PopupFirstBuyReward::Ins()->Toggle();
        PopUpTutorialBaseItem::Ins()->Show();
        PopUpTutorialBaseItem::Ins()->Open();
        SC_DailyPakage::Ins()->Show();
        {
            // Granted as a check-in's claim grants it: its list stands over the check-in.
            const UI_PopUp::ActingIn claim(PopupDailyAttendance::Ins()->object());
            DB_ItemRewards::Acheive_Completed({AcheiveItem(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_ALL_SCROLL, 2)},
                                              false, true, false);
        }
        Seconds(3);
    }
};

TEST_F(PicturesTest, EverySpriteOfThePanelsHasAPicture) {
    ShowAll();
    std::set<std::string> first, second;
    for (const auto& n : qx::Atlas::Load("Atlas_UI")->Names()) first.insert(n);
    for (const auto& n : qx::Atlas::Load(LobbyAtlas::kSecond)->Names()) second.insert(n);
    int checked = 0;
    for (qx::UISprite* s : holder->scene().FindObjectsOfType<qx::UISprite>(true)) {
        std::string atlas = s->atlasName();
        if (atlas.rfind("Atlas/", 0) == 0) atlas = atlas.substr(6);
        const auto& names = atlas == LobbyAtlas::kSecond ? second : first;
        if (s->spriteName().empty() || atlas.rfind("Atlas_UI", 0) != 0) continue;
        EXPECT_TRUE(names.count(s->spriteName())) << s->object()->name() << ": " << atlas << "/" << s->spriteName();
        ++checked;
    }
    EXPECT_GT(checked, 200);
}

TEST_F(PicturesTest, EveryLabelFitsItsWidthInEveryLanguage) {
    using L = TD::LANGUAGE_TYPE;
    for (L lang : {L::ENG, L::KOR, L::JPN, L::CHN, L::TWN, L::GER}) {
        SCOPED_TRACE(TD::LanguageTypeName(lang));
        TD::Ins()->ResetLanguage(lang);
        ShowAll();
        Frames(1);
        int checked = 0;
        for (qx::UILabel* l : scene.FindObjectsOfType<qx::UILabel>(false)) {
            if (l->maxWidth() <= 0 || l->text().empty()) continue;
            const qx::Vec2 size = l->printedSize();
            // Within its box, and still legible where a language needed to shrink it.
            EXPECT_LE(size.x, l->width() + 0.5f) << l->object()->name() << ": " << l->text();
            EXPECT_LE(size.y, l->height() + 0.5f) << l->object()->name() << ": " << l->text();
            EXPECT_GE(l->printedFontSize(), l->fontSize() * 0.6f) << l->object()->name() << ": " << l->text();
            ++checked;
        }
        EXPECT_GT(checked, 40);
    }
}
