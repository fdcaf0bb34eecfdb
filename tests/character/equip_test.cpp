// Equipping through the character tab: every slot writes its kind into the equipped-item stat
// cache (scaled by the Repair talent) and a run started afterwards plays with it; unequipping
// puts the kind back to nothing worn, and taking off one accessory leaves the other's bonuses.
#include "character_fixture.h"
#include "run/UIManagerPlay.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "../profile/profile_test_access.h"

namespace {
using Slot = UIManagerMainCharacter::SlotIndex;
}

TEST_F(CharacterTest, EverySlotFillsTheCacheAndTheNextRunStartsWithIt) {
    auto& p = profile();
    p.setTalentLevel(6, 2);  // Repair 2: every scaled value x 1.06
    const float r = 1.0f + 0.03f * 2;
    SC_EquipmentItem* weapon = Give(PT::ITEM_TYPE_EQUIPMENT_WEAPON, 3, 2, 7);
    SC_EquipmentItem* armor = Give(PT::ITEM_TYPE_EQUIPMENT_ARMOR, 2, 3, 5);
    SC_EquipmentItem* acc = Give(PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 1, 4, 3);  // a target-all accessory
    SC_EquipmentItem* watch = Give(PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH, 2, 1, 4);
    SC_EquipmentItem* ball = Give(PT::ITEM_TYPE_EQUIPMENT_BALL, 1, 2, 6);
    SC_EquipmentItem* pet = Give(PT::ITEM_TYPE_EQUIPMENT_PET, 1, 3, 1);
    tab->ViewInventoryEquipmentItemEuqip();

    ASSERT_TRUE(TapItemThen(weapon, "Button_Equip"));
    ASSERT_TRUE(TapItemThen(armor, "Button_Equip"));
    ASSERT_TRUE(TapItemThen(acc, "Button_Left_Equip"));
    ASSERT_TRUE(TapItemThen(watch, "Button_Equip"));
    ASSERT_TRUE(TapItemThen(ball, "Button_Equip"));
    ASSERT_TRUE(TapItemThen(pet, "Button_Right_Equip"));

    EXPECT_EQ(tab->Equip_Weapon()->getEquipmentItem(), weapon);
    EXPECT_EQ(tab->Equip_Acc_1()->getEquipmentItem(), acc);
    EXPECT_EQ(tab->Equip_Pet_1()->getEquipmentItem(), pet);
    EXPECT_EQ(pet->iItemEquiped, PT::EQUIPED_RIGHT);
    EXPECT_EQ(p.Equip_Item_Weapon_Type(), weapon->iItemCode + 1);
    EXPECT_EQ(p.Equip_Item_Weapon_Grade(), 2);
    EXPECT_FLOAT_EQ(p.Equip_Item_Weapon_Damage(), static_cast<float>(weapon->GetWeaponFinalDamage()) * r);
    EXPECT_FLOAT_EQ(p.Equip_Item_Weapon_MoveSpeed(), weapon->itemWeapon()->MoveSpeed());
    EXPECT_FLOAT_EQ(p.Equip_Item_Armor_HP(), static_cast<float>(armor->GetArmorFinalHPUP()) * r);
    EXPECT_FLOAT_EQ(p.Equip_Item_Armor_Max_HP_Per(), armor->itemArmor()->maxHealth_Per());
    ASSERT_EQ(acc->itemAcc()->AttackTarget(), ItemSystem::AttackTargetType::ALL);
    const float accDamage = static_cast<float>(acc->GetAccFinalDamage()) * r;
    EXPECT_FLOAT_EQ(p.Equip_Item_Acc_Block_Damage(), accDamage);
    EXPECT_FLOAT_EQ(p.Equip_Item_Acc_Monster_Damage(), accDamage);
    EXPECT_FLOAT_EQ(p.Equip_Item_Acc_Boss_Damage(), accDamage);
    EXPECT_FLOAT_EQ(p.Equip_Item_SmartWatch_HP(), static_cast<float>(watch->GetSmartWatchFinalHPUP()) * r);
    EXPECT_EQ(p.Equip_Item_SmartWatch_Target(), static_cast<int>(watch->itemSmartWatch()->attackTargetStatus()));
    EXPECT_FLOAT_EQ(p.Equip_Item_Ball_Damage(), static_cast<float>(ball->GetStarBallFinalDamage()) * r);
    EXPECT_EQ(p.Equip_Item_Ball_Option(), static_cast<int>(ball->itemBall()->ballOptionStatus()));
    // The grid shows only what is not worn: the starter racket, taken off by the new weapon.
    ASSERT_EQ(tab->VisibleInventory().size(), 1u);
    EXPECT_EQ(tab->VisibleInventory()[0]->getEquipmentItem()->iItemType, PT::ITEM_TYPE_EQUIPMENT_WEAPON);
    EXPECT_EQ(tab->VisibleInventory()[0]->getEquipmentItem()->iItemEquiped, PT::UNEQUIPED);

    // A run started now plays with the cache and the worn pet.
    screen.director->StartRun();
    Frames(1);
    SC_PlayData& run = *screen.stats;
    EXPECT_EQ(run.ATTACK_DAMAGE, p.FinalAttackDamage(false));
    EXPECT_GT(run.ATTACK_DAMAGE, p.Base_User_Attack() + static_cast<int>(p.Equip_Item_Weapon_Damage()));
    EXPECT_EQ(run.HP_MAX, p.FinalMaxHP());
    EXPECT_GT(run.HP_MAX, p.Base_User_HP_MAX() + static_cast<int>(p.Equip_Item_Armor_HP()));
    EXPECT_EQ(run.WEAPON_TYPE, weapon->iItemCode + 1);
    EXPECT_FLOAT_EQ(run.RATE_CRITICAL, p.FinalCritical());
    EXPECT_TRUE(screen.hero->newPetRight);
    EXPECT_FALSE(screen.hero->newPetLeft);

    // The choice is stored: a restart builds the same slots and cache from the saved inventory.
    Boot();
    SC_EquipmentItem* restored = tab->Equip_Weapon()->getEquipmentItem();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->iItemGrade, 2);
    EXPECT_EQ(restored->iItemLevel, 7);
    EXPECT_NE(tab->Equip_Pet_1()->getEquipmentItem(), nullptr);
    // (The talent levels follow the stored total again, so Repair is whatever that gives.)
    EXPECT_FLOAT_EQ(profile().Equip_Item_Weapon_Damage(),
                    static_cast<float>(restored->GetWeaponFinalDamage()) * (1.0f + 0.03f * profile().getUserTalentRepair()));
}

