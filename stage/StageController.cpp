/*
 * Keeps the books of one stage: which cells are alive, which drops lie on the floor, and when the
 * stage counts as cleared. Cells enter through AddEnemyCount and leave through SubEnemyCount,
 * which rolls their drops, sweeps up leftover blocks and, at the last cell, sends the drops
 * towards the hero. The stage clears only when no enemy is counted and dropItemList is empty, so
 * both a death and a pickup end in Clear. Start must run before any drop is rolled, because it
 * loads the chapter's rates and finds out which templates exist. Drop rolls use the player's
 * seeded stream, where the number and order of draws matter.
 */
#include "stage/StageController.h"

#include <algorithm>
#include <cmath>

#include "base/HXConfig.h"
#include "core/SCGlobal.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "field/SC_Cell.h"
#include "field/SC_CellHitPoint.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SharedRandom.h"
#include "engine/links.h"
#include "stage/PlayLinks.h"
#include "stage/PlayRunState.h"
#include "stage/PlayController.h"
#include "stage/SC_ItemDrop.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "tables/DB_Item.h"

using ET = DB_Enemy::EnemyType;

// The position in this list is the drop code that CreateDrop uses as an index, so the order is
// fixed: code 8 is the racket and code 27 is Pet_Cat_1. Inserting a name in the middle would shift
// each later code.
const std::array<std::string, StageController::DROP_CODE_COUNT>& StageController::DropItemPaths() {
    static const std::array<std::string, DROP_CODE_COUNT> paths = [] {
        const char* names[DROP_CODE_COUNT] = {
            "Drop_Item_Gold", "Drop_Item_Diamond", "Drop_Item_Potion", "Drop_Item_EXP", "Drop_Item_Scroll_Weapon",
            "Drop_Item_Scroll_Armor", "Drop_Item_Scroll_Accessory", "Drop_Item_Scroll_Pet",
            "Drop_Equipment_Item_Weapon_Racket", "Drop_Equipment_Item_Weapon_Hammer",
            "Drop_Equipment_Item_Weapon_Wand", "Drop_Equipment_Item_Weapon_Sword",
            "Drop_Equipment_Item_Weapon_WoodenBat", "Drop_Equipment_Item_Weapon_JapaneseSword",
            "Drop_Equipment_Item_Armor_BattleSuit", "Drop_Equipment_Item_Armor_HeavyArmor",
            "Drop_Equipment_Item_Armor_LightArmor", "Drop_Equipment_Item_Armor_NanoSuit",
            "Drop_Equipment_Item_Accessory_EnergeCore", "Drop_Equipment_Item_Accessory_ControlModule",
            "Drop_Equipment_Item_Accessory_HighBooster", "Drop_Equipment_Item_Accessory_Generator",
            "Drop_Equipment_Item_Pet_Egg", "Drop_Equipment_Item_Pet_Dolphin", "Drop_Equipment_Item_Pet_Cat_0",
            "Drop_Equipment_Item_Pet_Cactus", "Drop_Equipment_Item_Pet_Bear", "Drop_Equipment_Item_Pet_Cat_1",
            "Drop_Item_Diamond_Piece", "Drop_Item_Random_Scroll_Piece", "Drop_Item_SilverKey_Piece",
            "Drop_Item_Scroll_SmartWatch", "Drop_Item_Scroll_StarBall", "Drop_Equipment_Item_StarBall_Fire",
            "Drop_Equipment_Item_StarBall_Lightning", "Drop_Equipment_Item_StarBall_Ice",
            "Drop_Equipment_Item_StarBall_Poison", "Drop_Equipment_Item_SmartWatch_HeartGear",
            "Drop_Equipment_Item_SmartWatch_WatchDragon", "Drop_Equipment_Item_SmartWatch_WaveWatch",
            "Drop_Equipment_Item_SmartWatch_AtomicRadar"};
        std::array<std::string, DROP_CODE_COUNT> out;
        for (int i = 0; i < DROP_CODE_COUNT; ++i) out[i] = std::string("Prefabs/InGame/PlayObject/") + names[i];
        return out;
    }();
    return paths;
}

StageController::StageController() {
    const auto& p = DropItemPaths();
    arDropItem.assign(p.begin(), p.end());
}

// Without player data this falls back to 0, which is also the index of the first chapter.
int StageController::chapter() const {
    auto* p = DB_PlayerGameData::Ins();
    return p ? p->getSelectedChapter() : 0;
}

