// The run's black merchant sells through the character screen's popups: a ware opens the item
// or consumable popup in its buy form over the shop, which charges, and the card grants once.
#include "character/PopUpMainCharacterEtcItemInfo.h"
#include "character_fixture.h"
#include "core/CoreScene.h"
#include "engine/input/input.h"
#include "profile/ItemSystem.h"
#include "run/PlayBotMenus.h"
#include "run/PopupPlayingBlackMerchant.h"
#include "run/RunLinks.h"
#include "run/SC_BlackMerchant_Item.h"
#include "tables/DB_Item.h"

namespace {

class MerchantBuyTest : public CharacterTest {
protected:
    MerchantBuyTest() {
        CoreScene::Build(scene());
        PopupPlayingBlackMerchant::Ins()->ShowMerchantBuyItem();
        Seconds(0.3f);
        shop = scene().service<PopupPlayingBlackMerchant>();
    }
    // A card of the open shop with a ware of our choosing, filled as the shop's own are.
    SC_BlackMerchant_Item* Card(std::shared_ptr<SC_EquipmentItem> equipment, int etcId) {
        SC_BlackMerchant_Item* c = SC_BlackMerchant_Item::Build(scene(), shop->BuyGrid(), "TestWare");
        c->equipmentItem = std::move(equipment);
        if (etcId) c->etcItem = DB_Item::getItemEtc(etcId);
        c->object()->SetActive(true);
        return c;
    }
    PopupPlayingBlackMerchant* shop = nullptr;
};

TEST_F(MerchantBuyTest, AWareOpensItsBuyFormWhichChargesAndGrantsOnce) {
    ASSERT_NE(shop, nullptr);
    auto& p = profile();
    auto* etcPopup = tab->popUpMainCharacterEtcItemInfo().get();
    struct Case {
        const char* name;
        std::shared_ptr<SC_EquipmentItem> equipment;
        int etcId;
        std::function<int()> owned;
    };
    const Case cases[] = {
        {"armour", std::make_shared<SC_EquipmentItem>(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 2, 1), 0,
         [&] { return static_cast<int>(p.listEquipment().size()); }},
        {"weapon scrolls", nullptr, DB_Item::ITEM_TYPE_SCROLL_WEAPON, [&] { return p.getUser_Scroll_Weapon(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SC_BlackMerchant_Item* card = Card(c.equipment, c.etcId);
        ASSERT_GT(card->totalPriceValue, 0);
        const bool coins = card->goodsType == DB_Item::ITEM_TYPE_COIN;
        auto balance = [&] { return coins ? p.getCoin() : p.getGem(); };
        auto setBalance = [&](int v) { coins ? p.setCoin(v) : p.setGem(v); };
        const int before = c.owned();
        const int gain = c.equipment ? 1 : card->etcItemCount;
        qx::Object* form = c.equipment ? info().object() : etcPopup->object();
        qx::Object* other = c.equipment ? etcPopup->object() : info().object();
        qx::Object* buy = c.equipment ? info().Obj_Button_Buy().get() : etcPopup->Obj_Button_Buy().get();

        // Short by one: the form stays, nothing is taken or given.
        setBalance(card->totalPriceValue - 1);
        ASSERT_TRUE(qx::UI::Click(card->object()));
        ASSERT_TRUE(form->activeSelf());
        EXPECT_FALSE(other->activeSelf());
        EXPECT_EQ(card->buyBox.get(), nullptr) << "the stand-in box opened as well";
        EXPECT_TRUE(buy->activeSelf());
        EXPECT_TRUE(qx::Links<RunLinks>(scene()).MerchantBuyFormShown(scene()));
        ASSERT_TRUE(qx::UI::Click(buy));
        EXPECT_EQ(balance(), card->totalPriceValue - 1);
        EXPECT_EQ(c.owned(), before);
        EXPECT_FALSE(card->isPurchased);
        EXPECT_TRUE(form->activeSelf());

        // Enough: paid, granted, the form closed and the card sold.
        setBalance(card->totalPriceValue + 7);
        ASSERT_TRUE(qx::UI::Click(buy));
        EXPECT_EQ(balance(), 7);
        EXPECT_EQ(c.owned(), before + gain);
        EXPECT_TRUE(card->isPurchased);
        EXPECT_FALSE(form->activeSelf());
        EXPECT_TRUE(card->Obj_Purchase_Completed->activeSelf());

        // A sold ware opens nothing; a form left open on it takes nothing.
        ASSERT_TRUE(qx::UI::Click(card->object()));
        EXPECT_FALSE(form->activeSelf());
        ASSERT_TRUE(qx::Links<RunLinks>(scene()).ShowMerchantBuyForm(scene(), *card));
        ASSERT_TRUE(qx::UI::Click(buy));
        EXPECT_EQ(balance(), 7);
        EXPECT_EQ(c.owned(), before + gain);
        form->SetActive(false);
    }
}

// The shop leaves the keys and the bot's hands to a form open over it.
TEST_F(MerchantBuyTest, TheFormOverTheShopHasTheBackKeyAndTheBot) {
    ASSERT_NE(shop, nullptr);
    SC_BlackMerchant_Item* card = Card(std::make_shared<SC_EquipmentItem>(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_PET, 1, 1, 1), 0);
    auto press = [&](qx::Key k) {
        qx::Input::Of(scene()).InjectKey(k, true);
        Frames(1);
        qx::Input::Of(scene()).InjectKey(k, false);
        Frames(1);
    };
    ASSERT_TRUE(qx::UI::Click(card->object()));
    ASSERT_TRUE(info().isShown());
    press(qx::Key::Escape);
    EXPECT_FALSE(info().isShown());
    EXPECT_TRUE(shop->object()->activeSelf()) << "one press closed the form and the shop";

    // The bot presses the form's Buy, not the card again.
    profile().setGem(card->totalPriceValue);
    ASSERT_TRUE(qx::UI::Click(card->object()));
    const size_t owned = profile().listEquipment().size();
    botmenus::Run(scene());
    EXPECT_TRUE(card->isPurchased);
    EXPECT_EQ(profile().getGem(), 0);
    EXPECT_EQ(profile().listEquipment().size(), owned + 1);
    EXPECT_FALSE(info().isShown());
    EXPECT_TRUE(shop->object()->activeSelf());

    // In a window, Enter buys from the form; the shop's own keys wait under it.
    SC_BlackMerchant_Item* scrolls = Card(nullptr, DB_Item::ITEM_TYPE_SCROLL_PET);
    const int have = profile().getUser_Scroll_Pet();
    profile().setGem(scrolls->totalPriceValue);
    profile().setCoin(scrolls->totalPriceValue);
    ASSERT_TRUE(qx::UI::Click(scrolls->object()));
    ASSERT_TRUE(tab->popUpMainCharacterEtcItemInfo()->isShown());
    press(qx::Key::Enter);
    EXPECT_TRUE(scrolls->isPurchased);
    EXPECT_EQ(profile().getUser_Scroll_Pet(), have + scrolls->etcItemCount);
    EXPECT_FALSE(tab->popUpMainCharacterEtcItemInfo()->isShown());
    EXPECT_TRUE(shop->object()->activeSelf());
}

}  // namespace