TEST_F(CharacterTest, UnequippingPutsTheKindBackAndKeepsTheOtherAccessory) {
    auto& p = profile();
    // Two single-target accessories: code 1 hits monsters, code 2 blocks (the catalogue's order).
    SC_EquipmentItem* monster = Give(PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 2, 1, 4);
    SC_EquipmentItem* block = Give(PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 1, 2, 2);
    ASSERT_EQ(monster->itemAcc()->AttackTarget(), ItemSystem::AttackTargetType::Monster);
    ASSERT_EQ(block->itemAcc()->AttackTarget(), ItemSystem::AttackTargetType::Block);
    ASSERT_TRUE(TapItemThen(monster, "Button_Left_Equip"));
    ASSERT_TRUE(TapItemThen(block, "Button_Right_Equip"));
    const float monsterDamage = static_cast<float>(monster->GetAccFinalDamage());
    const float blockDamage = static_cast<float>(block->GetAccFinalDamage());
    EXPECT_FLOAT_EQ(p.Equip_Item_Acc_Monster_Damage(), monsterDamage);
    EXPECT_FLOAT_EQ(p.Equip_Item_Acc_Block_Damage(), blockDamage);

    // Off with the right one: the left one's bonuses stay, the right one's go.
    ASSERT_TRUE(TapSlotThen(Slot::ACC_2, "Button_Unequip"));
    EXPECT_EQ(block->iItemEquiped, PT::UNEQUIPED);
    EXPECT_EQ(tab->Equip_Acc_2()->getEquipmentItem(), nullptr);
    EXPECT_FLOAT_EQ(p.Equip_Item_Acc_Monster_Damage(), monsterDamage);
    EXPECT_FLOAT_EQ(p.Equip_Item_Acc_Block_Damage(), 0.0f);
    EXPECT_FLOAT_EQ(p.Equip_Item_Acc_CriticalPer(), monster->itemAcc()->criticalPer());
    EXPECT_FLOAT_EQ(p.Equip_Item_Acc_Max_HP_Per(), monster->itemAcc()->maxHealthPer());

    // The weapon: off means no type, no damage and a multiplier of one (not zero).
    ASSERT_TRUE(TapSlotThen(Slot::WEAPON, "Button_Unequip"));
    EXPECT_EQ(p.Equip_Item_Weapon_Type(), 0);
    EXPECT_FLOAT_EQ(p.Equip_Item_Weapon_Damage(), 0.0f);
    EXPECT_FLOAT_EQ(p.Equip_Item_Weapon_DamageMultiplier(), 1.0f);
    EXPECT_EQ(tab->mainCharacterSkinComposer()->iType_Character_Weapon(), -1);
    screen.director->StartRun();
    Frames(1);
    EXPECT_EQ(screen.stats->WEAPON_TYPE, 0);
}

