// Draws the run's own screens headless over a run in play and writes them as PNGs:
// docs/screens/pause.png, revive.png, result.png and banner.png.
// Usage: qx_tool_screens_screenshot [output folder]
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/HXConfig.h"
#include "core/GControl.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_renderer.h"
#include "profile/DB_PlayerGameData.h"
#include "run/BotSession.h"
#include "run/FieldDraw.h"
#include "run/PlayBot.h"
#include "run/PopUpPlayingLearnSkill.h"
#include "run/PopUpPlayingPause.h"
#include "run/PopUpPlayingResult.h"
#include "run/PopUpResurrection.h"
#include "run/UIManagerPlay.h"
#include "server/HXServerAction.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "tables/DB_Item.h"
#include "tables/DB_Skill.h"
#include "texts/TD.h"

namespace {

bool Shoot(BotSession& s, qx::Renderer& r, const std::string& path) {
    r.Clear(qx::Color::Bytes(12, 16, 40));
    fielddraw::Draw(s.scene(), r);
    qx::UIRenderer::Draw(s.scene(), r);
    const bool ok = r.SavePng(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "docs/screens";
    std::filesystem::create_directories(out);
    const std::string data = (std::filesystem::temp_directory_path() / "qx_screens_screenshot").string();
    BotSession s(data, 3);
    auto r = qx::Renderer::CreateOffscreen();
    if (!r) return 1;
    TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
    // The bot plays the first stage a while, then lets go so the screens stay as opened.
    for (int f = 0; f < 400; ++f) s.Step();
    s.bot()->setEnabled(false);
    UIManagerPlay* ui = s.play().director;
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    bool ok = true;

    DB_Skill::LEARNED_SKILL_LIST() = {DB_Skill::SKILL_CHECK::ATTACK_1, DB_Skill::SKILL_CHECK::FIRE_BALL,
                                      DB_Skill::SKILL_CHECK::SPEED_1};
    ui->ShowPopUp_PlayingPauge();
    for (int f = 0; f < 30; ++f) s.Step();
    ok &= Shoot(s, *r, out + "/pause.png");
    ui->PausePopUp()->Exit();
    for (int f = 0; f < 200; ++f) s.Step();

    ui->LearnSkillPopUp()->Init(DB_Skill::SKILL_CHECK::FIRE_BALL, true, 3.0f);
    for (int f = 0; f < 50; ++f) s.Step();
    ok &= Shoot(s, *r, out + "/banner.png");

    ui->LearnSkillPopUp()->object()->SetActive(false);
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    p->setResurectionKit(1);
    p->setResurrectionFreeCount(1);
    s.play().hero->isPlayerDead = true;
    ui->ShowResurrectionOffer();
    for (int f = 0; f < 80; ++f) s.Step();
    ok &= Shoot(s, *r, out + "/revive.png");
    ui->ResurrectionPopUp()->Hide();

    HXServerAction::TIME_SERVER_STATUS() = -1;
    p->DieCnt(5);
    s.play().stats->playingAcheiveItemList = {
        {DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_COIN, 1240},
        {DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_GEM, 12},
        {DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_SCROLL_WEAPON, 2},
        {DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_DOLPHIN_CODE, 1}};
    ui->setClearChapterStage(7);
    ui->stageOnScreen = 8;  // the hero fell on the stage after the seventh cleared
    ui->ShowButton_GotoMain(false);
    for (int f = 0; f < 300; ++f) s.Step();
    ok &= Shoot(s, *r, out + "/result.png");
    return ok ? 0 : 1;
}
