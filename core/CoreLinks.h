// What the core services need of screens and play objects that live in other folders: the
// lobby's shop and action-point popup, the settings panel, the lobby music pick, the run's
// weapon kind and the icons of the currencies. The screens install their own; a scene without
// one gets a recording stand-in that does what it can on its own and counts the rest.
#pragma once

#include <memory>
#include <string>

namespace qx {
class Scene;
}

class CoreLinks {
public:
    virtual ~CoreLinks() = default;
    // The lobby's shop tab (UIManagerMain.PressTabButton_Shop).
    virtual void PressTabButton_Shop() {}
    // Scrolls the shop to its gem bundles (UIManagerMainShop.Shop_Gacha_NontEnough_Dia_Pos).
    virtual void Shop_Gacha_NontEnough_Dia_Pos() {}
    // Shows the action-point refill popup (UIManagerMainCharacter.popUpMainActionPoint.Show).
    virtual void ShowActionPointPopup() {}
    // Refreshes the lobby's settings panel (UIManagerMainSetting.Init).
    virtual void MainSettingInit() {}
    // Starts the lobby music (DB_BGM.PlayRandomBGM).
    virtual void PlayRandomBGM();
    // The atlas sprite of a currency's catalogue entry (DB_Item.getItemEtc(code).itemIcon).
    virtual std::string ItemEtcIcon(int code);

    static CoreLinks& Of(qx::Scene& scene);
    static void Install(qx::Scene& scene, std::shared_ptr<CoreLinks> links);
};

// The stand-in: counts every request so headless runs and tests can see them.
class RecordingCoreLinks : public CoreLinks {
public:
    int shopTabs = 0, gemScrolls = 0, actionPointPopups = 0, settingInits = 0, randomMusic = 0;
    void PressTabButton_Shop() override { ++shopTabs; }
    void Shop_Gacha_NontEnough_Dia_Pos() override { ++gemScrolls; }
    void ShowActionPointPopup() override { ++actionPointPopups; }
    void MainSettingInit() override { ++settingInits; }
    void PlayRandomBGM() override {
        ++randomMusic;
        CoreLinks::PlayRandomBGM();
    }
};