TEST_F(CharacterTest, EquipRulesForSidesOccupiedSlotsAndPetFigures) {
    SC_EquipmentItem* first = Give(PT::ITEM_TYPE_EQUIPMENT_PET, 1, 1, 1);
    SC_EquipmentItem* second = Give(PT::ITEM_TYPE_EQUIPMENT_PET, 2, 4, 1);
    // A pet needs a side: the plain equip does nothing.
    tab->EquipmentItemEquip(first, tab->EQUIP());
    EXPECT_EQ(first->iItemEquiped, PT::UNEQUIPED);
    EXPECT_EQ(tab->Equip_Pet_0()->getEquipmentItem(), nullptr);

    tab->EquipmentItemEquip(first, tab->EQUIP_LEFT());
    ASSERT_EQ(tab->trs_LeftPet()->children().size(), 1u);
    EXPECT_EQ(tab->trs_LeftPet()->children()[0]->name(), "Prefab_Pet_01");
    // Into the occupied left slot: the old pet is kept unequipped and its figure replaced.
    tab->EquipmentItemEquip(second, tab->EQUIP_LEFT());
    Frames(1);
    EXPECT_EQ(first->iItemEquiped, PT::UNEQUIPED);
    EXPECT_EQ(second->iItemEquiped, PT::EQUIPED_LEFT);
    ASSERT_EQ(tab->trs_LeftPet()->children().size(), 1u);
    EXPECT_EQ(tab->trs_LeftPet()->children()[0]->name(), "Prefab_Pet_04");
    EXPECT_EQ(profile().listEquipment().size(), 3u);  // the starter racket and both pets

    // Unequipping a pet that is not the left one takes off the right slot.
    tab->EquipmentItemEquip(first, tab->EQUIP_RIGHT());
    tab->EquipmentItemUnEquip(first);
    Frames(1);
    EXPECT_EQ(tab->Equip_Pet_1()->getEquipmentItem(), nullptr);
    EXPECT_EQ(tab->Equip_Pet_0()->getEquipmentItem(), second);
    EXPECT_TRUE(tab->trs_RightPet()->children().empty());
}

TEST_F(CharacterTest, AWornItemLeavingTheInventoryTakesItsBonusesAlong) {
    auto& p = profile();
    SC_EquipmentItem* armor = Give(PT::ITEM_TYPE_EQUIPMENT_ARMOR, 3, 2, 5);
    const int hpBefore = p.FinalMaxHP();
    tab->EquipmentItemEquip(armor, tab->EQUIP());
    ASSERT_GT(p.Equip_Item_Armor_HP(), 0.0f);
    p.SubEquipmentItem({armor});
    EXPECT_EQ(tab->Equip_Armor()->getEquipmentItem(), nullptr);
    EXPECT_FLOAT_EQ(p.Equip_Item_Armor_HP(), 0.0f);
    EXPECT_EQ(p.FinalMaxHP(), hpBefore);
}
