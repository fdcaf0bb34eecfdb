// The chapter quests (the current goal by claims made, a claim at the requirement, no claim past
// the last quest or with the clock disconnected) and the settings (graphics and control
// cycles, the ids copied, the language picker relabelling the lobby), with every lobby text
// fitting its widget in all six languages.
#include "lobby/PopUpMainActionPoint.h"
#include "lobby/PopUpMainLanguageSetting.h"
#include "lobby/SC_ChapterStageQuest.h"
#include "lobby/UIManagerMainQuest.h"
#include "lobby/UIManagerMainSetting.h"
#include "lobby_fixture.h"
#include "engine/platform/notifications.h"
#include "tables/DB_Quest.h"

namespace {

// Runs the lobby's quest panel and settings panel against a loaded lobby, checking both what the
// profile stores and what the widgets show. Most tests follow one order: load the lobby, write the
// profile, call the panel's Init(), then compare labels, rows or counters. The profile carries the
// state between steps, so a claim or a settings press is judged by the value it leaves there.
// Expected texts come from TD, the language table the lobby also reads, so most checks hold for
// whichever language is set.
class QuestTest : public LobbyTest {
protected:
    UIManagerMainQuest* quest() { return lobby.quest; }
    // Counts every child of the grid, whether or not it carries a quest row component.
    int Rows() { return static_cast<int>(quest()->Grid_Quest_Condition()->children().size()); }
};

TEST_F(QuestTest, TheCurrentGoalFollowsTheClaims) {
    LoadedLobby();
    // The claim count runs across chapters. Two claims use up chapter 1 and land on chapter 2,
    // index 0; five claims leave 5 - 2 = 3, so index 3. The requirement runs across chapters too:
    // a chapter 2 goal is its own table value on top of goldLevel[0][7].
    const struct {
        int claimed, chapter, index, requirement;
    } cases[] = {
        {0, 1, 0, DB_Quest::goldLevel[0][0]},
        {2, 2, 0, DB_Quest::goldLevel[0][7] + DB_Quest::goldLevel[1][0]},
        {5, 2, 3, DB_Quest::goldLevel[0][7] + DB_Quest::goldLevel[1][3]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claimed);
        profile().setChapterStageQuestClearCount(c.claimed);
        quest()->Init();
        Frames(1);
        EXPECT_EQ(quest()->targetQuestChapter(), c.chapter);
        EXPECT_EQ(quest()->targetQuest(), c.index);
        EXPECT_EQ(quest()->getCondtionChapterStage(), c.requirement);
        // Chapters count from 1 and the table from 0, hence the - 1.
        EXPECT_EQ(Rows(), DB_Quest::CHAPTER_QUEST_COUNT[c.chapter - 1]);
    }
}

TEST_F(QuestTest, TheGoalCardsNameTheChapterAndItsNumberApart) {
    // The cards read "Chapter 1" as the lines under them do ("Chapter1" before).
    LoadedLobby();
    TD* td = TD::Ins();
    using L = TD::LANGUAGE_TYPE;
    for (L lang : {L::ENG, L::GER, L::KOR}) {
        td->ResetLanguage(lang);
        quest()->Init();
        Frames(1);
        // Without this count the loop would pass on a grid that holds no quest rows, having
        // compared nothing.
        int rows = 0;
        for (qx::Object* o : quest()->Grid_Quest_Condition()->children())
            if (auto* row = o->GetComponent<SC_ChapterStageQuest>()) {
                ++rows;
                EXPECT_EQ(row->Label_Goal_Chapter->text(), td->CHAPTER + " " + std::to_string(quest()->targetQuestChapter()));
            }
        EXPECT_GT(rows, 0);
    }
    // The language is set on the shared TD instance, so English is put back at the end. The checks
    // above are EXPECTs, which do not return early, so a mismatch still reaches this line.
    td->ResetLanguage(L::ENG);
}

TEST_F(QuestTest, TheFirstGoalNamesTheChapterSFirstStageNotAStageZero) {
    // The very first goal asks for no stage cleared: it is met on arriving in chapter 1, so it
    // names the stage the player arrives at ("1-1"), never a stage 0. Later goals name the
    // stage to clear as the table gives it.
    LoadedLobby();
    TD* td = TD::Ins();
    const struct {
        int claimed;
        const char* stage;
        bool clear;  // the condition asks for the stage cleared
    } cases[] = {{0, "1", false}, {1, "10", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claimed);
        profile().setChapterStageQuestClearCount(c.claimed);
        // No stage is cleared in either case, so the two expected texts differ by the claim count
        // alone.
        profile().setChapterStageCleared(0);
        quest()->Init();
        Frames(1);
        const std::string stage = c.stage;
        EXPECT_EQ(quest()->Label_Planet_Chapter_Stage_Reward()->text(), "1-" + stage + " " + td->ARRIVAL);
        EXPECT_EQ(quest()->Label_Chapter_Stage_Quest_Mission()->text(), td->CHAPTER + " 1 " + td->STAGE + " " + stage);
        // With one claim this builds "<condition> : <chapter> 1 <stage> 10 <clear>"; with none it
        // stops after the stage, "... 1", because the first goal asks for no clear.
        const std::string condition = td->CHAPTER_QUEST_REWARD_GAIN_CONDITION + " : " + td->CHAPTER + " 1 " + td->STAGE +
                                      " " + stage + (c.clear ? " " + td->CHAPTER_CLEAR : "");
        EXPECT_EQ(quest()->Label_Chapter_Stage_Misson_Condition()->text(), condition);
        std::vector<std::string> shown;
        for (qx::Object* o : quest()->Grid_Quest_Condition()->children())
            if (auto* row = o->GetComponent<SC_ChapterStageQuest>()) shown.push_back(row->Label_Goal_Stage->text());
        // The cards list the whole chapter, so both cases expect the same two stages whichever
        // goal is current.
        EXPECT_EQ(shown, (std::vector<std::string>{"1", "10"}));
    }
}

TEST_F(QuestTest, AClaimAtTheRequirementGrantsAndMovesOn) {
    LoadedLobby();
    profile().setChapterStageQuestClearCount(2);
    const int need = DB_Quest::goldLevel[0][7] + DB_Quest::goldLevel[1][0];
    // One stage short of the goal, to pin the boundary: need - 1 must refuse and need must grant.
    profile().setChapterStageCleared(need - 1);
    quest()->Init();
    EXPECT_FALSE(quest()->Obj_Btn_Recive()->activeSelf());
    // The claim is called directly although its button is hidden, so the refusal has to come from
    // the claim itself and not from the button's state.
    quest()->Chapter_Stage_Reward_Gain();
    EXPECT_EQ(profile().getChapterStageQuestClearCount(), 2);

    profile().setChapterStageCleared(need);
    quest()->Init();
    EXPECT_TRUE(quest()->Obj_Btn_Recive()->activeSelf());
    const int gems = profile().getGem();
    quest()->Chapter_Stage_Reward_Gain();
    EXPECT_EQ(profile().getChapterStageQuestClearCount(), 3);
    EXPECT_GT(profile().getGem(), gems);
    // No Init() is called after the claim, so the claim itself must move the target on: 3 claims
    // less chapter 1's two give index 1.
    EXPECT_EQ(quest()->targetQuest(), 1);
}

TEST_F(QuestTest, NoClaimWithTheClockDisconnectedOrPastTheLastQuest) {
    LoadedLobby(HXConfig::SERVER_TIME_DISCONNECTED);
    // Far more stages than the quests ask for, so the requirement cannot be what blocks the claim;
    // only the clock can.
    profile().setChapterStageCleared(100000);
    quest()->Init();
    quest()->Chapter_Stage_Reward_Gain();
    EXPECT_EQ(profile().getChapterStageQuestClearCount(), 0);

    // The status is returned by reference and changed in place, so the same lobby can claim from
    // here on.
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    int all = 0;
    for (int c = 0; c < 10; ++c) all += DB_Quest::CHAPTER_QUEST_COUNT[c];
    // Leaves exactly one quest unclaimed. The next claim must still succeed, which shows that the
    // later refusals come from the end of the list.
    profile().setChapterStageQuestClearCount(all - 1);
    quest()->Init();
    quest()->Chapter_Stage_Reward_Gain();
    EXPECT_EQ(profile().getChapterStageQuestClearCount(), all);
    const int gems = profile().getGem();
    // Tried twice past the end: once in the state the last claim left, and once after Init() has
    // worked out the target again.
    quest()->Chapter_Stage_Reward_Gain();
    quest()->Init();
    quest()->Chapter_Stage_Reward_Gain();
    EXPECT_EQ(profile().getChapterStageQuestClearCount(), all);
    EXPECT_EQ(profile().getGem(), gems);
    EXPECT_FALSE(quest()->Obj_Btn_Recive()->activeSelf());
}

class SettingsTest : public LobbyTest {
protected:
    UIManagerMainSetting* setting() { return lobby.setting; }
};

TEST_F(SettingsTest, GraphicsAndControlTypeCycle) {
    LoadedLobby();
    // Three presses go round the whole cycle, so the loop ends at 60, the rate whose label reads
    // as high below.
    const int rates[] = {45, 30, 60};
    for (int r : rates) {
        setting()->Graphic_Setting();
        EXPECT_EQ(scene().clock().targetFrameRate, r);
    }
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Graphic_Option()), TD::Ins()->MAIN_SETTING_GRAPHIC_HIGH);
    // Right from 0: 1, 2, 0; left from 0: 2, 1, 0.
    for (bool right : {true, false}) {
        // Both directions start from 0, so the second run does not depend on where the first one
        // ended.
        profile().setUserMoveButtonType(0);
        std::vector<int> seen;
        for (int i = 0; i < 3; ++i) {
            setting()->MoveButtonType(right);
            seen.push_back(profile().getUserMoveButtonType());
        }
        EXPECT_EQ(seen, right ? (std::vector<int>{1, 2, 0}) : (std::vector<int>{2, 1, 0}));
    }
    // A stored type out of range becomes 1.
    profile().setUserMoveButtonType(7);
    // Stepping right from 7 and wrapping at three would give 8 % 3 = 2, so the expected 1 tells a
    // reset from a plain wrap.
    setting()->MoveButtonType(true);
    EXPECT_EQ(profile().getUserMoveButtonType(), 1);
}

