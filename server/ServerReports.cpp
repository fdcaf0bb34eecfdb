// The small reporting actions (tutorial steps, stage clears, run starts), the ranking of a run,
// the server-timed talent upgrade and supply reward, and the costume report.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "engine/links.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "server/ServerLinks.h"
#include "server/ServerTexts.h"
#include "tables/DB_Item.h"
#include "tables/DB_ItemRewards.h"

namespace {

using ServerTexts::Get;

// Request numbers travel as JSON strings, not JSON numbers: N(7) gives "7". Taking long long lets
// int and 64-bit values share one helper.
std::string N(long long v) { return std::to_string(v); }

}  // namespace

// ---- progress counters ----------------------------------------------------------------------------

void HXServerAction::quellix_tutorial_do_counter_doing(int ORDER) {
    // The setting is tested only at this entry point; the routine below does not look at it.
    if (HXConfig::TUTORIAL_RECORD_PHASE == 1) StartRoutine(quellix_tutorial_do_counter(ORDER));
}

qx::Routine HXServerAction::quellix_tutorial_do_counter(int ORDER) {
    if (IsCheckServerValidationFailed(false)) co_return;
    // Logged before the request goes out, so the event counts whatever the server answers. The
    // reply is not examined afterwards.
    qx::Links<ServerLinks>(scene()).LogEvent("TUTORIAL_PLAY_NO_" + N(ORDER));
    Json request = MakeSendingJsonClass("quellix_tutorial_do_counter");
    request["o"] = N(ORDER);
    Reply reply;
    co_await SendRequest(std::move(request), reply);
}

void HXServerAction::quellix_stage_clear_counter_doing(int STAGE_NO) {
    if (HXConfig::TUTORIAL_RECORD_STAGE_CLEAR == 1) StartRoutine(quellix_stage_clear_counter(STAGE_NO));
}

qx::Routine HXServerAction::quellix_stage_clear_counter(int STAGE_NO) {
    if (IsCheckServerValidationFailed(false)) co_return;
    char event[48];
    // Pads to three digits, so stage 7 gives TUTORIAL_STAGE_CLEAR_007. The prefix has 21
    // characters and an int needs at most 11, so 48 bytes hold every value.
    std::snprintf(event, sizeof event, "TUTORIAL_STAGE_CLEAR_%03d", STAGE_NO);
    // This comes before the comparison with the stored stage: replaying an older stage still logs
    // the event, though it sends no request.
    qx::Links<ServerLinks>(scene()).LogEvent(event);
    // Only a stage at or past the last accepted one is reported.
    if (STAGE_NO < DB_PlayerGameData::GetPrefInt("LAST_CLEAR_STAGE_NO", 0)) co_return;
    Json request = MakeSendingJsonClass("quellix_stage_clear_counter");
    request["sno"] = N(STAGE_NO);
    Reply reply;
    co_await SendRequest(std::move(request), reply);
    // Stored only once the server has accepted the report, so a failed one can be sent again
    // later. With 5 stored, stage 4 is skipped while 5 and 6 are sent.
    if (reply.result == RESULT_SUCCESS) DB_PlayerGameData::SetPrefInt("LAST_CLEAR_STAGE_NO", STAGE_NO);
}

void HXServerAction::quellix_start_playing_counter_doing() { StartRoutine(quellix_start_playing_counter()); }

qx::Routine HXServerAction::quellix_start_playing_counter() {
    if (IsCheckServerValidationFailed(false)) co_return;
    Reply reply;
    co_await SendRequest(MakeSendingJsonClass("quellix_start_playing_counter"), reply);
}

// ---- ranking ----------------------------------------------------------------------------------------

void HXServerAction::quellix_ranking_get_doing(int SCORE, int NEW_RECORD) {
    // The ranking type is fixed at 1 here; callers choose only the score and the record flag.
    StartRoutine(quellix_ranking_get(1, SCORE, NEW_RECORD));
}

