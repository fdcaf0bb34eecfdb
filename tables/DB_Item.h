// The game's item vocabulary and item tables: the integer codes in which every reward, price,
// drop, box and inventory entry names an item, the grade limits, the main-stat and upgrade-cost
// formulas, the drop and box weights, the black-merchant prices and the reward code text.
// It also keeps the per-kind lists of catalogue definitions with their lookups by id and the
// three costume shop lists. Static members only; the reward lists and the grant routine are
// declared in DB_ItemRewards.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/AcheiveItem.h"

namespace ItemSystem {
class ItemBase;
}
class SC_EquipmentItem;


namespace qx {
class UISprite;
}

class DB_Item {
public:
    DB_Item() = default;

    // ---- grades -----------------------------------------------------------------------------
    static constexpr std::array<int, 6> GRADE_MAX_LEVEL{20, 25, 30, 40, 50, 60};
    static constexpr int ITEM_TYPE_EQUIPMENT_GRADE_MAX = 5;

    // ---- subtype counts per category (also the stride of catalogue ids) --------------------
    static constexpr int ITEM_EQUIPMENT_WEAPON_TYPE_COUNT = 6;
    static constexpr int ITEM_EQUIPMENT_ARMOR_TYPE_COUNT = 4;
    static constexpr int ITEM_EQUIPMENT_ACCESSORY_TYPE_COUNT = 4;
    static constexpr int ITEM_EQUIPMENT_PET_TYPE_COUNT = 6;
    static constexpr int ITEM_EQUIPMENT_SMARTWATCH_TYPE_COUNT = 4;
    static constexpr int ITEM_EQUIPMENT_BALL_TYPE_COUNT = 4;
    static constexpr int ITEM_EQUIPMENT_CORVANNE_HEAD_ACC_SKIN_TYPE_COUNT = 18;
    static constexpr int ITEM_EQUIPMENT_CORVANNE_BODY_SKIN_TYPE_COUNT = 12;
    static constexpr int ITEM_EQUIPMENT_CORVANNE_FACE_ACC_SKIN_TYPE_COUNT = 3;

    // ---- kind codes of owned items -----------------------------------------------------------
    static constexpr int ITEM_TYPE_EQUIPMENT_WEAPON = 100000;
    static constexpr int ITEM_TYPE_EQUIPMENT_ARMOR = 100001;
    static constexpr int ITEM_TYPE_EQUIPMENT_ACCESSORY = 100002;
    static constexpr int ITEM_TYPE_EQUIPMENT_PET = 100003;
    static constexpr int ITEM_TYPE_EQUIPMENT_SMARTWATCH = 100004;
    static constexpr int ITEM_TYPE_EQUIPMENT_BALL = 100005;
    static constexpr int ITEM_TYPE_EQUIPMENT_BODY_SKIN = 100006;
    static constexpr int ITEM_TYPE_EQUIPMENT_HEAD_SKIN = 100007;
    static constexpr int ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN = 100008;
    static constexpr int ITEM_TYPE_ETC = 200000;
    static constexpr int ITEM_TYPE_OLD_ACHIVEMENT = 100000000;

    // ---- item type codes of currencies and consumables ---------------------------------------
    static constexpr int ITEM_TYPE_COIN = 0;
    static constexpr int ITEM_TYPE_GEM = 1;
    static constexpr int ITEM_TYPE_RESURRECTION_KIT = 2;
    static constexpr int ITEM_TYPE_GEM_PIECE = 5;
    static constexpr int ITEM_TYPE_ACTIONPOINT = 10;
    static constexpr int ITEM_TYPE_SILVER_KEY = 11;
    static constexpr int ITEM_TYPE_GOLD_KEY = 12;
    static constexpr int ITEM_TYPE_SILVER_KEY_PIECE = 13;
    static constexpr int ITEM_TYPE_SCROLL_WEAPON = 100;
    static constexpr int ITEM_TYPE_SCROLL_ARMOR = 101;
    static constexpr int ITEM_TYPE_SCROLL_ACCESSORY = 102;
    static constexpr int ITEM_TYPE_SCROLL_PET = 103;
    static constexpr int ITEM_TYPE_TARGET_RANDOM_SCROLL = 105;
    static constexpr int ITEM_TYPE_RANDOM_SCROLL_PIECE = 106;
    static constexpr int ITEM_TYPE_ALL_RANDOM_SCROLL = 107;
    static constexpr int ITEM_TYPE_ALL_SCROLL = 110;
    static constexpr int ITEM_TYPE_SCROLL_SMARTWATCH = 200;
    static constexpr int ITEM_TYPE_SCROLL_BALL = 201;
    static constexpr int ITEM_TYPE_PLAYING_GEM_PIECE = 4000;
    static constexpr int ITEM_TYPE_PLAYING_RANDOM_SCROLL_PIECE = 4001;
    static constexpr int ITEM_TYPE_PLAYING_SILVER_KEY_PIECE = 4002;

