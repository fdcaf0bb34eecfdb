// The items-acquired popup: one consumable slot per listed code (six for all scrolls), owned
// items after them, the background by entries, cash grants thanked, slots kept until Exit; and
// the grant routine reaches it while it exists.
#include "lobby/LobbyItemSlot.h"
#include "lobby/PopUpAcheiveItem.h"
#include "lobby/PopUpTutorialBaseItem.h"
#include "lobby/PopupDailyAttendance.h"
#include "shop_fixture.h"
#include "run/PlayBotMenus.h"
#include "profile/SC_EquipmentItem.h"

namespace {
using I = DB_Item;
AcheiveItem R(int code, int value) { return AcheiveItem(I::ITEM_TYPE_OLD_ACHIVEMENT, code, value); }
}  // namespace

class ItemsPopupTest : public ShopTest {
protected:
    PopUpAcheiveItem& popup() { return *PopUpAcheiveItem::Ins(); }
    std::vector<int> Codes() {
        std::vector<int> out;
        for (LobbyItemSlot* s : popup().Slots()) out.push_back(s->code());
        return out;
    }
};

TEST_F(ItemsPopupTest, SlotsFollowTheListAndTheBackgroundCountsEntries) {
    struct Case {
        const char* name;
        RewardList list;
        std::vector<int> codes;
        int height;
    };
    const Case cases[] = {
        {"one coin", {R(I::ITEM_TYPE_COIN, 500)}, {0}, 320},
        // Five entries, two of them without a slot (an all-random scroll, an equipment code): still 480.
        {"five", {R(1, 5), R(107, 1), R(20011, 1), R(11, 2), R(10, 5)}, {1, 11, 10}, 480},
        {"all scrolls", {R(I::ITEM_TYPE_ALL_SCROLL, 3)}, {100, 101, 102, 103, 200, 201}, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popup().ShowPopUp(c.list, {}, true, false, true);
        EXPECT_EQ(Codes(), c.codes);
        EXPECT_EQ(popup().Sprite_PopUp_BG->height(), c.height);
        EXPECT_TRUE(popup().object()->activeSelf());
        for (LobbyItemSlot* s : popup().Slots()) EXPECT_FALSE(s->touchable());
        popup().Exit();
        Frames(1);
        EXPECT_TRUE(popup().Slots().empty());
        EXPECT_FALSE(popup().object()->activeSelf());
    }
    popup().ShowPopUp({R(I::ITEM_TYPE_ALL_SCROLL, 3)}, {}, true, false, true);
    for (LobbyItemSlot* s : popup().Slots()) {
        EXPECT_EQ(s->amount(), 3);
        EXPECT_FALSE(s->glow());  // all scrolls never glow, even for a cash grant
    }
    EXPECT_TRUE(popup().Obj_Thankyou->activeSelf());
}

TEST_F(ItemsPopupTest, NothingToShowChangesNothingButTheThanksAndGrantsAccumulate) {
    popup().ShowPopUp({}, {}, true, false, true);
    EXPECT_FALSE(popup().object()->activeSelf());
    EXPECT_TRUE(popup().Obj_Thankyou->activeSelf());

    auto item = std::make_shared<SC_EquipmentItem>(0, I::ITEM_TYPE_EQUIPMENT_WEAPON, 1, 1, 1);
    popup().ShowPopUp({R(20011, 1)}, {item}, true, false, false);
    popup().ShowPopUp({R(I::ITEM_TYPE_GEM, 10)}, {}, true, false, false);
    ASSERT_EQ(popup().Slots().size(), 2u);
    EXPECT_EQ(popup().Slots()[0]->item(), item);  // the owned item of the first grant, then the second's gems
    EXPECT_EQ(popup().Slots()[1]->code(), I::ITEM_TYPE_GEM);
    EXPECT_FALSE(popup().Obj_Thankyou->activeSelf());
    popup().Exit();
    popup().ShowPopUp({R(0, 1)}, {}, false, false, false);  // built hidden, kept until Exit
    EXPECT_EQ(popup().Slots().size(), 1u);
    EXPECT_FALSE(popup().object()->activeSelf());
}

TEST_F(ItemsPopupTest, TheGrantRoutineShowsItsRecordsAndCreatedItemsHere) {
    const int gems = profile().getGem();
    DB_ItemRewards::Acheive_Completed({R(I::ITEM_TYPE_GEM, 7), R(20011, 1)}, false, true, false);
    EXPECT_EQ(profile().getGem(), gems + 7);
    ASSERT_EQ(popup().Slots().size(), 2u);
    EXPECT_EQ(popup().Slots()[0]->code(), I::ITEM_TYPE_GEM);
    ASSERT_TRUE(popup().Slots()[1]->item());
    EXPECT_EQ(popup().Slots()[1]->item()->iItemType, I::ITEM_TYPE_EQUIPMENT_WEAPON);
    // Without the popup flag the grant shows nothing.
    popup().Exit();
    DB_ItemRewards::Acheive_Completed({R(I::ITEM_TYPE_GEM, 7)}, false, false, false);
    EXPECT_TRUE(popup().Slots().empty());
}

TEST_F(ItemsPopupTest, TheBotClosesTheRewardPopupsAsAPlayerWould) {
    PopupDailyAttendance::Ins()->Show();
    PopUpTutorialBaseItem::Ins()->Show();
    popup().ShowPopUp({R(I::ITEM_TYPE_GEM, 3)}, {}, true, false, false);
    Frames(8);  // the popups' buttons take touches once shown
    int handled = 0;
    for (int i = 0; i < 400 && botmenus::Run(scene); ++i, ++handled) Frames(1);
    EXPECT_GT(handled, 2);
    EXPECT_FALSE(popup().object()->activeSelf());
    EXPECT_FALSE(PopUpTutorialBaseItem::Ins()->object()->activeSelf());
    EXPECT_FALSE(PopupDailyAttendance::Ins()->object()->activeSelf());
    EXPECT_EQ(profile().getTutorialRewardCount(), 11);  // the chest was opened on the way
    EXPECT_FALSE(botmenus::Run(scene));
}