qx::Routine HXServerAction::quellix_ranking_get(int RANKING_TYPE, int SCORE, int NEW_RECORD) {
    if (IsCheckServerValidationFailed(true)) co_return;
    Json request = MakeSendingJsonClass("quellix_ranking_get");
    request["rt"] = N(RANKING_TYPE);
    request["sc"] = N(SCORE);
    request["nr"] = N(NEW_RECORD);
    Reply reply;
    co_await SendRequest(std::move(request), reply);
    if (reply.result == RESULT_REFUSED) {
        showErrorLog(reply.data);
    } else if (reply.result == RESULT_SUCCESS) {
        const float rp = ServerWire::ReadFloat(reply.answer(), "rp");
        const int ro = ServerWire::ReadInt(reply.answer(), "ro");
        // An ro of -1 is the signal to use rp instead. With rp 12.5, an ro of 57 passes 57 on and
        // an ro of -1 passes 12.5.
        qx::Links<ServerLinks>(scene()).SetPlayRanking(ro == -1 ? rp : static_cast<float>(ro));
    }
}

// ---- talent check -------------------------------------------------------------------------------------

void HXServerAction::quellix_talent_check_doing(int TALENT_LEVEL) { StartRoutine(quellix_talent_check(TALENT_LEVEL)); }

// The upgrade is applied only after the server approves it. Each path without approval (failed
// validation, refusal, any other result) calls ClearTalentUpgrade, and a new exit has to do the
// same.
qx::Routine HXServerAction::quellix_talent_check(int TALENT_LEVEL) {
    auto& links = qx::Links<ServerLinks>(scene());
    if (IsCheckServerValidationFailed(true)) {
        links.ClearTalentUpgrade();
        co_return;
    }
    Json request = MakeSendingJsonClass("quellix_talent_check");
    request["tl"] = N(TALENT_LEVEL);
    Reply reply;
    co_await SendRequest(std::move(request), reply);
    if (reply.result == RESULT_REFUSED) {
        links.ClearTalentUpgrade();
        showErrorLog(reply.data);
    } else if (reply.result == RESULT_SUCCESS) {
        const long long st = ServerWire::ReadLong(reply.answer(), "st");
        DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
        // Started on the profile and not awaited, so the time handling below goes on without
        // waiting for the upgrade routine to finish.
        profile->StartRoutine(profile->TalentUpgrade(false));
        // A missing or unreadable st also reads as 0. The upgrade then still goes ahead, but the
        // clock difference and the supply timer stay as they were.
        if (st > 0) {
            // An approval with the server's time also restarts the supply timer.
            links.SetDiffServerClientTimeSec(static_cast<double>(st));
            profile->setSupplyTimer(profile->links().getTimeNowSec());
        }
        EndServerConnectionSuccess();
    } else {
        links.ClearTalentUpgrade();
    }
    // Reached by every path that sent the request; the validation exit above returns before it.
    EndServerConnection();
}

// ---- supply reward ----------------------------------------------------------------------------------------

void HXServerAction::quellix_supply_get_doing(float times) { StartRoutine(quellix_supply_get(times)); }

