// The driver of one stage: at the root of every stage template. It counts the cells that
// register with it by kind, fills the chapter's drop rates, starts the cells at the serve,
// does the bookkeeping of every death (drop roll, removal of the last few blocks, the steps
// after the last enemy), keeps the drops lying on the field and decides the clear.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "stage/Run.h"
#include "tables/DB_Chapter.h"

class SC_Cell;
class SC_ItemDrop;

class StageController : public qx::Behaviour, public RunBound {
public:
    static constexpr int DROP_CODE_COUNT = 41;
    // The template path of each drop code.
    static const std::array<std::string, DROP_CODE_COUNT>& DropItemPaths();

    // ---- cells and counts ----
    std::vector<qx::Ref<SC_Cell>> arCells;
    int iEnemyTotalCount = 0;
    int iTotal_Enemy = 0;
    int AUTO_BLOCK_DESTROY_COUNT = 1;
    bool isBossStage = false;
    int bossNumbering = -1;
    bool isStageClear = false;

    // ---- drops ----
    std::vector<qx::Ref<SC_ItemDrop>> dropItemList;
    std::vector<::DropItem> chapterDropItemList;
    // The chances and amount ranges of one drop target (block, monster or boss).
    struct DropRates {
        float ExpRate = 0;
        float GoldRate = 0;
        int GoldMinValue = 0, GoldMaxValue = 0;
        float EuipmentItemRate = 0, DropEuipmentItemMinValue = 0, DropEuipmentItemMaxValue = 0;
        float ScrollRate = 0, DropScrollMinValue = 0, DropScrollMaxValue = 0;
        float RecoveryKitRate = 0;
        float GemPieceRate = 0;
        int GemPieceMinValue = 0, GemPieceMaxValue = 0;
        float RandomScrollPieceRate = 0;
        int RandomScrollPieceMinValue = 0, RandomScrollPieceMaxValue = 0;
        float SilverKeyPieceRate = 0;
        int SilverKeyPieceMinValue = 0, SilverKeyPieceMaxValue = 0;
    };
    DropRates block, monster, boss;

    StageController();
    void Start() override;
    void OnDisable() override;

    void AddEnemyCount(SC_Cell* scCell);
    int GetEnemyCount() const { return iCnt_Enemy_ + iCnt_Boss_; }
    // The blocks and the monsters registered and still standing.
    int iCnt_Block() const { return iCnt_Block_; }
    int iCnt_Enemy() const { return iCnt_Enemy_; }
    // The last few blocks are being removed on their own.
    bool isAutoBlockDestroyStarted() const { return isAutoBlockDestroyStarted_; }
    // A scripted stage (the intro) is watched, not played: it holds no cells of its own.
    bool isScriptedStage() const { return isScriptedStage_; }
    float GetEnemyRestRate() const;
    void StageStart();
    void RandTargetDamage();
    void SubEnemyCount(SC_Cell* scCell);
    void FillDropRates();
    // The roll of a dying cell by its index (blocks, monsters, bosses; others roll nothing).
    void RollDrops(SC_Cell* scCell);
    void DropItem(SC_Cell* scCell, float rateExp, float rateGold, int rateGoldValue, float rateDropEquipment,
                  float dropEquipmentValue, float rateScroll, float dropScrollValue, float rateRecoveryKit,
                  float rateDropGemPiece, float rateDropGemPieceValue, float rateDropRandomScrollPiece,
                  float rateDropRandomScrollPieceValue, float rateDropSilverKeyPiece,
                  float rateDropSilverKeyPieceValue);
    void GotDropItem(SC_ItemDrop* drop);
    bool Clear();
    // The overridable clear (tutorial drivers forward to this base form).
    virtual void StageClear();
    void StopMovement();

    // The drop codes a test or the field reads back: code, value, world position.
    struct CreatedDrop {
        int code, grade, value;
        bool isBoss;
    };
    std::vector<CreatedDrop> createdDrops;

    void Digest(uint64_t& h) const override;

protected:
    void SetScriptedStage() { isScriptedStage_ = true; }

private:
    void PlaceTutorialExplanations(int ch);
    void CreateDrop(int code, int grade, int value, bool isBoss, bool glow, qx::Vec2 pos);
    void LastEnemySteps(SC_Cell* scCell);
    bool streamLevel() const;
    int chapter() const;
    int iCnt_Block_ = 0, iCnt_Boss_ = 0, iCnt_Enemy_ = 0, iCnt_None_ = 0, iCnt_NPC_ = 0;
    bool isAutoBlockDestroyStarted_ = false;
    // A scripted stage (the intro) is watched, not played: it holds no cells of its own.
    bool isScriptedStage_ = false;
    std::vector<std::string> arDropItem_;
    std::vector<bool> pref_DropItem_;  // which drop templates are there to build
};
