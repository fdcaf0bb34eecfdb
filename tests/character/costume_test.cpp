// The costume panel: buying a costume (paid, worn, saved, reported to the stand-in server and
// followed by a forced cloud save), an owned costume refused, wearing from an icon kept over a
// restart, the head costume added when worn without an item, and a preview undone on closing.
#include "character/SC_Character_Skin.h"
#include "character/SC_Character_Skin_Icon.h"
#include "character/UICharacterFigure.h"
#include "core/HXAnalytics.h"
#include "engine/platform/game_services.h"
#include "character_fixture.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_renderer.h"
#include "tables/DB_Item.h"

#include <algorithm>
#include <set>
#include "../profile/profile_test_access.h"

class CostumeTest : public CharacterTest {
protected:
    SC_Character_Skin& skin() { return *tab->characterSkin().get(); }
    SC_Character_Skin_Icon& Icon(int kind, int number) {
        return *skin().icons[static_cast<size_t>(kind)][static_cast<size_t>(number - 1)].get();
    }
    int Owned(int type) {
        int n = 0;
        for (const auto& i : profile().listEquipment()) n += i->iItemType == type;
        return n;
    }
    void OpenPanel() {
        tab->UIManagerSkin();
        Seconds(0.5f);
    }
};

TEST_F(CostumeTest, BuyingACostumeWearsItSavesItAndAnOwnedOneIsRefused) {
    StartServer();
    ASSERT_TRUE(Login());
    auto& p = profile();
    p.setGem(6000);
    OpenPanel();
    EXPECT_FALSE(tab->touchBlocked());
    EXPECT_EQ(skin().selectSkinType, SC_Character_Skin::HAED);  // the panel always opens on heads
    Icon(SC_Character_Skin::BODY, 3).Press_Character_Skin();
    EXPECT_EQ(skin().dbItemBodySkin.skinItemID, 3);
    EXPECT_TRUE(skin().kind(SC_Character_Skin::BODY).buy->activeSelf());
    skin().Body_Skin_Purchase();
    ASSERT_TRUE(skin().confirming);  // the confirmation's OK buys
    skin().Purchase();
    EXPECT_EQ(p.getGem(), 6000 - 2500);
    EXPECT_EQ(p.Equip_Item_Body_Skin_Type(), 2);
    EXPECT_EQ(p.getPurchasedBodySkinCount(), 2);
    EXPECT_EQ(skin().Label_Targeting_Character_Dmg_Plus_Rate->text(), "+2%");
    EXPECT_TRUE(skin().kind(SC_Character_Skin::BODY).mount->activeSelf());
    EXPECT_TRUE(Icon(SC_Character_Skin::BODY, 3).Obj_Character_Skin_Equip()->activeSelf());
    ASSERT_TRUE(PumpUntil([&] { return Handled("analytics/quellix_analytics_buy_costume") == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return Handled("quellix_cloud_save") >= 1; }));

    // Bought once: asked again, nothing is paid and nothing added.
    Icon(SC_Character_Skin::BODY, 3).Press_Character_Skin();
    skin().Body_Skin_Purchase();
    skin().Purchase();
    EXPECT_EQ(p.getGem(), 3500);
    EXPECT_EQ(Owned(PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN), 1);
    Icon(SC_Character_Skin::BODY, 3).Purchase();  // the icon's own path refuses it too
    EXPECT_EQ(p.getGem(), 3500);

    // Too few gems for another: nothing bought.
    p.setGem(100);
    Icon(SC_Character_Skin::BODY, 5).Press_Character_Skin();
    skin().Body_Skin_Purchase();
    skin().Purchase();
    EXPECT_EQ(Owned(PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN), 1);
    EXPECT_EQ(p.Equip_Item_Body_Skin_Type(), 2);

    // A restart wears it again.
    Boot();
    EXPECT_EQ(profile().Equip_Item_Body_Skin_Type(), 2);
    EXPECT_EQ(tab->mainCharacterSkinComposer()->iType_Character_Body(), 2);
}

TEST_F(CostumeTest, WearingFromTheIconIsKeptOverARestart) {
    auto& p = profile();
    p.AddEquipmentItemFromGetting(PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN, 1, 3, 1, true);
    p.AddEquipmentItemFromGetting(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN, 1, 4, 1, true);
    OpenPanel();
    Icon(SC_Character_Skin::BODY, 4).Equip();
    EXPECT_EQ(p.Equip_Item_Body_Skin_Type(), 3);
    Boot();
    EXPECT_EQ(profile().Equip_Item_Body_Skin_Type(), 3);
}

