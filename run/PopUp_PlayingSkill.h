// The in-run skill choice: the start-room blessing, the pick owed for a level-up, the angel's two
// gifts and the devil's bargain. It draws its offers from the run's seeded play stream (so a
// resumed run is offered the same skills), deals them as cards whose icon columns spin like a
// slot reel, and learns the skill of the card touched. Built hidden under the UI root on first
// use; the run director opens it with Open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "run/DirectorBound.h"
#include "tables/DB_Skill.h"

namespace qx {
class UILabel;
class UISprite;
}  // namespace qx
class SC_Skill_Upgrade;

class PopUp_PlayingSkill : public qx::Behaviour, public DirectorBound {
public:
    enum class PlayingSkillType { BLESSING = 0, LEVEL_UP = 1, ANGEL = 2, DEVIL = 3 };
    using SKILL = DB_Skill::SKILL_CHECK;

    // The popup in the scene; built hidden under the UI root on first use.
    static PopUp_PlayingSkill* Ins();
    static PopUp_PlayingSkill* Build(qx::Scene& scene);
    // Opens the popup (built on first use) on an offer of a kind: the director's skill choice.
    // A popup opened again over itself starts from a clean grid. False when none could be had.
    static bool Open(int chapter, PlayingSkillType kind, int inGameLevel);

    // What the blessing and level-up offers are drawn from.
    struct OfferInput {
        std::vector<SKILL> offerable;  // DB_Skill::InGameSkillCheck()
        bool tutorialFirstRun = false;  // the director's TuTorialNewBie(0)
        int chapterIndex = 0, chapterCount = 0;
        float goodSkillRate = 0.0f, goodBlessingRate = 0.0f;
        // The run's counts of the four good skills (ADD_BULLET .. BALL_DOUBLE_BULLET).
        int goodCounts[4] = {0, 0, 0, 0};
    };
    using DrawInt = std::function<int(int, int)>;        // [min, max)
    using DrawFloat = std::function<float(float, float)>;  // [min, max]
    // The blessing or level-up offer list, every draw in the order the play stream makes them.
    // Stops filling once every offerable skill is in the offer, so it never draws forever.
    static std::vector<SKILL> DrawOffers(PlayingSkillType kind, int inGameLevel, const OfferInput& in,
                                         const DrawInt& drawInt, const DrawFloat& drawFloat);
    // The offer input of the running run (the skill table, the chapter table, the run stats).
    static OfferInput CurrentInput();
    // The devil's cut of maximum hit points as shown: (rate - the ball's relief) x max HP,
    // truncated toward zero.
    static int DevilHpCut(float rate, float relief, int finalMaxHp);

    // The routine of the opening; cards that spin stop one after another.
    qx::Routine ShowLevelUpPlayingSkill(int CHAPTER, PlayingSkillType skilType, int inGameLevel);
    void Devil_Ok();
    void Devil_Cancle();
    void Dismiss();

    void Awake() override;
    void OnDisable() override;
    // The keys in a window: 1 to 3 take a card; Enter or Y takes the bargain, Escape or N declines.
    void Update() override;
    void OnDestroy() override;

    // ---- what the open popup shows (read by tests) ----
    PlayingSkillType OfferKind() const { return kind_; }
    // The offers of the open popup, in card order, and their cards.
    const std::vector<SKILL>& Offers() const { return offers_; }
    const std::vector<qx::Ref<SC_Skill_Upgrade>>& Cards() const { return skillUpgradeList_; }
    // Every card's touch is live (the reel has stopped).
    bool CardsReady() const { return cardsReady_; }
    const qx::UILabel* TitleLabel() const { return Label_PopUp_PalyingSkill_Title_[0].get(); }
    const qx::UILabel* DevilHpDecreaseLabel() const { return Label_Devil_HP_Decrease_.get(); }
    const qx::UILabel* TipsLabel() const { return Label_Tips_.get(); }
    qx::Object* SkillGrid() const { return GridSkills_.get(); }
    qx::Object* AngelFigure() const { return Obj_SkeletonAngel_.get(); }

private:
    // ---- the widgets ----
    qx::Ref<qx::UISprite> Sprite_Title_;
    qx::Ref<qx::UILabel> Label_PopUp_PalyingSkill_Title_[2];
    qx::Ref<qx::UILabel> Label_Popup_PlayingSkill_NewSkill_;
    qx::ObjRef GridSort_;
    qx::ObjRef GridSkills_;
    qx::ObjRef Obj_Devil_Btn_;
    qx::Ref<qx::UILabel> Label_Devil_HP_Decrease_, Label_Devil_Ok_, Label_Devil_Cancle_;
    qx::ObjRef Obj_SkeletonAngel_, Obj_SkeletonDevil_;
    qx::Ref<qx::UILabel> Label_Tips_;
    std::vector<qx::Ref<SC_Skill_Upgrade>> skillUpgradeList_;
    std::string sb_;

    PlayingSkillType kind_ = PlayingSkillType::LEVEL_UP;
    std::vector<SKILL> offers_;
    bool cardsReady_ = false;

    // The opening blocks every touch until its cards are live; a popup closed before then lifts
    // the block itself, or the screen would stay untouchable.
    bool touchBlocked_ = false;
    void BlockTouches(bool on);
    qx::Routine GameTipSetting();
    SC_Skill_Upgrade* MakeCard(int index);
};