    // The six scroll codes in category order (weapon, armor, accessory, pet, smart watch, ball).
    static constexpr std::array<int, 6> SCROLL_CODES{ITEM_TYPE_SCROLL_WEAPON,     ITEM_TYPE_SCROLL_ARMOR,
                                                     ITEM_TYPE_SCROLL_ACCESSORY,  ITEM_TYPE_SCROLL_PET,
                                                     ITEM_TYPE_SCROLL_SMARTWATCH, ITEM_TYPE_SCROLL_BALL};

    // ---- basic items: 20000 + 10 * subtype + category ----------------------------------------
    static constexpr int ITEM_TYPE_PLAYING_BASIC_WAEPON_RACKET_CODE = 20011;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_WAEPON_HAMMER_CODE = 20021;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_WAEPON_WAND_CODE = 20031;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_WAEPON_SWORD_CODE = 20041;  // the light saber
    static constexpr int ITEM_TYPE_PLAYING_BASIC_WAEPON_WOODEN_BAT_CODE = 20051;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_WAEPON_JAPANESE_SWORD_CODE = 20061;  // dragon blade
    static constexpr int ITEM_TYPE_PLAYING_BASIC_ARMOR_BATTLE_SUIT_CODE = 20012;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_ARMOR_HEAVY_ARMOR_CODE = 20022;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_ARMOR_LIGHT_ARMOR_CODE = 20032;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_ARMOR_NANO_SUIT_CODE = 20042;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_ACCESSORY_ENERGECORE_CODE = 20013;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_ACCESSORY_CONTROLMODULE_CODE = 20023;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_ACCESSORY_HIGHBOOSTER_CODE = 20033;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_ACCESSORY_GENERATOR_CODE = 20043;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_PET_EGG_CODE = 20014;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_PET_DOLPHIN_CODE = 20024;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_PET_ROBOT_CODE = 20034;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_PET_CACTUS_CODE = 20044;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_PET_PENGUIN_CODE = 20054;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_PET_BEAR_CODE = 20064;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_SMARTWATCH_HEARTGEAR_CODE = 20015;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_SMARTWATCH_WATCHDRAGON_CODE = 20025;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_SMARTWATCH_WAVEWATCH_CODE = 20035;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_SMARTWATCH_ATOMICRADAR_CODE = 20045;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_STARBALL_FIRE_CODE = 20016;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_STARBALL_LIGHT_CODE = 20026;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_STARBALL_ICE_CODE = 20036;
    static constexpr int ITEM_TYPE_PLAYING_BASIC_STARBALL_POISON_CODE = 20046;

    static constexpr std::array<int, 28> BASIC_ITEM_CODES{
        20011, 20021, 20031, 20041, 20051, 20061,  // weapons
        20012, 20022, 20032, 20042,                // armor
        20013, 20023, 20033, 20043,                // accessories
        20014, 20024, 20034, 20044, 20054, 20064,  // pets
        20015, 20025, 20035, 20045,                // smart watches
        20016, 20026, 20036, 20046};               // star balls