TEST_F(CostumeTest, HeadCostumesPricesAndWearingWithoutAnItem) {
    // Heads past the currency table's fifteen entries are sold for gems like every listed one.
    for (int n : {1, 15, 16, 18}) EXPECT_EQ(SC_Character_Skin::PriceOf(SC_Character_Skin::HAED, n).first, DB_Item::ITEM_TYPE_GEM) << n;
    EXPECT_EQ(SC_Character_Skin::PriceOf(SC_Character_Skin::HAED, 5).second, HXConfig::GET_CHARACTER_SKIN_HEAD_ACCESSORY_PURCHASE_PRICE()[4]);
    OpenPanel();
    // The default head costume worn with no head item owned: one is added, worn.
    ASSERT_EQ(Owned(PT::ITEM_TYPE_EQUIPMENT_HEAD_SKIN), 0);
    skin().dbItemHeadSkin.skinItemID = 1;
    skin().HeadEquip();
    EXPECT_EQ(Owned(PT::ITEM_TYPE_EQUIPMENT_HEAD_SKIN), 1);
    // The body's wear only switches states: nothing is added.
    skin().dbItemBodySkin.skinItemID = 1;
    skin().BodyEquip();
    EXPECT_EQ(Owned(PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN), 0);
}

TEST_F(CostumeTest, APreviewIsUndoneWhenThePanelCloses) {
    OpenPanel();
    Icon(SC_Character_Skin::BODY, 6).Press_Character_Skin();  // not owned: a preview only
    EXPECT_EQ(tab->mainCharacterSkinComposer()->iType_Character_Body(), 5);
    EXPECT_TRUE(skin().kind(SC_Character_Skin::BODY).buy->activeSelf());
    EXPECT_FALSE(skin().kind(SC_Character_Skin::BODY).equip->activeSelf());
    tab->UIManagerSkinBack();
    EXPECT_TRUE(tab->touchBlocked());  // touches wait for the slide
    Seconds(0.5f);
    EXPECT_FALSE(tab->touchBlocked());
    EXPECT_EQ(tab->mainCharacterSkinComposer()->iType_Character_Body(), 0);
    EXPECT_EQ(profile().Equip_Item_Body_Skin_Type(), 0);
    EXPECT_FALSE(tab->Obj_Skin()->activeSelf());
    EXPECT_TRUE(tab->Obj_Character()->activeSelf());
}

TEST_F(CostumeTest, WhatAnIconShows) {
    OpenPanel();
    // The worn one: worn mark, unlock colours, selected.
    SC_Character_Skin_Icon& worn = Icon(SC_Character_Skin::BODY, 1);
    EXPECT_TRUE(worn.Obj_Character_Skin_Equip()->activeSelf());
    EXPECT_EQ(worn.Sprite_Character_Skin_Icon_Background()->color, SC_Character_Skin_Icon::BG_UNLOCK_COLOR);
    EXPECT_TRUE(worn.Obj_Select()->activeSelf());
    // Body 9 is not for sale: no price, the mark, lock colours; pressing it hides Buy and Equip.
    SC_Character_Skin_Icon& notForSale = Icon(SC_Character_Skin::BODY, 9);
    EXPECT_TRUE(notForSale.Obj_Character_Skin_Not_Available_Purchased()->activeSelf());
    EXPECT_FALSE(notForSale.Obj_Character_Skin_Price()->activeSelf());
    EXPECT_TRUE(notForSale.Obj_Lock()->activeSelf());
    EXPECT_EQ(notForSale.Sprite_Character_Skin_Icon_Background()->color, SC_Character_Skin_Icon::BG_LOCK_COLOR);
    notForSale.Press_Character_Skin();
    EXPECT_FALSE(skin().kind(SC_Character_Skin::BODY).buy->activeSelf());
    EXPECT_FALSE(skin().kind(SC_Character_Skin::BODY).equip->activeSelf());
    EXPECT_TRUE(skin().kind(SC_Character_Skin::BODY).notAvailable->activeSelf());
    // Head 5 shows the fifth price; a tall picture fits height 80, a wide one width 80.
    HXConfig::GET_CHARACTER_SKIN_HEAD_ACCESSORY_PURCHASE_PRICE()[4] = 777;
    skin().CreateSkinList();
    EXPECT_EQ(Icon(SC_Character_Skin::HAED, 5).Label_Character_Skin_Price()->text(), "777");
    EXPECT_EQ(Icon(SC_Character_Skin::BODY, 3).Sprite_Character_Skin_Icon()->height(), 80);
    EXPECT_EQ(Icon(SC_Character_Skin::FACE_ACC, 2).Sprite_Character_Skin_Icon()->width(), 80);
    // Each arrow press moves the list by one page of cells.
    const float before = skin().kind(SC_Character_Skin::BODY).scroll;
    skin().Skin_Right(SC_Character_Skin::BODY);
    EXPECT_FLOAT_EQ(skin().kind(SC_Character_Skin::BODY).scroll - before, (520.0f / 130.0f) / 12.0f);
}