TEST_F(SettingsTest, TheIdsAreCopiedOneOrTwoLines) {
    LoadedLobby();
    auto clip = std::dynamic_pointer_cast<qx::MemoryClipboard>(qx::Platform::Of(scene()).clipboard);
    // An ASSERT, because the clipboard is dereferenced below and a failed cast would crash the
    // test.
    ASSERT_NE(clip, nullptr);
    // The text "null" stands for having no game id, so only the user id line is copied.
    OS_Support::identity().UID_GPGS = "null";
    setting()->UIManagerMainSetting_LC();
    setting()->CopyToClipboard_UID_UID_GPGS();
    EXPECT_EQ(clip->GetText(), "User ID : player-1");
    OS_Support::identity().UID_GPGS = "g-77";
    setting()->UIManagerMainSetting_LC();
    setting()->CopyToClipboard_UID_UID_GPGS();
    EXPECT_EQ(clip->GetText(), "User ID : player-1\nGame ID : g-77");
}

TEST_F(SettingsTest, AMutedSoundShowsOffWithItsMark) {
    LoadedLobby();
    profile().setUserGameSettingMasterVolume(0.0f);
    setting()->Init();
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Music_Option()), TD::Ins()->OFF);
    EXPECT_TRUE(setting()->Obj_Main_Setting_Music_X()->activeSelf());
    profile().setUserGameSettingMasterVolume(0.8f);
    setting()->Init();
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Music_Option()), TD::Ins()->ON);
    EXPECT_FALSE(setting()->Obj_Main_Setting_Music_X()->activeSelf());
}

