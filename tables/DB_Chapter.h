// The chapter table: for each of the eleven chapters its field background, its stage
// templates, how its background scrolls from stage to stage, its stage count, its tuning
// values and its drop table; plus the shared angel, devil and black-merchant stages, the
// tutorial templates, the drop codes and the experience a run earns from its cleared stages.
// A scene object built when the scene creates it; the stored remote settings override part of
// it at every start.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/RemoteValue.h"
#include "engine/scene.h"

enum class ChapterStatus { OPENABLE = 0, DEVELOPING = 1 };

class DropItem {
public:
    DropItem() = default;
    DropItem(int target, int item, float rate, int minValue, int maxValue)
        : itemDropTarget(target), itemDropItem(item), itemDropRate(rate), itemMinValue(minValue), itemMaxValue(maxValue) {}
    DropItem Clone() const { return *this; }

    int itemDropTarget = 0;
    int itemDropItem = 0;
    float itemDropRate = 0.0f;
    int itemMinValue = 0;
    int itemMaxValue = 0;
};

class Chapter {
public:
    Chapter(std::string chapterBackgroundPath, ChapterStatus chapterStatus, const std::vector<std::string>* chapterStagePath,
            float chapterPlayingMapScale, int stageCnt, float stageEnemyPowerUp, int ballCrashFloorDamage,
            float goodBlessingRate, float goodSkillRate, int autoBlockDestroyCnt, float enemyBulletSpeed,
            float blackMerchantChance, int difficultyStageReduce, float ballSpeed, float ballSpeedFirst,
            float ballSpeedReduce, int ballGuideServe, float ballGuideServeSpd, int ballGuideDownMax,
            const std::vector<float>* stageElevatorPosY, int chpaterEndStage);

    const std::string& chapterBackgroundPath() const { return chapterBackgroundPath_; }
    ChapterStatus chapterStatus() const { return chapterStatus_; }
    const std::vector<std::string>* chapterStagePath() const { return chapterStagePath_; }
    float chapterPlayingMapScale() const { return chapterPlayingMapScale_; }
    int stageCnt() const { return stageCnt_; }
    float stageEnemyPowerUp() const { return stageEnemyPowerUp_; }
    int ballCrashFloorDamage() const { return ballCrashFloorDamage_; }
    float goodBlessingRate() const { return goodBlessingRate_; }
    float goodSkillRate() const { return goodSkillRate_; }
    int autoBlockDestroyCnt() const { return autoBlockDestroyCnt_; }
    float enemyBulletSpeed() const { return enemyBulletSpeed_; }
    float blackMerchantChance() const { return blackMerchantChance_; }
    int difficultyStageReduce() const { return difficultyStageReduce_; }
    float ballSpeed() const { return ballSpeed_; }
    float ballSpeedFirst() const { return ballSpeedFirst_; }
    float ballSpeedReduce() const { return ballSpeedReduce_; }
    int ballGuideServe() const { return ballGuideServe_; }
    float ballGuideServeSpd() const { return ballGuideServeSpd_; }
    int ballGuideDownMax() const { return ballGuideDownMax_; }
    const std::vector<float>* stageElevatorPosY() const { return stageElevatorPosY_; }
    int chpaterEndStage() const { return chpaterEndStage_; }

private:
    // The table builds the records and lays the stored remote settings over them.
    friend class DB_Chapter;
    friend struct ChapterTestAccess;

    std::string chapterBackgroundPath_;
    ChapterStatus chapterStatus_;
    // Both lists belong to the table; the record refers to them.
    const std::vector<std::string>* chapterStagePath_;
    float chapterPlayingMapScale_;
    int stageCnt_;
    float stageEnemyPowerUp_;
    int ballCrashFloorDamage_;
    float goodBlessingRate_;
    float goodSkillRate_;
    int autoBlockDestroyCnt_;
    float enemyBulletSpeed_;
    float blackMerchantChance_;
    int difficultyStageReduce_;
    float ballSpeed_;
    float ballSpeedFirst_;
    float ballSpeedReduce_;
    int ballGuideServe_;
    float ballGuideServeSpd_;
    int ballGuideDownMax_;
    const std::vector<float>* stageElevatorPosY_;
    int chpaterEndStage_;
};

class DB_Chapter : public qx::Behaviour {
public:
    static DB_Chapter* Ins();

    static constexpr int CHAPTER_COUNT = 11;