TEST_F(CostumeTest, TheWornCostumeIsCentredInItsList) {
    auto& p = profile();
    // The panel opens on the heads: the worn head's icon is in view and centres its list.
    p.AddEquipmentItemFromGetting(PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_HEAD_SKIN, 1, 8, 1, true);
    OpenPanel();
    Seconds(0.7f);
    SC_Character_Skin_Icon& worn = Icon(SC_Character_Skin::HAED, 8);
    const float x = worn.object()->localPosition().x + skin().kind(SC_Character_Skin::HAED).grid->localPosition().x;
    EXPECT_NEAR(x, 0.0f, 1.0f);
    EXPECT_GT(skin().kind(SC_Character_Skin::HAED).scroll, 0.0f);
}

// The lobby's figure is the skeleton its composer dresses, drawn in the tab: wearing a costume
// changes the parts it is drawn with and the picture in its box.
TEST_F(CostumeTest, WearingACostumeRedressesTheDrawnFigure) {
    auto& p = profile();
    Frames(1);
    qx::SkeletonAnimation* anim = tab->mainCharacterSkinComposer()->skeletonAnimation();
    ASSERT_NE(anim, nullptr);
    UICharacterFigure* figure = anim->object()->GetComponent<UICharacterFigure>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(tab->Trs_Character()->FindChild("Portrait_Body"), nullptr) << "the portrait still stands in";
    anim->timeScale = 0.0f;  // one pose, so only the dress can change the picture

    auto renderer = qx::Renderer::CreateOffscreen();
    ASSERT_NE(renderer, nullptr);
    auto boxPixels = [&] {
        renderer->Clear(qx::Color::Black());
        qx::UIRenderer::Draw(scene(), *renderer);
        const std::vector<uint32_t> px = renderer->ReadPixels();
        const qx::Affine2 m = qx::UIRoot::ToScreen(figure->object());
        const qx::Vec2 a = m.apply(figure->localMin()), b = m.apply(figure->localMax());
        const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x))), x1 = std::min(719, static_cast<int>(std::max(a.x, b.x)));
        const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y))), y1 = std::min(1279, static_cast<int>(std::max(a.y, b.y)));
        std::vector<uint32_t> out;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) out.push_back(px[static_cast<size_t>(y) * 720 + static_cast<size_t>(x)]);
        return out;
    };
    auto parts = [&] {
        std::set<std::string> out;
        for (const qx::DrawCommand& c : anim->skeleton().DrawCommands())
            out.insert(c.slotName + "/" + c.attachment + "/" + std::to_string(c.color.r) + std::to_string(c.color.g) +
                       std::to_string(c.color.b));
        return out;
    };

    const auto plain = boxPixels();
    const auto plainParts = parts();
    ASSERT_FALSE(plainParts.empty());
    // The box holds the figure: without it, the picture there is another.
    figure->setEnabled(false);
    EXPECT_NE(boxPixels(), plain);
    figure->setEnabled(true);

    p.AddEquipmentItemFromGetting(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN, 1, 4, 1, true);
    OpenPanel();
    Icon(SC_Character_Skin::BODY, 4).Equip();
    tab->UIManagerSkinBack();
    Seconds(0.5f);
    ASSERT_EQ(p.Equip_Item_Body_Skin_Type(), 3);
    EXPECT_NE(parts(), plainParts);
    EXPECT_NE(boxPixels(), plain);
}

// A costume bought with game currency is reported to analytics with its kind and number.
TEST_F(CostumeTest, ABoughtCostumeIsReportedToAnalyticsByKindAndNumber) {
    StartServer();
    ASSERT_TRUE(Login());
    auto analytics = std::make_shared<qx::RecordingAnalytics>();
    qx::GameServices::Of(scene()).analytics = analytics;
    scene().CreateObject("HXAnalytics")->AddComponent<HXAnalytics>();
    Frames(1);
    analytics->Answer(qx::AnalyticsStatus::Available);
    Frames(1);
    profile().setGem(6000);
    OpenPanel();
    Icon(SC_Character_Skin::BODY, 3).Press_Character_Skin();
    skin().Body_Skin_Purchase();
    skin().Purchase();
    ASSERT_EQ(profile().getGem(), 6000 - 2500);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "BUY_COSTUME");
    EXPECT_EQ(analytics->events[0].parameter, "COSTUME_BODY");
    EXPECT_EQ(analytics->events[0].value, "\"3\"");
}
