// The talent panel: the price and the buy button's rules (the two tutorial levels bought for
// all the coins), the first four levels settled on the device and every later one asked of the
// server (the stand-in on loopback), and what each talent slot shows.
#include "character/SC_Talent_Slot.h"
#include "character_fixture.h"

class TalentTest : public CharacterTest {
protected:
    void SetTotal(int total) {
        profile().setUserTalentTotalLevel(total);
        profile().LoadTalent();  // rebuilds the panel through the profile's slot
    }
    // Presses the buy button and lets the roulette run out.
    void Buy() {
        ASSERT_TRUE(tab->Button_Talent_Upgrade()->activeSelf());
        tab->PressTalentUpgrade();
        Seconds(2.5f);
    }
};

TEST_F(TalentTest, DevicePurchasesAndTheTutorialLevels) {
    struct Case {
        const char* name;
        int total, step, coins;
        bool bought;
        int coinsAfter;
    };
    for (const Case& c : {
             Case{"the first level in the tutorial costs all the coins", 0, 12, 50, true, 0},
             Case{"the first level after the tutorial needs its price", 0, 13, 50, false, 50},
             Case{"the second level in the tutorial's later steps", 1, 13, 120, true, 0},
             Case{"the second level in the early steps needs its price", 1, 12, 120, false, 120},
             Case{"the third level is never given", 2, 5, 100, false, 100},
             Case{"the fourth level is paid on the device", 3, 19, 1000, true, 200},
         }) {
        SCOPED_TRACE(c.name);
        SetTotal(c.total);
        profile().setTutorialRewardCount(c.step);
        profile().setCoin(c.coins);
        tab->Init_Talent();
        Buy();
        EXPECT_EQ(profile().getUserTalentTotalLevel(), c.total + (c.bought ? 1 : 0));
        EXPECT_EQ(profile().getCoin(), c.coinsAfter);
        Seconds(4.0f);
        EXPECT_FALSE(tab->isTalentUpgrade());
    }
}

TEST_F(TalentTest, ASecondPressDuringTheRouletteDoesNothing) {
    SetTotal(2);
    profile().setCoin(10000);
    tab->Init_Talent();
    tab->PressTalentUpgrade();
    Frames(3);
    ASSERT_TRUE(tab->isTalentUpgrade());
    tab->PressTalentUpgrade();
    Seconds(7.0f);
    EXPECT_EQ(profile().getUserTalentTotalLevel(), 3);
    EXPECT_EQ(profile().getCoin(), 10000 - 600);
    // The landing slot is the learning order's third entry, and it lost its highlight again.
    EXPECT_EQ(profile().getTalentLevel(2), 1);
    EXPECT_FALSE(tab->talentSlot()[2]->Obj_Select()->activeSelf());
}

TEST_F(TalentTest, FromTheFifthLevelTheServerDecides) {
    StartServer();
    ASSERT_TRUE(Login());
    auto& p = profile();
    p.setCoin(100000);
    SetTotal(3);
    Buy();  // the fourth: on the device, nothing sent
    Seconds(4.0f);
    ASSERT_EQ(p.getUserTalentTotalLevel(), 4);
    EXPECT_EQ(Handled("quellix_talent_check"), 0);

    tab->PressTalentUpgrade();  // the fifth: asked of the server with 5
    ASSERT_TRUE(PumpUntil([&] { return p.getUserTalentTotalLevel() == 5; }));
    EXPECT_EQ(Handled("quellix_talent_check"), 1);
    ASSERT_TRUE(PumpUntil([&] { return !tab->isTalentUpgrade(); }));
    EXPECT_EQ(p.getCoin(), 100000 - 800 - 1000);

    // The stand-in refuses a skipped level: the button is released, nothing bought.
    SetTotal(6);
    const int coins = p.getCoin();
    tab->PressTalentUpgrade();
    ASSERT_TRUE(PumpUntil([&] { return Handled("quellix_talent_check") == 2 && !tab->isTalentUpgrade(); }));
    Seconds(3.0f);
    EXPECT_EQ(p.getUserTalentTotalLevel(), 6);
    EXPECT_EQ(p.getCoin(), coins);
}

TEST_F(TalentTest, WhatThePanelShows) {
    SetTotal(10);
    profile().setUserLevel(10);
    tab->Init_Talent();
    // The eleventh level waits for account level 11.
    EXPECT_FALSE(tab->Button_Talent_Upgrade()->activeSelf());
    EXPECT_TRUE(tab->Obj_Talent_Not_Enought_Upgrade_Level()->activeSelf());
    const std::string& text = tab->Label_Talent_Not_Enought_Upgrade_Level()[0]->text();
    EXPECT_EQ(text.substr(text.size() - 3), "11)") << text;  // "(" + required-level text + "11)"
    EXPECT_NE(text.find("\n("), std::string::npos);
    EXPECT_EQ(tab->Label_Main_Upgrade_Talent()[0]->text(), TD::Ins()->TOTAL_UPGRADE + " : 10");
    // The total shows once on the panel (its labels stand right on the panel's object).
    int totals = 0;
    for (qx::UILabel* l : tab->Obj_Talent()->GetComponentsInChildren<qx::UILabel>(true))
        totals += l->object()->activeSelf() && l->object()->parent() == tab->Obj_Talent().get() &&
                  l->text() == TD::Ins()->TOTAL_UPGRADE + " : 10";
    EXPECT_EQ(totals, 1);

    struct Case {
        int type, level;
        std::string bonus;
    };
    for (const Case& c : {Case{0, 2, " +300"}, Case{1, 1, " +50"}, Case{3, 3, " +1.5%"}, Case{6, 4, " +12%"},
                          Case{7, 5, ""}, Case{8, 1, " +1"}})
        EXPECT_EQ(SC_Talent_Slot::BonusText(c.type, c.level), c.bonus) << c.type;
    // After ten levels (the order's first ten) Blessing is at its one level; Supply has none.
    SC_Talent_Slot& blessing = *tab->talentSlot()[8].get();
    EXPECT_EQ(blessing.Label_User_Main_Talent_Level()->text(), "MAX");
    SC_Talent_Slot& supply = *tab->talentSlot()[7].get();
    EXPECT_EQ(supply.Label_User_Main_Talent_Name()->text(), "?");
    EXPECT_EQ(supply.Label_Selected_Talent_Infomation()->text(), TD::Ins()->USER_TALENT_LOCK);
    EXPECT_TRUE(supply.Obj_Talent_Lock()->activeSelf());
    SC_Talent_Slot& nano = *tab->talentSlot()[0].get();
    EXPECT_EQ(nano.Label_Selected_Talent_Infomation()->text(), TD::Ins()->USER_TALENTS_INFO[0] + " +300");

    // One bubble open at a time; touching an open one closes it.
    tab->talentSlot()[0]->Press_Select_Talent();
    tab->talentSlot()[4]->Press_Select_Talent();
    EXPECT_FALSE(tab->talentSlot()[0]->bubbleOpen());
    EXPECT_TRUE(tab->talentSlot()[4]->bubbleOpen());
    tab->talentSlot()[4]->Press_Select_Talent();
    EXPECT_FALSE(tab->talentSlot()[4]->bubbleOpen());

    SetTotal(81);
    tab->Init_Talent();
    EXPECT_TRUE(tab->Obj_Talent_All_Upgrade_Complete()->activeSelf());
}