void StageController::Start() {
    isAutoBlockDestroyStarted = false;
    // Template presence is looked up once here; CreateDrop then skips the codes marked false.
    pref_DropItem.assign(arDropItem.size(), false);
    for (size_t i = 0; i < arDropItem.size(); ++i) {
        pref_DropItem[i] = qx::Resources::HasPrefab(arDropItem[i]);
        if (!pref_DropItem[i]) qx::log::Warning("[ StageController ] no drop template at " + arDropItem[i]);
    }
    int ch = chapter();
    // A restored chapter number outside the table leaves the defaults in place.
    if (auto* t = DB_Chapter::Ins(); t && ch >= 0 && ch < static_cast<int>(t->CHAPTER().size())) {
        AUTO_BLOCK_DESTROY_COUNT = t->CHAPTER()[ch].autoBlockDestroyCnt();
        // The drop list table is bounds-checked on its own, since it may be shorter than the
        // chapter table.
        if (ch < static_cast<int>(t->CHAPTER_DROP_ITEM_LIST().size())) chapterDropItemList = t->CHAPTER_DROP_ITEM_LIST()[ch];
    }
    // Reads chapterDropItemList, so it has to come after the lookup above.
    FillDropRates();
    PlaceTutorialExplanations(ch);
}

// The second chapter explains the reflection bomb at its stage 11 and the dash at its end
// stage, once per player each.
void StageController::PlaceTutorialExplanations(int ch) {
    if (ch != 1) return;
    auto* ui = run(scene()).state();
    if (!ui) return;
    // A nonzero preference under the key means the explanation was already shown, and nothing is
    // placed.
    auto place = [&](const std::string& key, const std::string& path, qx::Vec2 at) {
        if (DB_PlayerGameData::GetPrefInt(key, 0) != 0) return;
        qx::Object* o = qx::Resources::HasPrefab(path) ? qx::Resources::Instantiate(path, object()) : nullptr;
        // Marked as seen only once it was shown, so a missing template does not use it up.
        if (!o) {
            qx::log::Warning("[ StageController ] no tutorial template at " + path);
            return;
        }
        DB_PlayerGameData::SetPrefInt(key, 100);
        o->setLocalPosition(at);
    };
    if (ui->StageNumber() == 11)
        place(HXConfig::TUTORIAL_REFLECTION_BOMB_EXPLANATION, HXConfig::TUTORIAL_REFLECTION_BOMB, {0.0f, 0.0f});
    auto* t = DB_Chapter::Ins();
    if (t && t->CHAPTER().size() > 1 && ui->StageNumber() == t->CHAPTER()[1].chpaterEndStage())
        place(HXConfig::TUTORIAL_DASH_EXPLANATION, HXConfig::TUTORIAL_DASH, {0.0f, -150.0f});
}

void StageController::OnDisable() {
    for (auto& d : dropItemList)
        if (auto* drop = d.get()) scene().Destroy(drop->object());
    // Traps hang under the global trap panel and not under this object, so they are removed
    // explicitly here.
    if (auto* g = SCGlobal::Ins())
        if (qx::Object* traps = g->trapPanel())
            for (qx::Object* c : traps->children()) scene().Destroy(c);
}

// Registers a living cell and holds its fire until StageStart. The cell must have the same enemy
// type when SubEnemyCount takes it out again, or the counters per type drift apart from the total.
void StageController::AddEnemyCount(SC_Cell* cell) {
    ++iEnemyTotalCount;
    cell->SetFiring(false);
    switch (cell->enemyType()) {
        case ET::None: ++iCnt_None; break;
        case ET::NPC: ++iCnt_NPC; break;
        case ET::Block: ++iCnt_Block; break;
        case ET::Enemy: ++iCnt_Enemy; break;
        case ET::Boss: ++iCnt_Boss; break;
    }
    arCells.emplace_back(cell);
}

// Share of enemies and bosses still alive; blocks and NPCs are left out of the numerator. With 3
// enemies and 1 boss left of a total of 8 it returns 0.5. A zero total returns 0 and avoids the
// division.
float StageController::GetEnemyRestRate() const {
    if (iTotal_Enemy == 0) return 0.0f;
    return static_cast<float>(iCnt_Enemy + iCnt_Boss) / static_cast<float>(iTotal_Enemy);
}

