/*
 * Sets up a run at a chosen chapter and stage with a hero equipped to match. Scenarios pairs each
 * chapter with a plain run and a late stage, and KitForChapter supplies the level, talents and
 * gear for both. StartScenario hands the kit to the new session as a profile callback; for a late
 * scenario it then steps the run past its start room and lets PlayStage swap in the chapter's
 * background and stage.
 */
#include "run/StageShowcase.h"

#include <algorithm>
#include <iterator>

#include "engine/log.h"
#include "engine/resources.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "run/BotSession.h"
#include "run/UIManagerPlay.h"
#include "stage/PlayController.h"
#include "stage/SC_FieldBackground.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "tables/DB_Chapter.h"

namespace showcase {

StageController* PlayStage(BotSession& run, int chapter, const std::string& stagePath, int stageNumber) {
    qx::Scene& scene = run.scene();
    UIManagerPlay* ui = run.play().director;
    DB_Chapter* table = DB_Chapter::Ins();
    // These checks come before any change, so a bad chapter or a run without a director is refused
    // with the run untouched.
    if (!ui || !table || chapter < 0 || chapter >= static_cast<int>(table->CHAPTER().size())) return nullptr;
    DB_PlayerGameData::Ins()->setSelectedChapter(chapter);
    // The chapter's look, in place of whatever the run showed before.
    for (SC_FieldBackground* old : scene.FindObjectsOfType<SC_FieldBackground>()) scene.Destroy(old->object());
    // The background goes beside the play panel, under the same parent, not inside it.
    qx::Object* parent = ui->PlayPanel() ? ui->PlayPanel()->parent() : nullptr;
    qx::Object* look = qx::Resources::Instantiate(table->CHAPTER()[static_cast<size_t>(chapter)].chapterBackgroundPath(), parent);
    if (!look || !look->GetComponent<SC_FieldBackground>()) {
        qx::log::Error("[ Showcase ] chapter " + std::to_string(chapter) + " has no background template");
        return nullptr;
    }
    StageController* sc = ui->PlaceStage(stagePath, stageNumber);
    if (!sc) return nullptr;
    // The hero and the controller are made ready again only once the new stage is in place.
    if (SC_Player* hero = ui->run().hero()) hero->ServeReady();
    if (auto* pc = ui->run().controller()) {
        pc->rearmServe();
        pc->Controller_Available();
    }
    return sc;
}

HeroKit KitForChapter(int chapter) {
    if (chapter <= 0) return {"new player", 1, 0, 0, 0};
    // Growth stops at chapter 7. Chapter 3 gives level 16, 26 talents, grade 1 + 4 / 2 = 3 and
    // upgrade 25, or that grade's maximum if lower; chapter 7 and beyond give level 32, 58 talents
    // and grade 5.
    const int k = std::min(chapter, 7);
    const int grade = std::min(6, 1 + (k + 1) / 2);
    const int upgrade = std::min(10 + 5 * k, ProfileTables::GRADE_MAX_LEVEL[static_cast<size_t>(grade - 1)]);
    return {"levelled", 4 + 4 * k, 2 + 8 * k, grade, upgrade};
}

void ApplyKit(DB_PlayerGameData& profile, const HeroKit& kit) {
    namespace PT = ProfileTables;
    // Grade 0 marks the new player, whose profile is left exactly as it is.
    if (kit.grade <= 0) return;
    profile.setUserLevel(std::max(1, kit.userLevel));
    profile.setUserTalentTotalLevel(std::clamp(kit.talentTotal, 0, static_cast<int>(PT::TALENT_LEARNING_ORDER.size())));
    // The talents first: the repair talent strengthens what is worn as it is put on.
    profile.LoadTalent();
    // Existing equipment is cleared first, so the hero ends up with just the eight items below.
    // Paired slots take codes 1 and 2, which gives left and right different items.
    profile.AllResetEquipmentItem();
    const int grade = std::clamp(kit.grade, 1, 6);
    struct Slot {
        int equipped, kind, code;
    };
    const Slot slots[] = {
        {PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_WEAPON, 1},      {PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_ARMOR, 1},
        {PT::EQUIPED_LEFT, PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 1}, {PT::EQUIPED_RIGHT, PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 2},
        {PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH, 1},  {PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_BALL, 1},
        {PT::EQUIPED_LEFT, PT::ITEM_TYPE_EQUIPMENT_PET, 1},       {PT::EQUIPED_RIGHT, PT::ITEM_TYPE_EQUIPMENT_PET, 2},
    };
    for (const Slot& s : slots) profile.MakeInventoryItem(s.equipped, s.kind, grade, s.code, kit.upgrade, true, false);
    profile.SaveEquipmentItemFromListToDB();
}

const std::vector<Scenario>& Scenarios() {
    // A late ordinary stage of each chapter index, with the stage number it stands at.
    struct Late {
        const char* path;
        int stageNumber;
    };
    static const Late kLate[] = {
        {"Prefabs/Chapter/Chapter001/StageController_C01_009A_2", 10},
        {"Prefabs/Chapter/Chapter001/StageController_C01_038A_1", 29},
        {"Prefabs/Chapter/Chapter003/StageController_C02_027A_3", 28},
        {"Prefabs/Chapter/Chapter004/StageController_C03_014A", 15},
        {"Prefabs/Chapter/Chapter005/StageController_C04_028A", 29},
        {"Prefabs/Chapter/Chapter006/StageController_C05_026A", 27},
        {"Prefabs/Chapter/Chapter007/StageController_C06_013A", 14},
        {"Prefabs/Chapter/Chapter008/StageController_C07_004A", 6},
    };
    static const std::vector<Scenario> kScenarios = [] {
        std::vector<Scenario> list;
        // The row number in kLate is the chapter index, so a row inserted in the middle renumbers
        // every chapter after it. Eight rows give sixteen scenarios, from c0-run and c0-late to
        // c7-late.
        for (int c = 0; c < static_cast<int>(std::size(kLate)); ++c) {
            const std::string name = "c" + std::to_string(c);
            list.push_back({name + "-run", c, nullptr, 0, KitForChapter(c)});
            list.push_back({name + "-late", c, kLate[c].path, kLate[c].stageNumber, KitForChapter(c)});
        }
        return list;
    }();
    return kScenarios;
}

std::vector<const Scenario*> LateScenarios() {
    std::vector<const Scenario*> late;
    for (const Scenario& s : Scenarios())
        if (s.late()) late.push_back(&s);
    return late;
}

const LateStage* LateStages(int& count) {
    // Built once and kept, so the returned pointer outlives the call; count receives its length.
    static const std::vector<LateStage> kStages = [] {
        std::vector<LateStage> list;
        for (const Scenario* s : LateScenarios()) list.push_back({s->chapter, s->stagePath, s->stageNumber});
        return list;
    }();
    count = static_cast<int>(kStages.size());
    return kStages.data();
}

std::unique_ptr<BotSession> StartScenario(const Scenario& s, const std::string& dataDir, int seed) {
    const HeroKit kit = s.kit;
    // A late scenario begins in chapter 0 whatever its own chapter, since PlayStage selects the
    // real one later. The kit is captured by copy, so the callback does not depend on s.
    auto run = std::make_unique<BotSession>(dataDir, seed, s.late() ? 0 : s.chapter,
                                            [kit](DB_PlayerGameData& profile) { ApplyKit(profile, kit); });
    if (!s.late()) return run;
    // The start room first, up to the first stage it leads to, so the run is live and its
    // start sequence is over before the stage is swapped in.
    for (int f = 0; f < 60 * 60 && !run->runOver(); ++f) {
        const UIManagerPlay* ui = run->play().director;
        if (ui && ui->StageNumber() >= 2 && ui->CurrentStage()) break;
        run->Step();
    }
    if (!PlayStage(*run, s.chapter, s.stagePath, s.stageNumber)) {
        qx::log::Error("[ Showcase ] " + s.name + ": " + s.stagePath + " did not load");
        return nullptr;
    }
    return run;
}

}  // namespace showcase
