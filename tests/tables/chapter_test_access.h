// Sets a chapter record's tuning the way the stored remote settings would, for tests that
// need one chapter developing, a map scale or a merchant chance without a settings store.
#pragma once

#include "tables/DB_Chapter.h"

struct ChapterTestAccess {
    ChapterTestAccess(DB_Chapter& table, int chapter) : c(table.CHAPTER_[static_cast<size_t>(chapter)]) {}
    Chapter& c;

    ChapterStatus& chapterStatus() { return c.chapterStatus_; }
    float& chapterPlayingMapScale() { return c.chapterPlayingMapScale_; }
    float& blackMerchantChance() { return c.blackMerchantChance_; }
};
