// The hero's pets: which worn item each side gets, the template a pet item names, and the
// pets' switch that the serve turns on and putting the balls away turns off.
#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "field/SC_NewPet.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ItemCatalogue.h"
#include "profile/ProfileTables.h"
#include "profile/SC_EquipmentItem.h"
#include "stage/SC_Player.h"

namespace PT = ProfileTables;

const SC_EquipmentItem* SC_Player::WornPet(bool isLeft) {
    DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    if (!profile) return nullptr;
    const int slot = isLeft ? PT::EQUIPED_LEFT : PT::EQUIPED_RIGHT;
    // Items are worn in list order, so a later one in the same slot is the one worn.
    const SC_EquipmentItem* worn = nullptr;
    for (const auto& item : profile->listEquipment())
        if (item && item->iItemType == PT::ITEM_TYPE_EQUIPMENT_PET && item->iItemEquiped == slot) worn = item.get();
    return worn;
}

std::string SC_Player::PetTemplate(const SC_EquipmentItem& item) {
    const ItemSystem::ItemPet* def = item.itemPet();
    if (!def) {
        qx::log::Warning("[ PLAYER ] the item in a pet slot (kind " + std::to_string(item.iItemType) +
                         ") is not a pet; that side gets no pet");
        return {};
    }
    // The id comes from stored data: its template index is checked before it picks one.
    const int id = def->itemID();
    const int index = (id - 1) % 6;
    if (index < 0 || index >= 6) {
        qx::log::Error("[ PLAYER ] pet id " + std::to_string(id) + " gives no pet template; refused");
        return {};
    }
    if (!ItemSystem::ItemSystemUtility::GetItemOriginal<ItemSystem::ItemPet>(id, ItemSystem::ItemType::ItemPet)) {
        qx::log::Warning("[ PLAYER ] pet id " + std::to_string(id) + " is no pet of the catalogue; that side gets no pet");
        return {};
    }
    return PET_TYPE[index];
}

void SC_Player::PetSetting(const SC_EquipmentItem* item, bool isLeft) {
    qx::Ref<SC_NewPet>& side = isLeft ? newPetLeft : newPetRight;
    const std::string path = item ? PetTemplate(*item) : std::string();
    if (path.empty()) {
        // An empty slot hides that side's pet; it is not destroyed.
        if (SC_NewPet* pet = side.get()) pet->object()->SetActive(false);
        return;
    }
    if (SC_NewPet* old = side.get()) scene().Destroy(old->object());
    side.reset();
    qx::Object* panel = Obj_Pet ? Obj_Pet.get() : object()->parent();
    qx::Object* o = qx::Resources::Instantiate(path, panel);
    SC_NewPet* pet = o ? o->GetComponent<SC_NewPet>() : nullptr;
    if (!pet) {
        qx::log::Error("[ PLAYER ] the pet template " + path + " did not build a pet");
        if (o) scene().Destroy(o);
        return;
    }
    side.reset(pet);
    qx::Object* anchor = (isLeft ? posLeftPet : posRightPet).get();
    o->setPosition(anchor ? anchor->position() : object()->position());
    pet->Init(*item, isLeft);
}

void SC_Player::SetUpPets() {
    if (qx::Object* a = posLeftPet.get()) a->setLocalPosition({-70.0f, 120.0f});
    if (qx::Object* a = posRightPet.get()) a->setLocalPosition({70.0f, 120.0f});
    PetSetting(WornPet(true), true);
    PetSetting(WornPet(false), false);
}

void SC_Player::SetPetsFiring(bool on) {
    for (SC_NewPet* pet : {newPetLeft.get(), newPetRight.get()})
        if (pet) pet->setFiring(on);
}
