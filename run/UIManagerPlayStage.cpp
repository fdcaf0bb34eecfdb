// A run that starts at one named stage template: the app's --stage and BotSession's stage
// start, so a boss fight can be played, tested and shown on its own.
#include <algorithm>

#include "engine/log.h"
#include "engine/resources.h"
#include "profile/DB_PlayerGameData.h"
#include "run/UIManagerPlay.h"
#include "tables/DB_Chapter.h"

bool UIManagerPlay::LocateStage(const std::string& path, int& chapter, int& stageNumber) {
    auto* t = DB_Chapter::Ins();
    if (!t) return false;
    for (int c = 0; c < static_cast<int>(t->CHAPTER().size()); ++c) {
        const auto* list = t->CHAPTER()[static_cast<size_t>(c)].chapterStagePath();
        if (!list) continue;
        for (size_t k = 0; k < list->size(); ++k) {
            const std::string& entry = (*list)[k];
            const bool suffixed = path.size() > entry.size() + 1 && path.compare(0, entry.size(), entry) == 0 &&
                                  path[entry.size()] == '_' && path.find('_', entry.size() + 1) == std::string::npos;
            if (path == entry || suffixed) {
                chapter = c;
                stageNumber = static_cast<int>(k) + 2;
                return true;
            }
        }
    }
    return false;
}

bool UIManagerPlay::StartRunAtStage(const std::string& path) {
    if (!qx::Resources::HasPrefab(path)) {
        qx::log::Error("[ UIManagerPlay ] no stage template at " + path);
        return false;
    }
    int chapter = 0, stage = 2;
    if (!LocateStage(path, chapter, stage))
        qx::log::Warning("[ UIManagerPlay ] the chapter table names no stage " + path + "; it plays as stage 2 of chapter index 0");
    if (auto* profile = DB_PlayerGameData::Ins()) profile->setSelectedChapter(chapter);
    startStagePath_ = path;
    StartRun(stage);
    // The chapter's stages before the one started at count as cleared (its first is stage 2), as
    // a continued run keeps its count: a boss cleared this way completes its chapter.
    setClearChapterStage(std::max(getClearChapterStage(), stage - 2));
    return true;
}