// A notification service that counts what the settings ask of it.
struct CountingNotifications final : qx::NotificationService {
    // The initialized count doubles as the state: IsInitialized() turns true after the first
    // Initialize().
    int cancelAll = 0, cleared = 0, initialized = 0;
    bool IsInitialized() override { return initialized > 0; }
    bool Initialize(std::string&) override {
        ++initialized;
        return true;
    }
    void RegisterCategory(const std::string&, const std::string&) override {}
    std::string Schedule(double, const qx::NotificationContent&) override { return "r"; }
    void Cancel(const std::string&) override {}
    void CancelAll() override { ++cancelAll; }
    void ClearDelivered() override { ++cleared; }
};

TEST_F(SettingsTest, NotificationsOffCancelsEveryReminder) {
    LoadedLobby();
    auto counting = std::make_shared<CountingNotifications>();
    // Swapped in after the lobby has loaded, so the counts cover only what the presses below
    // cause.
    qx::GameServices::Of(scene()).notifications = counting;
    // The press toggles the setting, so the test must start with notifications on; otherwise the
    // two halves would be reversed.
    ASSERT_TRUE(profile().getUserGameSettingNotification());
    setting()->Main_Setting_Notification();
    Frames(2);
    EXPECT_FALSE(profile().getUserGameSettingNotification());
    EXPECT_EQ(counting->cancelAll, 1);
    EXPECT_EQ(counting->cleared, 1);
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Notification_Option()), TD::Ins()->OFF);
    setting()->Main_Setting_Notification();
    Frames(2);
    EXPECT_TRUE(profile().getUserGameSettingNotification());
    EXPECT_EQ(counting->cancelAll, 1) << "turning them on cancels nothing";
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Notification_Option()), TD::Ins()->ON);
}