// Pays out the supply gathered since the supply timer was last set. The server only approves and
// gives its time; minutes, gold and scrolls are worked out here, then multiplied by times.
qx::Routine HXServerAction::quellix_supply_get(float times) {
    if (IsCheckServerValidationFailed(false)) co_return;
    Reply reply;
    co_await SendRequest(MakeSendingJsonClass("quellix_supply_get"), reply);
    auto& links = qx::Links<ServerLinks>(scene());
    if (reply.result == RESULT_REFUSED) {
        links.SupplyPopupInit();
        links.ShowToast(Get("NETWORK_ERROR_RETRY"), 3.0f);
        showErrorLog(reply.data);
    } else if (reply.result == RESULT_SUCCESS) {
        const long long st = ServerWire::ReadLong(reply.answer(), "st");
        // Without a server time the elapsed minutes cannot be trusted to the server's clock, so
        // nothing is paid and the supply timer keeps its value.
        if (st == 0) {
            links.SupplyPopupInit();
            links.ShowToast("Server time error : supply", 5.0f);
        } else {
            links.SetDiffServerClientTimeSec(static_cast<double>(st));
            DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
            // Read after the clock difference has been set from st, so keep these two steps in
            // this order.
            const long long now = p.links().getTimeNowSec();
            // Whole minutes only: 59 s gives 0 and 150 s gives 2. A timer that lies ahead of now
            // gives 0 instead of a negative reward.
            const long long minutes = std::clamp<long long>((now - p.getSupplyTimer()) / 60, 0, kSupplyMaxMinutes);
            // The level indexes both tables; it is already kept within the talent's maximum.
            const size_t level = static_cast<size_t>(
                std::clamp(p.getUserTalentSupply(), 0, static_cast<int>(HXConfig::USER_TALENT_SUPPLY_REWARD_MINUTE_GOLD.size()) - 1));
            // The level was limited by the size of the gold table alone, so the scroll rate table
            // needs at least as many entries.
            const long long gold = minutes * HXConfig::USER_TALENT_SUPPLY_REWARD_MINUTE_GOLD[level];
            const int rate = HXConfig::USER_TALENT_SUPPLY_REWARD_MINUTE_SCROLL_RATE[level];

            // The stored draw counts are loaded into the working counters before any draw and
            // written back after the loop. Supply rolls and scroll kinds each have their own
            // counter; drawing before the load would ignore the stored position.
            p.setRndSupplyCnt(p.GACHA_RANDOM_USING_COUNT_SUPPLY());
            const std::vector<int> rolls = p.RandomSeed_Supply(0, 1000, static_cast<int>(minutes));
            p.setRndSupplyScrollCnt(p.GACHA_RANDOM_USING_COUNT_SCROLL());
            std::array<int, 6> scrolls{};
            for (int roll : rolls) {
                // One roll is requested per minute, and a roll below the rate earns one scroll.
                // With a rate of 50, a roll of 49 earns one and 50 does not.
                if (roll >= rate) continue;
                const int kind = p.RandomSeed_SupplyScroll(0, 6);
                // The kind indexes both scrolls and SCROLL_CODES, so a value outside 0 to 5 is
                // dropped.
                if (kind >= 0 && kind < 6) ++scrolls[static_cast<size_t>(kind)];
            }
            p.GACHA_RANDOM_USING_COUNT_SUPPLY(p.rndSupplyCnt());
            p.GACHA_RANDOM_USING_COUNT_SCROLL(p.rndSupplyScrollCnt());

            // Amounts are scaled in single precision and their fraction dropped.
            auto scaled = [times](long long v) { return static_cast<int>(std::floor(times * static_cast<float>(v))); };
            RewardList list;
            // Gold is listed even when it comes to 0, while a scroll kind needs at least one
            // scroll. With times at 1.5, 333 gold becomes 499 and a single scroll stays 1.
            list.emplace_back(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_COIN, scaled(gold));
            for (size_t k = 0; k < scrolls.size(); ++k)
                if (scrolls[k] > 0)
                    list.emplace_back(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::SCROLL_CODES[k], scaled(scrolls[k]));
            DB_ItemRewards::Acheive_Completed(list, false, true, false);

            links.SupplyPopupInit();
            links.HideSupplyMark();
            links.SupplyPopupExit();
            // Restarted only after the reward has been handed over, so the next claim counts its
            // minutes from here. The minutes above were taken from the old value.
            p.setSupplyTimer(p.links().getTimeNowSec());
            EndServerConnectionSuccess();
        }
    }
    EndServerConnection();
}

// ---- costume report -----------------------------------------------------------------------------------------

void HXServerAction::quellix_analytics_buy_costume_doing(int TYPE, int NO) {
    StartRoutine(quellix_analytics_buy_costume(TYPE, NO));
}

// Sends the costume's type and number with a snapshot of the player's progress and gems. The
// values are read before the request is awaited, so later changes do not reach the report.
qx::Routine HXServerAction::quellix_analytics_buy_costume(int TYPE, int NO) {
    if (IsCheckServerValidationFailed(true)) co_return;
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    Json request = MakeSendingJsonClass("analytics/quellix_analytics_buy_costume");
    request["nn"] = OS_Support::identity().GPGS_NICKNAME;
    request["t"] = N(TYPE);
    request["n"] = N(NO);
    request["lv"] = N(p.getUserLevel());
    request["pc"] = N(p.PlayCnt());
    request["mc"] = N(p.getOpenChapter());
    request["ms"] = N(p.getChapterStageCleared());
    request["di"] = N(p.getGem());
    Reply reply;
    co_await SendRequest(std::move(request), reply);
    if (reply.result == RESULT_REFUSED) showErrorLog(reply.data);
    else if (reply.result == RESULT_SUCCESS) EndServerConnectionSuccess();
    EndServerConnection();
}