void StageController::StageStart() {
    for (auto& r : arCells) {
        SC_Cell* c = r.get();
        if (!c) continue;
        if (c->isFireableEnemy()) c->SetFiring(true);
        c->StartMovement();
    }
    RandTargetDamage();
}

// Applies the equipped smart watch's opening effect to up to k different cells. Target 0 selects
// blocks, 1 enemies and 2 both; bosses are never candidates.
void StageController::RandTargetDamage() {
    auto* p = DB_PlayerGameData::Ins();
    if (!p) return;
    int k = p->Equip_Item_SmartWatch_Target_Count();
    if (k <= 0) return;
    int T = p->Equip_Item_SmartWatch_Target();
    std::vector<SC_Cell*> cand;
    for (auto& r : arCells) {
        SC_Cell* c = r.get();
        if (!c || !c->isHitable()) continue;
        bool ok = (T == 0 && c->enemyType() == ET::Block) || (T == 1 && c->enemyType() == ET::Enemy) ||
                  (T == 2 && (c->enemyType() == ET::Block || c->enemyType() == ET::Enemy));
        if (ok) cand.push_back(c);
    }
    // Capping at the number of candidates lets the redraw loop below finish: k = 5 with 3
    // candidates asks for only 3. A cell drawn twice is thrown back and drawn again.
    int n = std::min<int>(k, static_cast<int>(cand.size()));
    std::vector<SC_Cell*> chosen;
    while (static_cast<int>(chosen.size()) < n) {
        SC_Cell* c = cand[SharedRandom().Range(0, static_cast<int>(cand.size()))];
        if (std::find(chosen.begin(), chosen.end(), c) == chosen.end()) chosen.push_back(c);
    }
    auto* pd = run(scene()).stats();
    // The meaning of v depends on the attack option. For 0 it multiplies the hero's attack, so 0.5
    // with attack 200 gives 100; for 3 it multiplies the cell's own HP. Option 2 cuts it to a
    // whole number, 3.7 becoming 3, and takes 0.5 to 0.6 of the attack as damage.
    float v = p->Equip_Item_SmartWatch_Option_Value();
    // Without run stats the attack is 0, so options 0 and 2 pass a damage of zero.
    int A = pd ? pd->GET_ATTACK_DAMAGE() : 0;
    using E = Skill::SKILL_ELEMENTAL;
    constexpr auto kDamage = Skill_DeBuff::DE_BUFF_TYPE::DAMAGE;
    for (SC_Cell* c : chosen) {
        switch (p->Equip_Item_SmartWatch_AttackOption()) {
            case 0: c->AddDeBuff(E::FIRE, kDamage, 0.4f, 0.0f, 5, v * static_cast<float>(A)); break;
            case 1: c->AddDeBuff(E::ICE, kDamage, 0.0f, v, 1, 0.0f); break;
            case 2: {
                float r = SharedRandom().Range(0.5f, 0.6f);
                c->AddDeBuff(E::LIGHTNING, kDamage, 0.0f, 0.0f, static_cast<int>(v), r * static_cast<float>(A));
                break;
            }
            case 3:
                c->AddDeBuff(E::NON, kDamage, 0.4f, 0.0f, 1, v * static_cast<float>(c->iCellHP()));
                break;
            default: break;
        }
    }
}

// Takes a dead cell off the books. The counters drop first, so everything below sees the state
// without this cell. Its drops are rolled while the cell can still supply its type and position.
void StageController::SubEnemyCount(SC_Cell* cell) {
    --iEnemyTotalCount;
    switch (cell->enemyType()) {
        case ET::None: --iCnt_None; break;
        case ET::NPC: --iCnt_NPC; break;
        case ET::Block: --iCnt_Block; break;
        case ET::Enemy: --iCnt_Enemy; break;
        case ET::Boss: --iCnt_Boss; break;
    }
    RollDrops(cell);
    arCells.erase(std::remove_if(arCells.begin(), arCells.end(), [&](const qx::Ref<SC_Cell>& r) { return r.get() == cell; }),
                  arCells.end());

    // Starts once only blocks remain and their number is at or below the limit. With a limit of 3,
    // the sweep waits at 4 blocks and starts at 3.
    if (!isAutoBlockDestroyStarted && iCnt_Block <= AUTO_BLOCK_DESTROY_COUNT && iCnt_Boss == 0 && iCnt_Enemy == 0 &&
        iCnt_None == 0 && iCnt_NPC == 0) {
        // Set before the loop so that a death which leads back into SubEnemyCount cannot start a
        // second sweep.
        isAutoBlockDestroyStarted = true;
        size_t m = arCells.size();
        // Works from the front because a death may shrink arCells during the loop. The pass count
        // is taken beforehand, so the loop ends even if the list does not shrink.
        for (size_t i = 0; i < m; ++i) {
            if (arCells.empty()) break;
            SC_Cell* first = arCells.front().get();
            // An entry whose object is gone stays first; the remaining passes do nothing.
            if (first) first->DoDead(SC_CellHitPoint::ATTACKER_TYPE_NONE);
        }
    }
    if (iEnemyTotalCount < 1) LastEnemySteps(cell);
    // Ends the stage at once when the last cell left no drops; otherwise Clear returns false and
    // the last pickup finishes the job.
    Clear();
}