    // ---- random equipment of a grade: 20000 + 100 * grade digit + category digit -------------
    static constexpr int ITEM_TYPE_RANDOM_NORMAL_EQUIPMENT_ITEM_CODE = 20000;
    static constexpr int ITEM_TYPE_RANDOM_NORMAL_WEAPON_CODE = 20001;
    static constexpr int ITEM_TYPE_RANDOM_NORMAL_ARMOR_CODE = 20002;
    static constexpr int ITEM_TYPE_RANDOM_NORMAL_ACCESSORY_CODE = 20003;
    static constexpr int ITEM_TYPE_RANDOM_NORMAL_PET_CODE = 20004;
    static constexpr int ITEM_TYPE_RANDOM_NORMAL_SMARTWATCH_CODE = 20005;
    static constexpr int ITEM_TYPE_RANDOM_NORMAL_STARBALL_CODE = 20006;
    static constexpr int ITEM_TYPE_RANDOM_ADVANCE_EQUIPMENT_ITEM_CODE = 20100;
    static constexpr int ITEM_TYPE_RANDOM_ADVANCE_WEAPON_CODE = 20101;
    static constexpr int ITEM_TYPE_RANDOM_ADVANCE_ARMOR_CODE = 20102;
    static constexpr int ITEM_TYPE_RANDOM_ADVANCE_ACCESSORY_CODE = 20103;
    static constexpr int ITEM_TYPE_RANDOM_ADVANCE_PET_CODE = 20104;
    static constexpr int ITEM_TYPE_RANDOM_ADVANCE_SMARTWATCH_CODE = 20105;
    static constexpr int ITEM_TYPE_RANDOM_ADVANCE_STARBALL_CODE = 20106;
    static constexpr int ITEM_TYPE_RANDOM_RARE_EQUIPMENT_ITEM_CODE = 20200;
    static constexpr int ITEM_TYPE_RANDOM_RARE_WEAPON_CODE = 20201;
    static constexpr int ITEM_TYPE_RANDOM_RARE_ARMOR_CODE = 20202;
    static constexpr int ITEM_TYPE_RANDOM_RARE_ACCESSORY_CODE = 20203;
    static constexpr int ITEM_TYPE_RANDOM_RARE_PET_CODE = 20204;
    static constexpr int ITEM_TYPE_RANDOM_RARE_SMARTWATCH_CODE = 20205;
    static constexpr int ITEM_TYPE_RANDOM_RARE_STARBALL_CODE = 20206;
    static constexpr int ITEM_TYPE_RANDOM_EPIC_EQUIPMENT_ITEM_CODE = 20300;
    static constexpr int ITEM_TYPE_RANDOM_EPIC_WEAPON_CODE = 20301;
    static constexpr int ITEM_TYPE_RANDOM_EPIC_ARMOR_CODE = 20302;
    static constexpr int ITEM_TYPE_RANDOM_EPIC_ACCESSORY_CODE = 20303;
    static constexpr int ITEM_TYPE_RANDOM_EPIC_PET_CODE = 20304;
    static constexpr int ITEM_TYPE_RANDOM_EPIC_SMARTWATCH_CODE = 20305;
    static constexpr int ITEM_TYPE_RANDOM_EPIC_STARBALL_CODE = 20306;

    // ---- treasure-box kinds ------------------------------------------------------------------
    static constexpr int ITEM_TYPE_NORMAL_GACHA_FREE = 10000;
    static constexpr int ITEM_TYPE_PRIMIUM_GACHA_FREE = 10001;
    static constexpr int ITEM_TYPE_NORMAL_GACHA_KEY = 10003;
    static constexpr int ITEM_TYPE_PRIMIUM_GACHA_KEY = 10004;
    static constexpr int ITEM_TYPE_NORMAL_GACHA_GEM = 10005;
    static constexpr int ITEM_TYPE_PRIMIUM_GACHA_GEM = 10006;
    static constexpr int ITEM_TYPE_RE_OPEN_NORMAL_GACHA_GEM = 10008;
    static constexpr int ITEM_TYPE_RE_OPEN_PRIMIUM_GACHA_GEM = 10009;
    static constexpr int ITEM_TYPE_RE_RE_OPEN_PRIMIUM_GACHA_GEM = 10010;
    static constexpr int ITEM_TYPE_PRIMIUM_10_GACHA_GEM = 10100;
    static constexpr int ITEM_TYPE_RE_PRIMIUM_10_GACHA_GEM = 10100;  // the same value, as shipped

    // ---- equipped state and sort order ------------------------------------------------------
    static constexpr int UNEQUIPED = 0;
    static constexpr int EQUIPED = 1;
    static constexpr int EQUIPED_LEFT = 10;
    static constexpr int EQUIPED_RIGHT = 20;
    static constexpr int ITEM_SORT_RARE = 1;
    static constexpr int ITEM_SORT_SLOT = 0;

