// The run director and the play screen's popups call one another a great deal: the director's
// chain opens the skill choice, the roulette robot and the merchant; their ends carry the chain
// on; the pause, the revive and the tutorials stop and restart play time. Those calls between
// the director (UIManagerPlay), its screens and its offers go through these slots, so each side
// can be built and tested on its own with a fake of the other (a test replaces a slot in its
// scene). The side that owns a call fills its slot once at start-up, next to the code it calls:
//
//     static const qx::LinkFill<RunHooks> kFill([](RunHooks& h) {
//         h.PopUp_PlayingSkill_Dismiss = [](qx::Scene& s) { ... };
//     });
//
// and the caller writes qx::Links<RunHooks>(scene).PopUp_PlayingSkill_Dismiss(scene). Slots are
// named <Class>_<Method> after the call they stand for. Unfilled, a slot does the least: nothing
// opens (false), nothing waits.
#pragma once

#include <functional>

#include "engine/links.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "tables/DB_Roulette.h"
#include "tables/DB_Skill.h"

class SC_BlackMerchant_Item;

struct RunHooks {
    // ---- the director's post-clear checks (UIManagerPlay): each offers its event when its
    // conditions hold and says whether it did.
    std::function<bool(qx::Scene&)> UIManagerPlay_ISRandomRoulletteCheck = [](qx::Scene&) { return false; };
    std::function<bool(qx::Scene&)> UIManagerPlay_ISLevelupUpCehck = [](qx::Scene&) { return false; };
    std::function<bool(qx::Scene&)> UIManagerPlay_ISBlackMerchantCheck = [](qx::Scene&) { return false; };
    std::function<bool(qx::Scene&)> UIManagerPlay_ISAdsRoulletteCheck = [](qx::Scene&) { return false; };
    std::function<bool(qx::Scene&)> UIManagerPlay_ISBlessingSkillUpCehck = [](qx::Scene&) { return false; };
    // The roulette popup with a wheel (ShowPopUp_Roulette, _Random, _Ads).
    std::function<void(qx::Scene&, DB_Roulette::RouletteType)> UIManagerPlay_ShowPopUp_Roulette =
        [](qx::Scene&, DB_Roulette::RouletteType) {};

    // ---- the offers: skill choice, roulette robot and popup, black merchant.
    // PopUp_PlayingSkill.ShowLevelUpPlayingSkill(CHAPTER, skilType, inGameLevel); skilType is
    // PopUp_PlayingSkill::PlayingSkillType (BLESSING 0, LEVEL_UP 1, ANGEL 2, DEVIL 3). The
    // director starts the routine on itself.
    // The three openers of an offer are empty until their side fills them: the director then
    // goes on as if the offer did not apply (a run never waits on a screen that is not there).
    std::function<qx::Routine(qx::Scene&, int chapter, int skilType, int inGameLevel)>
        PopUp_PlayingSkill_ShowLevelUpPlayingSkill;
    std::function<void(qx::Scene&)> PopUp_PlayingSkill_Dismiss = [](qx::Scene&) {};
    std::function<void(qx::Scene&, DB_Roulette::RouletteType)> SC_RouletteRobot_GenerateRobot;
    // The robot's last wheel (SC_RouletteRobot.selectRouletteType).
    std::function<DB_Roulette::RouletteType(qx::Scene&)> SC_RouletteRobot_selectRouletteType =
        [](qx::Scene&) { return DB_Roulette::RouletteType::STARTING; };
    std::function<void(qx::Scene&, DB_Roulette::RouletteType)> PopUpPlayingRouletteRobot_Show =
        [](qx::Scene&, DB_Roulette::RouletteType) {};
    std::function<void(qx::Scene&)> PopupPlayingBlackMerchant_ShowMerchantBuyItem = [](qx::Scene&) {};
    // A merchant's ware opens the character screen's item or consumable information popup in its
    // buy form (ShowBuyPopUp / ShowEtcBuyPopUp), which takes the payment and calls the card's
    // Purchased. False where no character screen is part of the scene: the card then asks for
    // the purchase in a box of its own.
    std::function<bool(qx::Scene&, SC_BlackMerchant_Item&)> UIManagerMainCharacter_ShowBuyPopUp =
        [](qx::Scene&, SC_BlackMerchant_Item&) { return false; };
    // One of those buy forms is open over the shop: the shop leaves the keys and the bot's hands to it.
    std::function<bool(qx::Scene&)> UIManagerMainCharacter_BuyPopUpShown = [](qx::Scene&) { return false; };
    // The roulette popup is open (its wheel runs on play time, so the app going away does not
    // pause the run under it).
    std::function<bool(qx::Scene&)> PopUpPlayingRouletteRobot_IsShown = [](qx::Scene&) { return false; };

    // ---- the play screen: play time, the resume countdown, the pause and the tutorials.
    // Unfilled, nothing counts down: play resumes at once.
    std::function<void(qx::Scene&)> UIManagerPlay_PauseTimerStart = ResumeAtOnce;
    std::function<void(qx::Scene&)> UIManagerPlay_ShowPopUp_PlayingPauge = [](qx::Scene&) {};
    // The controller tutorial overlay (PopUpPlayingTutorial), created under the play screen
    // and opened on its basic-operation page; the pause popup's controls button opens it.
    std::function<void(qx::Scene&)> PopUpPlayingTutorial_ShowBasicOperation = [](qx::Scene&) {};
    // The learned-skill banner (PopUpPlayingLearnSkill.Init).
    std::function<void(qx::Scene&, DB_Skill::SKILL_CHECK, bool isActive, float delay)> PopUpPlayingLearnSkill_Init =
        [](qx::Scene&, DB_Skill::SKILL_CHECK, bool, float) {};

private:
    static qx::Routine Nothing();
    static void ResumeAtOnce(qx::Scene&);
};
