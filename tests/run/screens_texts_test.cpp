// Every text of the run's screens fits its widget in each of the six languages: a label that
// shrinks to its box stays readable (no more than a little under half its size lost).
#include <gtest/gtest.h>

#include "engine/render/fonts.h"
#include "run/PopUpPlayingLearnSkill.h"
#include "run/PopUpPlayingPause.h"
#include "run/PopUpPlayingResult.h"
#include "run/PopUpResurrection.h"
#include "screens_fixture.h"
#include "tables/DB_Item.h"
#include "tables/DB_Skill.h"

namespace {

class ScreensTextsTest : public ScreensTest {
protected:
    // The labels under the object that lay out to a box, each checked as drawn now.
    void ExpectReadable(qx::Object* root, const std::string& where) {
        for (qx::UILabel* l : root->GetComponentsInChildren<qx::UILabel>(true)) {
            // Labels with another overflow mode keep their font size, and an empty text has
            // nothing to measure.
            if (l->overflow() != qx::TextOverflow::ShrinkContent || l->text().empty()) continue;
            const int printed = l->printedFontSize();
            // Compares in whole numbers to avoid a division: a label of size 40 passes at 22,
            // where both sides are 2200, and fails at 21.
            EXPECT_GE(printed * 100, l->fontSize() * 55)
                << where << ": " << l->object()->name() << " \"" << l->text() << "\" prints at " << printed << " of "
                << l->fontSize();
            // Half a unit of slack absorbs rounding in the measured width.
            EXPECT_LE(l->printedSize().x, l->width() + 0.5f) << where << ": " << l->object()->name();
        }
    }
};

// One set of screens serves all six languages, so whatever a pass changes has to be closed or put
// back before the next language begins.
TEST_F(ScreensTextsTest, EveryScreenTextFitsInEveryLanguage) {
    using L = TD::LANGUAGE_TYPE;
    HXServerAction::TIME_SERVER_STATUS() = -1;
    const std::pair<L, const char*> languages[] = {{L::ENG, "ENG"}, {L::KOR, "KOR"}, {L::JPN, "JPN"},
                                                   {L::CHN, "CHN"}, {L::TWN, "TWN"}, {L::GER, "GER"}};
    for (auto [lang, name] : languages) {
        // The skip returns from the whole test, so the languages after this one aren't checked
        // either.
        if (!qx::FontLibrary::Get().Available(TD::FontFor(lang).path())) GTEST_SKIP() << "no font for " << name;
        // Comes before the screens are shown, so that they pick up their texts in this language.
        TD::Ins()->ResetLanguage(lang);
        UIManagerPlay& ui = *screen.director;

        PopUpPlayingPause* pause = ui.PausePopUp();
        pause->Show(PopUpPlayingPause::InGamePauseType::NORMAL);
        Frames(1);
        ExpectReadable(pause->object(), std::string(name) + " pause");
        pause->Exit();

        PopUpResurrection* revive = ui.ResurrectionPopUp();
        revive->Show();
        // Turned on after Show, whatever state it left them in, so one pass covers the texts of
        // all three buttons.
        for (const qx::ObjRef* b : {&revive->CashButton(), &revive->KitButton(), &revive->FreeButton()})
            (*b)->SetActive(true);
        Frames(1);
        ExpectReadable(revive->object(), std::string(name) + " revive");
        revive->Hide();

        profile().DieCnt(5);
        // Two chapters, each with and without the all-clear, make four result screens per
        // language.
        for (int chapter : {0, 9}) {
            profile().setSelectedChapter(chapter);
            for (bool allClear : {false, true}) {
                // A six-digit amount makes the reward's number long.
                ui.ResultPopUp()->ShowPopUp({{DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_COIN, 123456}},
                                            30, allClear);
                // Runs 120 frames, to measure the screen after it has had time to open.
                Seconds(2.0f);
                ExpectReadable(ui.ResultPopUp()->object(), std::string(name) + " result, chapter " +
                                                               std::to_string(chapter) + (allClear ? " cleared" : ""));
                ui.ResultPopUp()->object()->SetActive(false);
            }
        }
        profile().setSelectedChapter(0);

        // Every skill's name and description on the banner.
        PopUpPlayingLearnSkill* banner = ui.LearnSkillPopUp();
        banner->object()->SetActive(true);
        for (int s = 0; s < DB_Skill::END; ++s) {
            const auto skill = static_cast<DB_Skill::SKILL_CHECK>(s);
            banner->NameLabel()->setText(DB_Skill::SkillName(skill));
            // No frame runs between setting the texts and checking them, so the labels must
            // measure the new text when asked.
            banner->InfoLabel()->setText(DB_Skill::SkillInfomation(skill));
            ExpectReadable(banner->object(), std::string(name) + " banner, skill " + std::to_string(s));
        }
        banner->object()->SetActive(false);
    }
}

}  // namespace