    // ---- icon sprite names --------------------------------------------------------------------
    static constexpr const char* ITEM_ICON_WEAPON = "icon_s_weapon";
    static constexpr const char* ITEM_ICON_ARMOR = "icon_s_armor";
    static constexpr const char* ITEM_ICON_ACC = "icon_s_accessory";
    static constexpr const char* ITEM_ICON_PET = "icon_s_pet";
    static constexpr const char* ITEM_ICON_SMARTWATCH = "icon_s_smart_watch";
    static constexpr const char* ITEM_ICON_BALL = "icon_s_starball";
    static constexpr const char* ITEM_ICON_SKIN = "icon_s_skin";
    static constexpr const char* ITEM_ICON_BASIC_BALL = "main_icon_ball_01";
    static constexpr const char* ITEM_ICON_BASIC_BALL_ATLAS = "Atlas/Atlas_UI";
    static constexpr const char* ITEM_ICON_NULL = "main_icon_mix_bg_box";

    // ---- event-package price tiers: the first nine HXConfig tiers ---------------------------
    static const std::array<int, 9> ITEM_PACKAGE_PRICE;
    static const std::array<int, 9> ITEM_PACKAGE_SALE_PRICE;

    // ---- main stat and upgrade cost (grade zero-based, level from 1) -------------------------
    enum class AttackTargetType { Monster = 0, Block = 1, ALL = 2, Boss = 3 };

    static int WEAPON_GRADE_UPGRADE_DAMAGE(int _itemGrade, int _itemLevel);
    static int ARMOR_GRADE_UPGRADE_HP(int _itemGrade, int _itemLevel);
    static int ACC_GRADE_UPGRADE_DAMAGE(AttackTargetType attackTargetType, int _itemGrade, int _itemLevel);
    static int PET_GRADE_UPGRADE_DAMAGE(int _itemGrade, int _itemLevel);
    static int SMART_WATCH_GRADE_UPGRADE_HP(int _itemGrade, int _itemLevel);
    static int STAR_BALL_GRADE_UPGRADE_DAMAGE(int _itemGrade, int _itemLevel);
    static int NEED_UPGRADE_RESOUCES_GOLD(int _itemLevel);
    static int NEED_UPGRADE_RESOUCES_SCROLL(int _itemLevel);

    // ---- drop and box weights -----------------------------------------------------------------
    using GachaGrid = std::array<std::array<int, 6>, 2>;  // [row: 0 normal, 1 premium][grade]
    static const std::array<int, 28>& GET_DROP_ITEM_PROBABILITY();
    static const std::array<GachaGrid, 28>& GACHA_EEQUIPMENT_PROBABILITY();

    // The drop walk: r from 1 to the chapter's bound; the first index whose running sum reaches
    // r. Returns -1 for an r past the whole table.
    static int DropWeightIndex(int r);
    // The upper bound of the drop draw: the first two chapters cannot drop balls or watches.
    static int DropDrawMax(int chapterIndex) { return chapterIndex <= 1 ? 815000 : 1000000; }
    // The box walk over grids 0-27 and their six grade cells for one row; grid and zero-based
    // grade of the first cell whose running sum reaches r, or nullopt past the table.
    struct GachaCell {
        int grid = 0;
        int grade = 0;
    };
    static std::optional<GachaCell> GachaWeightCell(int row, int r);
    // A box grid as category digit (1-6) and one-based subtype.
    static void GachaGridToEquipment(int grid, int& category, int& subtype);

    // ---- black merchant -----------------------------------------------------------------------
    static constexpr std::array<int, 4> DARK_MERCHANT_ITEM_COUNT{5, 10, 50, 100};
    // Gem prices by category (0 weapon .. 5 ball) and zero-based grade.
    static const std::array<std::array<int, 6>, 6> DARK_MERCHANT_EQUIPMENT_GEM_PRICE;
    static constexpr int ITEM_RESURRECTION_KIT_GEM_PRICE = 27;
    static constexpr int DARK_MERCHANT_ITEM_SCROLL_WEAPON_GEM_PRICE = 15;
    static constexpr int DARK_MERCHANT_ITEM_SCROLL_WEAPON_GOLD_PRICE = 1800;
    static constexpr int DARK_MERCHANT_ITEM_SCROLL_ARMOR_GEM_PRICE = 10;
    static constexpr int DARK_MERCHANT_ITEM_SCROLL_ARMOR_GOLD_PRICE = 1700;
    static constexpr int DARK_MERCHANT_ITEM_SCROLL_ACCESSORY_GEM_PRICE = 7;
    static constexpr int DARK_MERCHANT_ITEM_SCROLL_ACCESSORY_GOLD_PRICE = 900;
    static constexpr int DARK_MERCHANT_ITEM_SCROLL_PET_GEM_PRICE = 7;
    static constexpr int DARK_MERCHANT_ITEM_SCROLL_PET_GOLD_PRICE = 900;
    static constexpr int DARK_MERCHANT_ITEM_SCROLL_SMARTWATCH_GEM_PRICE = 7;
    static constexpr int DARK_MERCHANT_ITEM_SCROLL_SMARTWATCH_GOLD_PRICE = 1200;
    static constexpr int DARK_MERCHANT_ITEM_SCROLL_BALL_GEM_PRICE = 7;
    static constexpr int DARK_MERCHANT_ITEM_SCROLL_BALL_GOLD_PRICE = 1200;