void StageController::LastEnemySteps(SC_Cell* cell) {
    int ch = chapter();
    auto* ui = run(scene()).state();
    int c = ui ? ui->getClearChapterStage() : 0;
    if (ch >= 0 && ch < static_cast<int>(DB_Chapter::StageMaxCount.size())) {
        int M = DB_Chapter::StageMaxCount[ch];
        // These are the stages just before each third of the chapter ends, in whole-number
        // division: M = 30 matches c = 8, 18 and 28. The call passes a rate of 1 for the recovery
        // kit and 0 for the other items. It runs before the loop below so that the kit is among
        // the drops sent off.
        if (c == M / 3 - 2 || c == 2 * (M / 3) - 2 || c == M - 2)
            DropItem(cell, 0, 0, 0, 0, 0, 0, 0, 1.0f, 0, 0, 0, 0, 0, 0);
    }
    StopMovement();
    float s = 1.0f;
    if (auto* t = DB_Chapter::Ins(); t && ch >= 0 && ch < static_cast<int>(t->CHAPTER().size()))
        s = t->CHAPTER()[ch].chapterPlayingMapScale();
    auto* p = DB_PlayerGameData::Ins();
    size_t n = dropItemList.size();
    for (size_t i = 0; i < n; ++i) {
        SC_ItemDrop* d = dropItemList[i].get();
        // The stream is drawn for every listed drop so a replay stays in step.
        float speed = p->RandomSeedPlay(0.618f / s, 0.62f / s);
        if (!d) continue;
        d->isMagnetic = true;
        d->particleShown = true;
        // Staggers the drops by their place in the list. Three drops get -0.5, -0.7 and -0.9;
        // however many there are, the value stays above -1.1.
        d->moveFloat = -(0.6f / static_cast<float>(n) * static_cast<float>(i) + 0.5f);
        d->acc = 0.9f;
        d->fRndMoveSPeed = speed;
    }
}

// Both conditions must hold, in whichever order they come true, so this is called after each death
// and each pickup. It returns true only when the stage is over.
bool StageController::Clear() {
    if (!dropItemList.empty()) return false;
    if (iEnemyTotalCount > 0) return false;
    StageClear();
    if (auto* p = DB_PlayerGameData::Ins()) p->SavePlayingData(true);
    return true;
}

void StageController::StageClear() {
    // Clear may get here more than once; the flag keeps the links from being told twice.
    if (isStageClear) return;
    isStageClear = true;
    if (auto* p = DB_PlayerGameData::Ins()) {
        // Brings the saved count and the earlier count level with the number of draws used so far,
        // before the run is saved below.
        p->setSavePlayRandomUsingCount(p->getPlayRandomUsingCount());
        p->setPlayRandomBeroeUsingCount(p->getPlayRandomUsingCount());
    }
    StopMovement();
    // Set before the links are told, so their handlers already find the hero unable to die.
    if (auto* pc = run(scene()).controller())
        if (auto* hero = pc->scPlayer_01.get()) hero->SetDontDie(true);
    qx::Links<PlayLinks>(scene()).StageClear(true);
    // The run is saved at every clear; the save moves the stage number on to the next stage.
    if (auto* p = DB_PlayerGameData::Ins()) p->SavePlayingData(true);
}

