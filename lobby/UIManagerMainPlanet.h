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


    // The carousel panel (PanelPlanetSelect): its local x is where the drag left it.
    const qx::ObjRef& planetSelectTrs() const { return planetSelectTrs_; }
    const std::vector<qx::Ref<qx::UISprite>>& Sprite_Chapter_Planets() const { return Sprite_Chapter_Planets_; }
    // Each planet's own colour, shown while it is open (a locked one is grey).
    const std::vector<qx::Color>& planetColors() const { return planetColors_; }
    const std::vector<qx::ObjRef>& Obj_ChapterLock() const { return Obj_ChapterLock_; }
    const std::vector<qx::ObjRef>& Chapter_Planets() const { return Chapter_Planets_; }
    const std::vector<qx::Ref<qx::UILabel>>& Label_Chapter_Planet_Select_Title() const { return Label_Chapter_Planet_Select_Title_; }
    const std::vector<qx::Ref<qx::UILabel>>& Label_Chapter_Planet_Infomation() const { return Label_Chapter_Planet_Infomation_; }
    const std::vector<qx::Ref<qx::UILabel>>& Label_Chapter_Planet_Main_Title() const { return Label_Chapter_Planet_Main_Title_; }
    const qx::ObjRef& Button_Planet_Select() const { return Button_Planet_Select_; }
    // The season-pass banner.
    const qx::ObjRef& Obj_BattlePass() const { return Obj_BattlePass_; }
    const qx::ObjRef& Obj_BattlePass_Get_Effect() const { return Obj_BattlePass_Get_Effect_; }
    const qx::Ref<qx::UILabel>& Label_BattlePass_Level() const { return Label_BattlePass_Level_; }
    const qx::Ref<qx::UILabel>& Label_BattlePass_Season() const { return Label_BattlePass_Season_; }
    const qx::Ref<qx::UIProgressBar>& Slider_BattlePass_Exp() const { return Slider_BattlePass_Exp_; }
    // The star's bounce: its height and the time of one way.
    float starBounceSeconds() const { return starBounceSeconds_; }
    bool bannerGrey() const { return bannerGrey_; }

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

    int selectedChapter() const { return selectedChapter_; }
    const qx::Ref<qx::UILabel>& Label_BattlePass_Exp_Percent() const { return Label_BattlePass_Exp_Percent_; }
private:
    // The lobby's builder authors the tree it holds.
    friend struct LobbyScreen;
    void bannerTint(bool grey);
    float starTime_ = 0.0f;
private:
    int selectedChapter_ = 0;
    int beforeSelectChapter_ = 0;
    qx::Vec2 beforePos_{};
    qx::ObjRef planetSelectTrs_;
    std::vector<qx::Ref<qx::UISprite>> Sprite_Chapter_Planets_;
    std::vector<qx::Color> planetColors_;
    std::vector<qx::ObjRef> Obj_ChapterLock_;
    std::vector<qx::ObjRef> Chapter_Planets_;
    qx::Ref<qx::UISprite> Sprite_Chapter_Planet_CommingSoon_;
    std::vector<qx::Ref<qx::UILabel>> Label_Chapter_Planet_Select_Title_;
    std::vector<qx::Ref<qx::UILabel>> Label_Chapter_Planet_StageInfomation_;
    std::vector<qx::Ref<qx::UILabel>> Label_Chapter_Planet_Infomation_;
    std::vector<qx::Ref<qx::UILabel>> Label_Chapter_Planet_Main_Title_;
    std::vector<qx::Ref<qx::UILabel>> Label_Chapter_Planet_Main_TopStageClear_;
    qx::ObjRef Button_Planet_Select_;
    qx::ObjRef Obj_BattlePass_;
    qx::ObjRef Obj_BattlePass_Get_Star_;
    qx::ObjRef Obj_BattlePass_Get_Effect_;
    qx::ObjRef Obj_BattlePass_BG_GET_Effect_;
    qx::Ref<qx::UILabel> Label_BattlePass_Level_;
    qx::Ref<qx::UILabel> Label_BattlePass_Season_;
    qx::Ref<qx::UILabel> Label_BattlePass_Buy_Button_;
    qx::Ref<qx::UILabel> Label_BattlePass_Buy_;
    qx::Ref<qx::UILabel> Label_BattlePass_Buy_Infomation_;
    qx::Ref<qx::UILabel> Label_BattlePass_Price_;
    qx::Ref<qx::UILabel> Label_BattlePass_Price_Discount_;
    qx::Ref<qx::UILabel> Label_BattlePass_Exp_Percent_;
    qx::Ref<qx::UIProgressBar> Slider_BattlePass_Exp_;
    float starBounceHeight_ = 10.0f;
    float starBounceSeconds_ = 1.0f;
    bool bannerGrey_ = false;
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