    // ---- folders, shared stages and the tutorial templates ----------------------------------
    static inline const std::string CHAPTER_01 = "Prefabs/Chapter/Chapter001/";
    static inline const std::string CHAPTER_03 = "Prefabs/Chapter/Chapter003/";
    static inline const std::string CHAPTER_04 = "Prefabs/Chapter/Chapter004/";
    static inline const std::string CHAPTER_05 = "Prefabs/Chapter/Chapter005/";
    static inline const std::string CHAPTER_06 = "Prefabs/Chapter/Chapter006/";
    static inline const std::string CHAPTER_07 = "Prefabs/Chapter/Chapter007/";
    static inline const std::string CHAPTER_08 = "Prefabs/Chapter/Chapter008/";
    static inline const std::string CHAPTER_09 = "Prefabs/Chapter/Chapter009/";
    static inline const std::string CHAPTER_10 = "Prefabs/Chapter/Chapter010/";
    static inline const std::string CHAPTER_11 = "Prefabs/Chapter/Chapter011/";
    static inline const std::string ANGEL = "Prefabs/Chapter/StageController_Angel";
    static inline const std::string DEVIL = "Prefabs/Chapter/StageController_Devil";
    static inline const std::string DARK_MERCHANT = "Prefabs/Chapter/StageController_BlackTrader";
    static inline const std::string STAGE_TUTORIAL_000 = "StageController_C01_000A_NewTutorial";
    static inline const std::string STAGE_TUTORIAL_001 = "StageController_C01_001A_NewTutorial";
    static inline const std::string STAGE_TUTORIAL_002 = "StageController_C01_002A_Tutorial";

    // ---- drop codes -----------------------------------------------------------------------------
    static constexpr int DROP_TARGET_BLOCK = 0;
    static constexpr int DROP_TARGET_MONSTER = 1;
    static constexpr int DROP_TARGET_BOSS = 2;
    static constexpr int DROP_ITEM_EXP = 100;
    static constexpr int DROP_ITEM_EQUIPMENT_ITEM = 101;
    static constexpr int DROP_ITEM_SCROLL = 102;
    static constexpr int DROP_ITEM_GOLD = 103;
    static constexpr int DROP_ITEM_RECOVERY_KIT = 104;
    static constexpr int DROP_ITEM_GEM_PIECE = 105;
    static constexpr int DROP_ITEM_RANDOM_SCROLL_PIECE = 106;
    static constexpr int DROP_ITEM_SILVER_KEY_PIECE = 107;
    static constexpr int DROP_ITEM_GOLD_KEY_PIECE = 108;

    // Stage count per chapter index; entries 11 to 15 belong to no chapter.
    static constexpr std::array<int, 16> StageMaxCount{10, 30, 30, 15, 30, 30, 15, 13, 30, 15, 30, 30, 15, 30, 30, 15};

    // ---- the records and their lists ----------------------------------------------------------
    const std::vector<Chapter>& CHAPTER() const { return CHAPTER_; }
    const std::vector<std::vector<DropItem>>& CHAPTER_DROP_ITEM_LIST() const { return CHAPTER_DROP_ITEM_LIST_; }
    const std::array<std::vector<std::string>, CHAPTER_COUNT>& StageController() const { return StageController_; }
    // The elevator heights of the stages, one list per kind of planet.
    const std::vector<float>& arChapterStageEarth_001() const { return arChapterStageEarth_001_; }
    const std::vector<float>& arChapterStageMoon_002() const { return arChapterStageMoon_002_; }
    const std::vector<float>& arChapterStageMars_003() const { return arChapterStageMars_003_; }
    const std::vector<float>& arChapterStageMars_007() const { return arChapterStageMars_007_; }
    bool isInit() const { return isInit_; }


    DB_Chapter();
    void Awake() override;
    void OnDestroy() override;

    // Appends the eleven records, installs the fifteen drop lists and sets isInit.
    void Chapter_Init();

    // The stored remote settings over the records and drop lists: the chapter count and, per
    // chapter number k, each key followed by k in four digits. Keys never stored leave the
    // values as they are. Does nothing before the build.
    void ApplyRemoteSettings();
    // The range a chapter's stored remote value must lie in, by its key (name and four-digit
    // chapter number); none for a key that is no chapter value.
    static std::optional<RemoteValue::Range> RemoteRange(std::string_view key);

    // Account experience of clearing clearStage stages of a chapter in one run.
    static int64_t GetChapterStageClearExp(int clearStage, int selectedChapter);
    // The experience per cleared stage of a chapter index.
    static int ChapterStageClearExpRate(int selectedChapter);

    // Every template path a run of any chapter can load: the stage lists with the variant
    // suffixes of the first three chapters and the boss-order suffixes of chapter index 7, the
    // shared angel, devil and merchant stages and the tutorial templates; sorted, each once.
    std::vector<std::string> AllLoadableStagePaths() const;

private:
    friend struct ChapterTestAccess;

    // In the order they are set.
    std::array<std::string, CHAPTER_COUNT> ChapterBackgroundPath_;
    std::array<std::vector<std::string>, CHAPTER_COUNT> StageController_;
    std::vector<float> arChapterStageDeathStar_000_, arChapterStageEarth_001_, arChapterStageMoon_002_,
        arChapterStageMars_003_, arChapterStageMars_004_, arChapterStageMars_005_, arChapterStageMars_006_,
        arChapterStageMars_007_;
    std::vector<std::vector<DropItem>> CHAPTER_DROP_ITEM_LIST_;
    bool isInit_ = false;
    std::vector<Chapter> CHAPTER_;
};