// Undoes what StageStart switched on and also disables the hero's ball. It runs at the last kill
// and again in StageClear, so its steps have to bear repetition.
void StageController::StopMovement() {
    for (auto& r : arCells) {
        SC_Cell* c = r.get();
        if (!c) continue;
        if (c->isFireableEnemy()) c->SetFiring(false);
        c->StopMovement();
    }
    if (auto* pc = run(scene()).controller())
        if (auto* hero = pc->scPlayer_01.get()) hero->Ball_Disable();
}

void StageController::GotDropItem(SC_ItemDrop* drop) {
    // The drop must leave the list before Clear is called, because Clear refuses while anything is
    // listed.
    dropItemList.erase(std::remove_if(dropItemList.begin(), dropItemList.end(),
                                      [&](const qx::Ref<SC_ItemDrop>& r) { return r.get() == drop; }),
                       dropItemList.end());
    scene().Destroy(drop->object());
    Clear();
}

// ---- drop rolls ----------------------------------------------------------------------------

void StageController::FillDropRates() {
    // Starts from empty rates, so items without a row keep their defaults. If two rows name the
    // same target and item, the later one wins.
    block = monster = boss = DropRates{};
    for (const ::DropItem& row : chapterDropItemList) {
        DropRates* t = row.itemDropTarget == DB_Chapter::DROP_TARGET_BLOCK     ? &block
                       : row.itemDropTarget == DB_Chapter::DROP_TARGET_MONSTER ? &monster
                       : row.itemDropTarget == DB_Chapter::DROP_TARGET_BOSS    ? &boss
                                                                               : nullptr;
        if (!t) continue;
        float r = row.itemDropRate;
        int mn = row.itemMinValue, mx = row.itemMaxValue;
        switch (row.itemDropItem) {
            case DB_Chapter::DROP_ITEM_EXP: t->ExpRate = r; break;
            case DB_Chapter::DROP_ITEM_EQUIPMENT_ITEM:
                t->EuipmentItemRate = r;
                t->DropEuipmentItemMinValue = static_cast<float>(mn);
                t->DropEuipmentItemMaxValue = static_cast<float>(mx);
                break;
            case DB_Chapter::DROP_ITEM_SCROLL:
                t->ScrollRate = r;
                t->DropScrollMinValue = static_cast<float>(mn);
                t->DropScrollMaxValue = static_cast<float>(mx);
                break;
            case DB_Chapter::DROP_ITEM_GOLD: t->GoldRate = r; t->GoldMinValue = mn; t->GoldMaxValue = mx; break;
            case DB_Chapter::DROP_ITEM_RECOVERY_KIT: t->RecoveryKitRate = r; break;
            case DB_Chapter::DROP_ITEM_GEM_PIECE: t->GemPieceRate = r; t->GemPieceMinValue = mn; t->GemPieceMaxValue = mx; break;
            case DB_Chapter::DROP_ITEM_RANDOM_SCROLL_PIECE:
                t->RandomScrollPieceRate = r; t->RandomScrollPieceMinValue = mn; t->RandomScrollPieceMaxValue = mx;
                break;
            case DB_Chapter::DROP_ITEM_SILVER_KEY_PIECE:
                t->SilverKeyPieceRate = r; t->SilverKeyPieceMinValue = mn; t->SilverKeyPieceMaxValue = mx;
                break;
            default: break;
        }
    }
}