TEST_F(SettingsTest, ChoosingALanguageRelabelsTheLobbyAndMarksIt) {
    LoadedLobby();
    hub()->PressTabButton_Setting();
    setting()->Language_Setting();
    PopUpMainLanguageSetting* picker = lobby.language;
    picker->SelectLanguage(TD::LANGUAGE_TYPE::GER);
    EXPECT_TRUE(picker->object()->activeInHierarchy()) << "the picker stays open";
    // German's mark is at index 5. Index 0 is checked as well, to show that an unchosen language
    // carries the plain sprite.
    EXPECT_EQ(picker->Sprite_Language_BG()[5]->spriteName(), picker->SELECTE_SPRITE_NAME());
    EXPECT_EQ(picker->Sprite_Language_BG()[0]->spriteName(), picker->NON_SELECT_SPRITE_NAME());
    // The shop tab's text carries a "[B]" markup prefix; the two labels below hold the bare text.
    EXPECT_EQ(LabelText(hub()->Label_Shop()), "[B]" + TD::Ins()->SHOP);
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting()), TD::Ins()->SETTING);
    EXPECT_EQ(LabelText(hub()->Label_Main_Planet_Start()), TD::Ins()->START_BUTTON);
    picker->SelectLanguage(TD::LANGUAGE_TYPE::ENG);
    EXPECT_NE(LabelText(hub()->Label_Shop()), "");
}

// Every label the lobby fills with a text of the language prints within its widget, in each of
// the six languages, at no less than three quarters of its font size.
TEST_F(SettingsTest, EveryLobbyTextFitsItsWidgetInAllSixLanguages) {
    LoadedLobby();
    profile().setTutorialRewardCount(15);
    PopUpMainLanguageSetting* picker = lobby.language;
    for (TD::LANGUAGE_TYPE lang : PopUpMainLanguageSetting::kLanguages) {
        picker->SelectLanguage(lang);
        // The reward panel and the action point popup are filled again after each language change,
        // so their labels are measured in the current language.
        hub()->ShowGameTutorialRewardPanel();
        lobby.actionPoint->Init();
        Frames(1);
        int checked = 0;
        for (const LobbyScreen::Fit& f : lobby.fits) {
            qx::UILabel* l = f.label.get();
            // A label may be gone or left empty in this state; neither has printed text to
            // measure.
            if (!l || l->text().empty()) continue;
            ++checked;
            const qx::Vec2 size = l->printedSize();
            // Half a unit of slack keeps fractional text sizes from failing a label that fills its
            // widget exactly.
            EXPECT_LE(size.x, f.width + 0.5f) << TD::LanguageTypeName(lang) << " " << l->object()->name() << ": " << l->text();
            EXPECT_LE(size.y, f.height + 0.5f) << TD::LanguageTypeName(lang) << " " << l->object()->name() << ": " << l->text();
            // Three quarters, written without a division: a font size of 40 passes when printed at
            // 30 (120 >= 120) and fails at 29 (116 < 120).
            EXPECT_GE(l->printedFontSize() * 4, l->fontSize() * 3) << TD::LanguageTypeName(lang) << " " << l->object()->name();
        }
        // Skipped labels are not counted, so this floor keeps a language from passing with hardly
        // anything measured.
        EXPECT_GT(checked, 30) << TD::LanguageTypeName(lang);
    }
}

}  // namespace
