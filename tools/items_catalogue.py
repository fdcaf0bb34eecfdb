#!/usr/bin/env python3
"""Writes the item catalogue assets content/items/VIDItemListsV32.json and ItemDatabaseV32.json.

The catalogue is designed here as a balance table: every kind's subtypes get a character of
their own and every grade scales it by the same ladder, so a higher grade is plainly better
while the six weapons keep playing differently. Run it after changing a number; the test
suite runs it with --check and fails when the committed assets and this script disagree.

  python3 tools/items_catalogue.py          # rewrite the assets
  python3 tools/items_catalogue.py --check  # exit 1 when the assets differ from the script
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "content", "items")

# ItemType values
WEAPON, ARMOR, PET, ACC, ETC_T, WATCH, BALL = 0, 1, 2, 3, 5, 6, 7

# One ladder for every kind: the secondary stats of grade g are the base times LADDER[g].
LADDER = [1.0, 1.4, 1.9, 2.5, 3.2, 4.0]
GRADE_WORDS = ["basic", "advanced", "rare", "epic", "unique", "legend"]
# The gold value an item is shown at; equipment is not sold in the shop (boxes and drops give it).
EQUIPMENT_PRICE = [100, 250, 600, 1500, 4000, 10000]
UI, UI2 = "Atlas/Atlas_UI", "Atlas/Atlas_UI_02"


def r(x):
    return round(x + 0.0, 4)


def common(item_id, name, desc_list, code, atlas, icon, grade, item_type, index, sale=False, price=0, diamond=False):
    return {
        "itemID": item_id,
        "itemName": name,
        # The shown name and description come from the text object by code: these are its ids.
        "itemDescription": "%s/%d" % (desc_list, code),
        "itemAtlas": atlas,
        "itemIcon": icon,
        "itemTypeindex": index,
        "itemGrade": grade,
        "isSale": sale,
        "price": price,
        "isDiamond": diamond,
        "itemType": item_type,
    }


# ---- weapons: six ways to hit the ball ------------------------------------------------------
# (member name, icon, weaponType, damageMultiplier, moveSpeed, damageRate, criticalRate,
#  criticalDamageRate, instantDeathRate, damageMultiplierAdd) -- the grade-0 values; the
# rates scale by the ladder, damageMultiplier and moveSpeed are the weapon's fixed character.
WEAPONS = [
    # The racket: the all-rounder every hero starts with.
    ("BattleRacket", "racket", 0, 1.00, 0.00, 0.04, 0.02, 0.05, 0.000, 0.00),
    # The hammer: slow and crushing; the biggest plain damage, no finesse.
    ("GodHammer", "hammer", 1, 1.25, -0.08, 0.08, 0.00, 0.00, 0.005, 0.02),
    # The magic wand: weak swings, but its criticals decide fights.
    ("MagicWand", "wand", 2, 0.90, 0.02, 0.00, 0.05, 0.20, 0.000, 0.00),
    # The light saber: the fastest hero; its edge adds to every multiplier.
    ("LightSaber", "lightsaber", 3, 1.00, 0.06, 0.02, 0.03, 0.05, 0.000, 0.05),
    # The wooden bat: plain but steady, and now and then it knocks a monster out.
    ("Wooden_Bat", "woodenbat", 4, 1.05, 0.00, 0.05, 0.01, 0.00, 0.010, 0.00),
    # The dragon blade: few but deadly cuts -- the best instant kills and critical damage.
    ("Japanese_Sword", "dragonblade", 5, 0.95, 0.03, 0.00, 0.02, 0.15, 0.015, 0.03),
]


def weapons():
    out = []
    for g in range(6):
        k_ladder = LADDER[g]
        for k, (name, icon, wtype, mult, move, dmg, crit, critdmg, inst, madd) in enumerate(WEAPONS):
            d = common(k + g * 6 + 1, "%s_%d" % (name, g), "ITEM_NAME_WEAPON_INFO", k, UI,
                       "item_weapon_%s_%d" % (icon, g), g, WEAPON, len(out), price=EQUIPMENT_PRICE[g])
            d.update({
                "weaponType": wtype,
                "damageMultiplier": r(mult),
                "attackTarget": 2,
                # The move-speed character stays; heavier grades do not make the hammer slower.
                "moveSpeed": r(move),
                "damageRate": r(dmg * k_ladder),
                "criticalRate": r(crit * k_ladder),
                "criticalDamageRate": r(critdmg * k_ladder),
                "instantDeathRate": r(inst * k_ladder),
                "damageMultiplierAdd": r(madd * k_ladder),
            })
            out.append(d)
    return out


# ---- armor -------------------------------------------------------------------------------------
# (name, icon, dashCooltimeReduce, reducedDamageOnHitRate, dashDistanceIncrease, baseEvasion,
#  recoveryItemEffectAdd, maxHealth_Per, reflected element from epic on)
ARMORS = [
    ("BattleSuit", "battlesuit", 0.02, 0.03, 0.00, 0.02, 0.00, 0.04, "Fire"),
    ("HeavyArmor", "heavyarmor", 0.00, 0.08, 0.00, 0.00, 0.00, 0.06, "Ice"),
    ("LightArmor", "lightarmor", 0.06, 0.00, 0.05, 0.04, 0.00, 0.00, "Lightning"),
    ("NanoSuit", "nanosuit", 0.02, 0.02, 0.02, 0.01, 0.10, 0.02, "Poison"),
]


def armors():
    out = []
    for g in range(6):
        f = LADDER[g]
        for k, (name, icon, cool, red, dist, eva, rec, hp, elem) in enumerate(ARMORS):
            d = common(k + g * 4 + 1, "%s_%d" % (name, g), "ITEM_NAME_ARMOR_INFO", k, UI,
                       "item_armor_%s_%d" % (icon, g), g, ARMOR, len(out), price=EQUIPMENT_PRICE[g])
            d.update({
                "dashCooltimeReduce": r(cool * f),
                "reducedDamageOnHitRate": r(red * f),
                "dashDistanceIncrease": r(dist * f),
                "baseEvasion": r(eva * f),
                "recoveryItemEffectAdd": r(rec * f),
                "maxHealth_Per": r(hp * f),
            })
            # From epic on every armor reflects its own element; the legend nano suit all four.
            for e in ("Fire", "Ice", "Lightning", "Poison"):
                d["is%sReflectionDamage" % e] = (g >= 3 and e == elem) or (g == 5 and name == "NanoSuit")
            out.append(d)
    return out


# ---- accessories: the target decides the formula factor (boss x1.5, all x0.4) ----------------
# (name, icon, attackTarget, evasionPer, criticalPer, moveSpeedPer, maxHealthPer, battleGetCoinPer)
ACCS = [
    ("EnergeCore", "energecore", 0, 0.00, 0.02, 0.00, 0.03, 0.00),     # against monsters
    ("ControlModule", "controlmodule", 1, 0.02, 0.00, 0.00, 0.00, 0.05),  # against blocks
    ("HighBooster", "highbooster", 3, 0.00, 0.01, 0.04, 0.00, 0.00),    # against bosses
    ("Generator", "generator", 2, 0.01, 0.01, 0.01, 0.02, 0.02),       # against everything
]


def accs():
    out = []
    for g in range(6):
        f = LADDER[g]
        for k, (name, icon, target, eva, crit, move, hp, coin) in enumerate(ACCS):
            d = common(k + g * 4 + 1, "%s_%d" % (name, g), "ITEM_NAME_ACCESSORY_INFO", k, UI,
                       "item_acc_%s_%d" % (icon, g), g, ACC, len(out), price=EQUIPMENT_PRICE[g])
            d.update({
                "attackTarget": target,
                "evasionPer": r(eva * f),
                "criticalPer": r(crit * f),
                "moveSpeedPer": r(move * f),
                "maxHealthPer": r(hp * f),
                "battleGetCoinPer": r(coin * f),
            })
            out.append(d)
    return out


# ---- pets ---------------------------------------------------------------------------------------
# (name, icon, petAttackType, petCriticalPer, petDamagePer, attack speed, range, shot speed, penetration)
PETS = [
    ("Egg", "egg", 0, 0.02, 0.00, 1.0, 600.0, 900.0, 0),
    ("Whale", "dolphin", 2, 0.02, 0.05, 0.9, 700.0, 800.0, 1),
    ("Robot", "robot", 5, 0.01, 0.08, 0.7, 900.0, 0.0, 5),
    ("Cactus", "cactus", 1, 0.03, 0.03, 0.8, 500.0, 700.0, 0),
    ("Penguin", "penguin", 4, 0.00, 0.10, 0.6, 400.0, 0.0, 0),
    ("Bear", "bear", 3, 0.04, 0.06, 0.5, 300.0, 600.0, 2),
]


def pets():
    out = []
    for g in range(6):
        f = LADDER[g]
        for k, (name, icon, atk, crit, dmg, speed, rng, shot, pen) in enumerate(PETS):
            d = common(k + g * 6 + 1, "%s_%d" % (name, g), "ITEM_NAME_PET_INFO", k, UI2,
                       "item_pet_%s_%d" % (icon, g), g, PET, len(out), price=EQUIPMENT_PRICE[g])
            d.update({
                "petBaseDamage": r(10.0 * f),
                "damageMultiplier": 1.0,
                "attackTarget": 2,
                "petAttackType": atk,
                "petAttackSpeed": r(speed),
                "petAttackRanged": r(rng),
                "petAttackObjectSpeed": r(shot),
                "petPenetrationType": pen,
                "petCriticalPer": r(crit * f),
                # Even the plain egg gets a damage bonus from rare on.
                "petDamagePer": r(dmg * f + (0.01 * g if dmg == 0 else 0)),
            })
            out.append(d)
    return out


# ---- smart watches: codes 0 and 3 carry a fraction, 1 and 2 seconds or a count ---------------
# (name, icon, target, option, grade-0 targets, grade-0 value, value per grade)
WATCHES = [
    ("SAMSUNG", "heartgear", 0, 0, 1, 0.10, 0.05),     # heart gear: sets blocks on fire (share of damage)
    ("APPLE", "watchdragon", 1, 1, 1, 1.0, 0.5),        # watch dragon: freezes monsters (seconds)
    ("HUAWEI", "wavewatch", 2, 2, 2, 2.0, 1.0),         # wave watch: lightning chains (hits)
    ("LG", "atomicradar", 2, 3, 1, 0.15, 0.07),         # atomic radar: marks for extra damage (share)
]


def watches():
    out = []
    for g in range(6):
        for k, (name, icon, target, option, count, value, step) in enumerate(WATCHES):
            d = common(k + g * 4 + 1, "%s_%d" % (name, g), "ITEM_NAME_SMARTWATCH_INFO", k, UI2,
                       "item_watch_%s_%d" % (icon, g), g, WATCH, len(out), price=EQUIPMENT_PRICE[g])
            d.update({
                "attackTargetStatus": target,
                "attackOptionStatus": option,
                "targetCount": count + g // 2,
                "optionValue": r(value + step * g),
                "addLastStageBlackMerchantPer": r([0, 0, 0, 0.05, 0.08, 0.12][g]),
            })
            out.append(d)
    return out


# ---- star balls: a bonus while the hero is below 30 % HP -----------------------------------------
BALLS = [
    ("Fire", "fire", 0, 0.10),       # attack
    ("Lightning", "light", 2, 0.08),  # move speed
    ("Ice", "ice", 1, 0.05),         # critical chance
    ("Poison", "poison", 3, 0.15),   # critical damage
]


def balls():
    out = []
    for g in range(6):
        for k, (name, icon, option, value) in enumerate(BALLS):
            d = common(k + g * 4 + 1, "%s_%d" % (name, g), "ITEM_NAME_BALL_INFO", k, UI,
                       "item_ball_%s_%d" % (icon, g), g, BALL, len(out), price=EQUIPMENT_PRICE[g])
            d.update({
                "ballOptionStatus": option,
                "optionValue": r(value * LADDER[g]),
                # Epic and better balls lower the devil's HP price.
                "devilSkillHPMinus": r([0, 0, 0, 0.03, 0.05, 0.08][g]),
            })
            out.append(d)
    return out


# ---- costumes (one grade; ids are the declared enumeration values) ---------------------------
BODY = [  # (member, id, not for sale)
    ("BasicSkin", 1, True), ("Swimsuit_01", 2, False), ("Swimsuit_02", 3, False), ("Swimsuit_03", 4, False),
    ("SchoolSuit", 5, False), ("MaidSuit", 6, False), ("Hood", 7, False), ("SchoolSuitPink", 8, False),
    ("GothLoli", 9, True),  # the limited event package's costume
    ("BunnyGirlBlack", 10, False), ("BunnyGirlWhite", 11, False), ("BunnyGirlRed", 12, False),
]
HEAD = [
    ("HeadGear", 1, True), ("Nature", 2, False), ("Ribbon", 3, False), ("Maid_HeadBand", 4, False),
    ("CatEar", 5, False), ("RabbitEar", 6, False), ("KingRibbon", 7, False), ("HairpinYellowFlower", 8, False),
    ("EmeraldButterfly", 9, False), ("TopazButterfly", 10, False), ("TopazRuby", 11, False),
    ("PinkGreenRibbon", 12, False), ("YellowRibbon", 13, False), ("GreenRibbon", 14, False),
    ("GothLoliHat", 15, True),  # the limited event package's costume
    ("BunnyEarBlack", 16, False), ("BunnyEarWhite", 17, False), ("BunnyEarRed", 18, False),
]
FACE = [("Nature", 1, True), ("SchoolboyGlasses", 2, False), ("RoundGlasses", 3, False)]


def skins(table, item_type, info, icon_prefix, price):
    out = []
    for name, item_id, not_for_sale in sorted(table, key=lambda e: e[1]):
        d = common(item_id, name, info, item_id - 1, UI2, "%s_%02d" % (icon_prefix, item_id), 0, item_type,
                   len(out), sale=not not_for_sale, price=0 if not_for_sale else price)
        d.update({"targetSkinAll": False, "targetSkinCorvanne": True, "isSkinNotAvailablePurchased": not_for_sale})
        out.append(d)
    return out


# ---- consumables and currencies: ids are the item type codes ---------------------------------
ETC = [
    (0, "Coin", "main_icon_gold"), (1, "Gem", "main_icon_gem"), (2, "Resurrection_Kit", "main_icon_revive_kit"),
    (5, "Gem_Piece", "main_icon_gem_piece"), (10, "ActionPoint", "main_icon_energy"),
    (11, "Silver_Key", "main_icon_key_silver"), (12, "Gold_Key", "main_icon_key_gold"),
    (13, "Silver_Key_Piece", "main_icon_key_silver_piece"), (100, "Weapon_Scroll", "main_icon_scroll_weapon"),
    (101, "Armor_Scroll", "main_icon_scroll_armor"), (102, "Acc_Scroll", "main_icon_scroll_accessory"),
    (103, "Pet_Scrool", "main_icon_scroll_pet"), (105, "Random_Scroll", "main_icon_scroll_random"),
    (106, "ScrollPiece", "main_icon_scroll_piece"), (107, "All_Random_Scroll", "main_icon_scroll_all_random"),
    (200, "SmartWatch_Scroll", "main_icon_scroll_smartwatch"), (201, "Ball_Scroll", "main_icon_scroll_ball"),
    (10000, "Free_Normal_Gacha", "main_icon_box_normal"), (10001, "Free_Primium_Gacha", "main_icon_box_premium"),
    (10003, "Key_Normal_Gacha", "main_icon_box_normal"), (10004, "Key_Primium_Gacha", "main_icon_box_premium"),
    (10005, "Gem_Normal_Gacha", "main_icon_box_normal"), (10006, "Gem_Primium_Gacha", "main_icon_box_premium"),
]
RANDOM_GRADES = ["NOMAL", "ADVANCE", "RARE", "EPIC"]
RANDOM_KINDS = ["EQUIPMENT_ITEM", "WEAPON", "ARMOR", "ACCESSORY", "PET", "SMARTWATCH", "STARBALL"]
RANDOM_ICONS = ["random_equipment", "random_weapon", "random_armor", "random_accessory", "random_pet",
                "random_smartwatch", "random_starball"]
# Gem prices of the consumables the shop and the merchant sell one by one.
ETC_GEM_PRICE = {2: 27, 11: 60, 12: 300, 100: 15, 101: 10, 102: 7, 103: 7, 200: 7, 201: 7}


def etc():
    out = []
    for item_id, name, icon in ETC:
        price = ETC_GEM_PRICE.get(item_id, 0)
        out.append(common(item_id, name, "ITEM_NAME_ETC_INFO", item_id, UI, icon, 0, ETC_T, len(out),
                          sale=price > 0, price=price, diamond=price > 0))
    for gd, gw in enumerate(RANDOM_GRADES):
        for cd, cw in enumerate(RANDOM_KINDS):
            # The random basic armor uses its reward code, so a lookup by that code finds it.
            item_id = 20000 + 100 * gd + cd
            out.append(common(item_id, "ITEM_TYPE_RANDOM_%s_%s" % (gw, cw), "ITEM_NAME_ETC_INFO", item_id, UI,
                              "main_icon_%s_%d" % (RANDOM_ICONS[cd], gd), gd, ETC_T, len(out)))
    return out


def registry(lists):
    ids, types = [], []
    for key in ORDER:
        for d in lists[key]:
            if d["itemID"] not in ids:
                ids.append(d["itemID"])
                types.append(d["itemType"])
    return ids, types


ORDER = ["autoItemWeapon", "autoItemArmor", "autoItemPet", "autoItemAcc", "autoItemSkin", "autoItemEtc",
         "autoItemSmartWatch", "autoItemBall", "autoItemHeadSkin", "autoItemFaceAccSkin"]


def build():
    lists = {
        "autoItemWeapon": weapons(),
        "autoItemArmor": armors(),
        "autoItemPet": pets(),
        "autoItemAcc": accs(),
        "autoItemSkin": skins(BODY, BODY_T, "ITEM_NAME_BODY_SKIN_INFO", "skin_body", 2500),
        "autoItemEtc": etc(),
        "autoItemSmartWatch": watches(),
        "autoItemBall": balls(),
        "autoItemHeadSkin": skins(HEAD, HEAD_T, "ITEM_NAME_HEAD_SKIN_INFO", "skin_head", 1800),
        "autoItemFaceAccSkin": skins(FACE, FACE_T, "ITEM_NAME_FACE_ACC_SKIN_INFO", "skin_face", 2500),
    }
    ids, types = registry(lists)
    subtypes = []
    for key, item_type, names, stride in (("autoItemWeapon", WEAPON, [w[0] for w in WEAPONS], 6),
                                          ("autoItemArmor", ARMOR, [a[0] for a in ARMORS], 4),
                                          ("autoItemAcc", ACC, [a[0] for a in ACCS], 4),
                                          ("autoItemPet", PET, [p[0] for p in PETS], 6),
                                          ("autoItemSmartWatch", WATCH, [w[0] for w in WATCHES], 4),
                                          ("autoItemBall", BALL, [b[0] for b in BALLS], 4)):
        for k, name in enumerate(names):
            subtypes.append({"name": name, "type": item_type, "itemIDs": [k + g * stride + 1 for g in range(6)]})
    groups = [{"name": "Equipment", "types": [WEAPON, ARMOR, ACC, PET, WATCH, BALL]},
              {"name": "Costumes", "types": [BODY_T, HEAD_T, FACE_T]},
              {"name": "Consumables", "types": [ETC_T]}]
    return lists, ids, types, subtypes, groups


BODY_T, HEAD_T, FACE_T = 8, 9, 10  # the costume kinds (BODY/HEAD/FACE name the tables)


def render():
    lists, ids, types, subtypes, groups = build()
    lines = ["{"]
    for key in ORDER:
        lines.append('"%s": [' % key)
        entries = [json.dumps(d, separators=(", ", ": ")) for d in lists[key]]
        lines.append(",\n".join(entries))
        lines.append("],")
    lines.append('"usedIDs": %s,' % json.dumps(ids, separators=(",", ":")))
    lines.append('"typesOfUsedIDs": %s,' % json.dumps(types, separators=(",", ":")))
    lines.append('"subtypes": [')
    lines.append(",\n".join(json.dumps(s, separators=(", ", ": ")) for s in subtypes))
    lines.append("],")
    lines.append('"typeGroups": %s' % json.dumps(groups, separators=(", ", ": ")))
    lines.append("}")
    lists_text = "\n".join(lines) + "\n"
    db_text = json.dumps({"autoVidLists": "VIDItemListsV32"}, indent=2) + "\n"
    return {"VIDItemListsV32.json": lists_text, "ItemDatabaseV32.json": db_text}


def main():
    outputs = render()
    if "--check" in sys.argv:
        bad = []
        for name, text in outputs.items():
            path = os.path.join(OUT_DIR, name)
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        bad.append(name)
            except OSError:
                bad.append(name)
        if bad:
            print("out of date: " + ", ".join(bad) + " (run tools/items_catalogue.py)")
            return 1
        return 0
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, text in outputs.items():
        with open(os.path.join(OUT_DIR, name), "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