    // The price of one offer as [currency item type code, price]; 0 means no price.
    // itemType is the offered equipment's kind code (0 for a consumable offer), grade its
    // zero-based grade, etcItemId the consumable's 'etc' id. drawPlay(min, maxExclusive) is the
    // run's play stream: exactly one draw when the consumable is a scroll, none otherwise.
    static std::array<int, 2> DarkMerchantPurchasePrice(int itemType, int grade, int etcItemId,
                                                        const std::function<int(int, int)>& drawPlay);

    // The same for an offer as the black merchant holds it: the owned item (kind 0 for a
    // consumable) and, for a consumable, its 'etc' definition (null prices nothing). Scrolls
    // draw from the run's play stream.
    static std::array<int, 2> DarkMerchantPurchasePrice(const SC_EquipmentItem& equipmentItem,
                                                        const ItemSystem::ItemBase* etcItem);

    // ---- catalogue lists ----------------------------------------------------------------------
    // Copies of every catalogue definition of a kind, in catalogue order, made at the first read
    // (loading the catalogue if needed) and shared by every reader for the rest of the scene.
    using ItemList = std::vector<std::unique_ptr<ItemSystem::ItemBase>>;
    static const ItemList& itemWeapons();
    static const ItemList& itemArmors();
    static const ItemList& itemPets();
    static const ItemList& itemAccs();
    static const ItemList& itemSmartWatchs();
    static const ItemList& itemBalls();
    static const ItemList& itemBodySkins();
    static const ItemList& itemHeadSkins();
    static const ItemList& itemFaceAccSkins();
    static const ItemList& itemEtcs();
    // The list's own definition with that id (the last one when ids repeat), or null.
    static ItemSystem::ItemBase* getItemWeapon(int _itemId);
    static ItemSystem::ItemBase* getItemArmor(int _itemId);
    static ItemSystem::ItemBase* getItemPet(int _itemId);
    static ItemSystem::ItemBase* getItemAcc(int _itemId);
    static ItemSystem::ItemBase* getItemSmartWatch(int _itemId);
    static ItemSystem::ItemBase* getItemitemBall(int _itemId);
    static ItemSystem::ItemBase* getItemBodySkin(int _itemId);
    static ItemSystem::ItemBase* getItemHeadSkin(int _itemId);
    static ItemSystem::ItemBase* getItemFaceAccSkin(int _itemId);
    // 'etc' definitions carry the item type code of their consumable as id.
    static ItemSystem::ItemBase* getItemEtc(int _itemId);

    // ---- costume shop lists ---------------------------------------------------------------------
    // One entry per costume definition up to the shop's limit (18 head, 12 body, 3 face), built
    // at the first read; the costume panel changes the purchase status in place.
    static std::vector<DB_Item_Skin>& GET_HEAD_SKIN_LIST();
    static std::vector<DB_Item_Skin>& GET_BODY_SKIN_LIST();
    static std::vector<DB_Item_Skin>& GET_FACE_ACC_SKIN_LIST();
    // The costume panel's pictures: a sprite takes the atlas and icon of the costume with this
    // number (one-based); a number without a costume leaves the sprite as it was.
    static void HeadSkinSpriteSet(int _itemId, qx::UISprite* sprite);
    static void BodySkinSpriteSet(int _itemId, qx::UISprite* sprite);
    static void FaceAccSkinSpriteSet(int _itemId, qx::UISprite* sprite);

    // ---- reward code text ---------------------------------------------------------------------
    // "CODE:VALUE" into a reward; nullopt for the texts that give no record and, with an error
    // line, for the malformed ones.
    static std::optional<AcheiveItem> SET_REWARD(std::string_view _rewardItem);

    // Category digit (1 weapon .. 6 ball) of an equipment kind code, 0 for any other kind.
    static int CategoryDigitOfKind(int kind);
    static int KindOfCategoryDigit(int digit);
    static int SubtypeCount(int categoryDigit);
};
