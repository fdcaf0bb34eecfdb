// The chapter map: the lobby's home panel with the selected chapter's planet, its name and
// cleared stages and the season-pass banner; and the chapter selection, a carousel of planets
// 500 units apart whose position chooses the planet, with the select button for open ones.
#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "engine/ui/progress.h"
#include "engine/ui/sprite.h"

class UIManagerMainPlanet : public qx::Behaviour {
public:
    static constexpr float kPlanetSpacing = 500.0f;
    static UIManagerMainPlanet* Ins();

    int selectedChapter = 0;
    int beforeSelectChapter = 0;
    qx::Vec2 beforePos{};

    // The carousel panel (PanelPlanetSelect): its local x is where the drag left it.
    qx::ObjRef planetSelectTrs;
    std::vector<qx::Ref<qx::UISprite>> Sprite_Chapter_Planets;
    // Each planet's own colour, shown while it is open (a locked one is grey).
    std::vector<qx::Color> planetColors;
    std::vector<qx::ObjRef> Obj_ChapterLock;
    std::vector<qx::ObjRef> Chapter_Planets;
    qx::Ref<qx::UISprite> Sprite_Chapter_Planet_CommingSoon;
    std::vector<qx::Ref<qx::UILabel>> Label_Chapter_Planet_Select_Title, Label_Chapter_Planet_StageInfomation,
        Label_Chapter_Planet_Infomation, Label_Chapter_Planet_Main_Title, Label_Chapter_Planet_Main_TopStageClear;
    qx::ObjRef Button_Planet_Select;
    // The season-pass banner.
    qx::ObjRef Obj_BattlePass, Obj_BattlePass_Get_Star, Obj_BattlePass_Get_Effect, Obj_BattlePass_BG_GET_Effect;
    qx::Ref<qx::UILabel> Label_BattlePass_Level, Label_BattlePass_Season, Label_BattlePass_Buy_Button,
        Label_BattlePass_Buy, Label_BattlePass_Buy_Infomation, Label_BattlePass_Price, Label_BattlePass_Price_Discount,
        Label_BattlePass_Exp_Percent;
    qx::Ref<qx::UIProgressBar> Slider_BattlePass_Exp;
    // The star's bounce: its height and the time of one way.
    float starBounceHeight = 10.0f, starBounceSeconds = 1.0f;
    bool bannerGrey = false;

    void Init();
    void PanelPalnetSelectReposition();
    void ChapterPlanetSelect(int _selectedChapter);
    void MainPlanetInit();
    void ChapterSelect_OK();
    void ChapterPlanet_Exit();
    static void Array_Label_Setting(const std::vector<qx::Ref<qx::UILabel>>& labels, const std::string& text);
    // The carousel window that holds an x, or -1 for none (the last window that holds it wins).
    static int ChoiceAt(float x, int planets);
    // Moves the carousel one planet to the left (-1) or right (+1), as a swipe would; 0 puts the
    // nearest planet in the middle (where a drag lets go).
    void Step(int direction);
    // Follows a drag of the carousel by a UI-unit distance, a little past either end at most.
    void Drag(float dx);
    // Whether a chapter can be played: opened and not still in the making.
    static bool IsOpen(int chapter);

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void Digest(uint64_t& h) const override;

private:
    void bannerTint(bool grey);
    float starTime_ = 0.0f;
};

// The carousel's drag surface: the planets follow the finger and settle on the nearest one
// when it lets go, as the arrows leave them.
class PlanetCarouselDrag : public qx::Behaviour, public qx::UIEventHandler {
public:
    qx::Ref<UIManagerMainPlanet> planet;
    bool WantsDrag() const override { return true; }
    void OnUIDrag(qx::Vec2 delta) override {
        if (UIManagerMainPlanet* p = planet.get()) p->Drag(delta.x);
    }
    void OnUIDragEnd() override {
        if (UIManagerMainPlanet* p = planet.get()) p->Step(0);
    }
};
