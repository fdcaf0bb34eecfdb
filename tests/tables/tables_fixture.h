// A fresh scene with the shipped settings for the data-table tests, and a grant target that
// keeps balances and created items in memory.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/HXConfig.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "profile/SC_EquipmentItem.h"
#include "tables/DB_ItemRewards.h"

// Provides the shared setup for the table tests and an in-memory receiver for granted rewards.
// TablesTest reloads the settings from the content folder and resets HXConfig before and after a
// test, so changes to either do not carry over. FakeTarget implements AcheiveTarget: currency and
// scroll grants add to a named balance, while item requests are logged in made before an item or
// null is returned. A test runs a grant against it and then reads balance, made or scrollsTotal.
class TablesTest : public ::testing::Test {
protected:
    TablesTest() {
        qx::Settings::Current() = qx::Settings();
        qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        HXConfig::ResetToDefaults();
    }
    ~TablesTest() override { HXConfig::ResetToDefaults(); }

    // The order of these two members matters, since scene binds to the object owned holds. Both
    // are initialised before the constructor body, so the scene is built before the settings are
    // reloaded.
    std::unique_ptr<qx::Scene> owned = std::make_unique<qx::Scene>();
    qx::Scene& scene = *owned;
};

// Balances by name and every item the grant asked for, as (how, kind or code, grade, code).
class FakeTarget : public AcheiveTarget {
public:
    std::map<std::string, int> balance;
    struct Made {
        std::string how;
        int type, grade, code;
    };
    std::vector<Made> made;
    bool gachaKnowsCode = true;  // false: the box draw answers null

    void plusCoin(int n) override { balance["coin"] += n; }
    void plusGem(int n) override { balance["gem"] += n; }
    void plusGemPiece(int n) override { balance["gemPiece"] += n; }
    void plusResurectionKit(int n) override { balance["kit"] += n; }
    void plusUser_Scroll_Weapon(int n) override { balance["scrollWeapon"] += n; }
    void plusUser_Scroll_Armor(int n) override { balance["scrollArmor"] += n; }
    void plusUser_Scroll_Accessory(int n) override { balance["scrollAccessory"] += n; }
    void plusUser_Scroll_Pet(int n) override { balance["scrollPet"] += n; }
    void plusUser_Scroll_SmartWatch(int n) override { balance["scrollWatch"] += n; }
    void plusUser_Scroll_Ball(int n) override { balance["scrollBall"] += n; }
    void plusUserRandomScrollPiece(int n) override { balance["randomScrollPiece"] += n; }
    void plusActionPoint(int n) override { balance["actionPoint"] += n; }
    void plusSilverKey(int n) override { balance["silverKey"] += n; }
    void plusSilverKeyPiece(int n) override { balance["silverKeyPiece"] += n; }
    void plusGoldKey(int n) override { balance["goldKey"] += n; }
    // Reading through the map creates a missing entry with the value 0, so a balance never granted
    // reads as zero but then appears in the map.
    int getGem() override { return balance["gem"]; }
    OwnedItemPtr AddEquipmentItemFromGetting(int, int type, int grade, int code, int, bool) override {
        made.push_back({"add", type, grade, code});
        return Item(type, grade, code);
    }
    OwnedItemPtr GetEquipmentItem(int type, int grade, int code, bool) override {
        made.push_back({"equipment", type, grade, code});
        return Item(type, grade, code);
    }
    // Like the box draw: nothing for the in-run piece codes.
    OwnedItemPtr GetGachaItem(int code, bool) override {
        // The request is logged before the null check, so a draw that yields nothing still appears
        // in made.
        made.push_back({"gacha", code, 0, 0});
        if (!gachaKnowsCode || (code >= 4000 && code <= 4002)) return nullptr;
        return Item(DB_Item::ITEM_TYPE_EQUIPMENT_WEAPON, 1, 1);
    }
    static OwnedItemPtr Item(int type, int grade, int code) {
        // Grade and code are raised to at least 1 for the item only. A request with grade 0 and
        // code 0 is logged as 0 and 0 but returns an item with 1 and 1.
        return std::make_shared<SC_EquipmentItem>(DB_Item::UNEQUIPED, type, grade < 1 ? 1 : grade, code < 1 ? 1 : code, 1, 7);
    }
    int scrollsTotal() {
        return balance["scrollWeapon"] + balance["scrollArmor"] + balance["scrollAccessory"] + balance["scrollPet"] +
               balance["scrollWatch"] + balance["scrollBall"];
    }
};