void StageController::RollDrops(SC_Cell* cell) {
    int idx = static_cast<int>(cell->enemyIndex());
    static constexpr int kBosses[] = {10100, 10110, 10120, 10200, 10210, 10220, 10300, 10310, 10320, 10400, 10410,
                                      10420, 10800, 10801, 10802, 100000, 100100, 100200, 100300, 103200, 106200};
    DropRates* t = nullptr;
    // The enemy index alone picks the table: 3 to 11 are blocks, 101 to 114 monsters, and the
    // listed codes bosses. Any other index returns before a number is drawn, so it leaves the
    // stream where it was.
    if (idx >= 3 && idx <= 11) t = &block;
    else if (idx >= 101 && idx <= 114) t = &monster;
    else if (std::find(std::begin(kBosses), std::end(kBosses), idx) != std::end(kBosses)) t = &boss;
    if (!t) return;
    if (t == &boss) {
        auto* ui = run(scene()).state();
        // On the last stage of a chapter after the first, if no equipment was collected yet, the
        // run state supplies the boss's equipment rate and the amount is set to one. This writes
        // into the member itself, so it holds for later bosses until FillDropRates runs again.
        if (ui && ui->IsLastStage() && ui->StageEquipmentItemGetCount() == 0 && chapter() > 0) {
            boss.EuipmentItemRate = ui->LastStageEquipmentItemGetRate();
            boss.DropEuipmentItemMinValue = boss.DropEuipmentItemMaxValue = 1.0f;
        }
    }
    auto* p = DB_PlayerGameData::Ins();
    auto intDraw = [&](int a, int b) { return p->RandomSeedPlay(a, b); };
    // Amounts are drawn before any chance is tested, even for items that will not drop. They go
    // into locals because C++ does not fix the order in which call arguments are evaluated, and
    // the seeded stream needs a fixed one.
    int gold = intDraw(t->GoldMinValue, t->GoldMaxValue);
    float equip = p->RandomSeedPlay(t->DropEuipmentItemMinValue, t->DropEuipmentItemMaxValue);
    float scroll = p->RandomSeedPlay(t->DropScrollMinValue, t->DropScrollMaxValue);
    int gem = intDraw(t->GemPieceMinValue, t->GemPieceMaxValue);
    int rsp = intDraw(t->RandomScrollPieceMinValue, t->RandomScrollPieceMaxValue);
    int skp = intDraw(t->SilverKeyPieceMinValue, t->SilverKeyPieceMaxValue);
    DropItem(cell, t->ExpRate, t->GoldRate, gold, t->EuipmentItemRate, equip, t->ScrollRate, scroll, t->RecoveryKitRate,
             t->GemPieceRate, static_cast<float>(gem), t->RandomScrollPieceRate, static_cast<float>(rsp),
             t->SilverKeyPieceRate, static_cast<float>(skp));
}

// Compares the earlier draw count with the current one. While they differ, DropItem goes on
// drawing but creates nothing.
bool StageController::streamLevel() const {
    auto* p = DB_PlayerGameData::Ins();
    return p->getPlayRandomBeforeUsingCount() == p->getPlayRandomUsingCount();
}

// Rates are chances from 0 to 1. The item blocks below share one stream, so moving a block or
// skipping a draw changes the results of those after it.
void StageController::DropItem(SC_Cell* cell, float rateExp, float rateGold, int goldValue, float rateEquip,
                               float equipValue, float rateScroll, float scrollValue, float rateKit, float rateGem,
                               float gemValue, float rateRsp, float rspValue, float rateSkp, float skpValue) {
    auto* p = DB_PlayerGameData::Ins();
    qx::Vec2 pos = cell->object()->position();
    auto chance = [&](float rate) { return p->RandomSeedPlay(0.0f, 1.0f) <= rate; };
    // Fractions round up to a whole drop: 1.2 gives 2 passes, 2.0 gives 2 and 0 gives none.
    auto passes = [](float v) { return static_cast<int>(std::ceil(v)); };
    int ch = chapter();

    // The chance stands left of streamLevel on purpose: && stops at the first false, so swapping
    // them would skip the draw.
    if (chance(rateExp) && streamLevel())
        CreateDrop(SC_ItemDrop::ITEM_DROP_EXP, 0, DB_Enemy::EnemyRewardExp(cell->enemyGradeEXP()), false, false, pos);

    if (chance(rateGold) && streamLevel()) {
        if (cell->enemyType() == ET::Block || cell->enemyType() == ET::Enemy) {
            CreateDrop(SC_ItemDrop::ITEM_DROP_GOLD, 0, goldValue, false, false, pos);
        } else if (cell->enemyType() == ET::Boss && goldValue >= 1) {
            // Boss gold is split into piles of at most 10: 25 becomes 10, 10 and 5.
            for (int left = goldValue; left > 0; left -= 10)
                CreateDrop(SC_ItemDrop::ITEM_DROP_GOLD, 0, std::min(10, left), true, false, pos);
        }
    }

    bool equipPass = chance(rateEquip);
    int tutorialPick = -1;
    // A reward count of 19 forces one control module whatever the roll said. Moving the count to
    // 20 keeps it from happening again, and the normal chance is still drawn first.
    if (ch >= 1 && p->getTutorialRewardCount() == 19) {
        p->setTutorialRewardCount(20);
        tutorialPick = SC_ItemDrop::ITEM_DROP_EQUIPMENT_ACCESSORY_CONTROLMODULE;
        equipPass = true;
    }
    if (equipPass) {
        if (tutorialPick >= 0) {
            if (streamLevel()) CreateDrop(tutorialPick, 1, 1, false, true, pos);
        } else if (equipValue > 0.0f) {
            const auto& w = DB_Item::GET_DROP_ITEM_PROBABILITY();
            // The first two chapters draw from a shorter range. Entries that begin after the
            // running sum has reached 815001 therefore cannot come up there.
            int L = (ch == 0 || ch == 1) ? 815001 : 1000001;
            for (int i = 0; i < passes(equipValue); ++i) {
                int r = p->RandomSeedPlay(1, L);
                int sum = 0, pick = -1;
                for (int pos_ = 0; pos_ < static_cast<int>(w.size()); ++pos_) {
                    // Weighted pick: the first entry whose running sum reaches r wins. With
                    // weights 10 and 20, r = 15 passes over the first and takes the second at 30.
                    // If the weights add up to less than r, nothing is picked.
                    sum += w[pos_];
                    if (sum >= r) {
                        pick = pos_;
                        break;
                    }
                }
                if (pick < 0 || !streamLevel()) continue;
                // Equipment codes come in two runs: picks 0 to 19 map to 8 to 27, and pick 20
                // onwards starts at 33. The codes between them belong to pieces and scrolls.
                int code = pick < 20 ? 8 + pick : 33 + (pick - 20);
                CreateDrop(code, 1, 1, false, true, pos);
            }
        }
    }

    if (chance(rateScroll) && scrollValue > 0.0f) {
        for (int i = 0; i < passes(scrollValue); ++i) {
            // Drawn before streamLevel is asked, so a withheld scroll uses up its number too.
            int k = p->RandomSeedPlay(0, 4);
            if (streamLevel()) CreateDrop(SC_ItemDrop::ITEM_DROP_SCROLL_WEAPON + k, 0, 1, false, true, pos);
        }
    }

    if (chance(rateKit) && streamLevel()) CreateDrop(SC_ItemDrop::ITEM_DROP_POTION, 0, 1, false, true, pos);

    auto pieces = [&](float rate, float number, int code) {
        // Each piece is a separate drop worth 1, so an amount of 3 puts three objects on the
        // floor.
        if (chance(rate) && streamLevel() && number > 0.0f)
            for (int i = 0; i < passes(number); ++i) CreateDrop(code, 0, 1, false, false, pos);
    };
    pieces(rateGem, gemValue, SC_ItemDrop::ITEM_DROP_GEM_PIECE);
    pieces(rateRsp, rspValue, SC_ItemDrop::ITEM_DROP_RANDOM_SCROLL_PIECE);
    pieces(rateSkp, skpValue, SC_ItemDrop::ITEM_DROP_SILVER_KEY_PIECE);
}

void StageController::CreateDrop(int code, int grade, int value, bool isBoss, bool glow, qx::Vec2 pos) {
    // Recorded before the template check, so the digest does not depend on whether the drop could
    // be shown.
    createdDrops.push_back({code, grade, value, isBoss});
    if (code < 0 || code >= static_cast<int>(pref_DropItem.size()) || !pref_DropItem[code]) return;
    auto* ui = run(scene()).state();
    qx::Object* parent = ui ? ui->DropItemPanel() : nullptr;
    // Without a drop panel the drop hangs under this controller instead.
    qx::Object* o = qx::Resources::Instantiate(arDropItem[code], parent ? parent : object());
    if (!o) return;
    o->setPosition(pos);
    SC_ItemDrop* d = o->GetComponentInChildren<SC_ItemDrop>(true);
    if (!d) d = o->AddComponent<SC_ItemDrop>();
    d->Init(code, grade, value, isBoss);
    if (!glow) d->particleShown = false;
    // Only drops that really exist are listed; a missing template therefore cannot hold up Clear.
    dropItemList.emplace_back(d);
}

// Covers each drop created so far, including those already picked up, since GotDropItem leaves
// createdDrops alone.
void StageController::Digest(uint64_t& h) const {
    qx::DigestValue(h, iEnemyTotalCount);
    qx::DigestValue(h, isStageClear);
    for (const auto& d : createdDrops) {
        qx::DigestValue(h, d.code);
        qx::DigestValue(h, d.value);
    }
}
