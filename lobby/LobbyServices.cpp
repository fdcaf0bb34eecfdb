/*
 * Free functions through which lobby panels reach scene-wide services without holding pointers to
 * them. The services are looked up afresh on each call, so a call made while the sound manager,
 * analytics or touch controller is absent does nothing, and Toast falls back to a log line.
 * RefuseDisconnected joins the clock check to the toast, so a caller can simply return when it
 * yields true. The widget helpers tolerate empty references and null roots or sprites, and the
 * sprite helpers hand their sprite to LobbyAtlas::Fix before relying on its image.
 */
#include "lobby/LobbyServices.h"

#include "lobby/LobbyAtlas.h"

#include <algorithm>

#include "base/HXConfig.h"
#include "core/CoreLinks.h"
#include "core/HXAnalytics.h"
#include "core/HXManagerSound.h"
#include "core/SCGlobal.h"
#include "core/UI_Controller.h"
#include "core/UI_Feedback.h"
#include "engine/log.h"
#include "engine/ui/events.h"
#include "lobby/UIManagerMain.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ItemSystem.h"
#include "profile/ProfileLinks.h"
#include "server/HXServerAction.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace lobby {

LobbyLinks& Links(qx::Scene& scene) { return qx::Links<LobbyLinks>(scene); }

bool ShopLocked() {
    UIManagerMain* hub = UIManagerMain::Ins();
    return hub && hub->isShopLock();
}

bool Disconnected() { return HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_DISCONNECTED; }

// The fallback asks the player data's links for the time, so without SCGlobal the player data must
// already exist.
int64_t Now() {
    if (SCGlobal* g = SCGlobal::Ins()) return g->getTimeNowSec();
    return DB_PlayerGameData::Ins()->links().getTimeNowSec();
}

void Toast(const std::string& text, float seconds) {
    if (SC_ErrorMessage* t = SC_ErrorMessage::Ins()) t->Show(text, seconds);
    else qx::log::Warning("[ Lobby ] no error toast in the scene for: " + text);
}

bool RefuseDisconnected() {
    if (!Disconnected()) return false;
    Toast(TD::Ins()->NETWORK_ERROR_RETRY, 3.0f);
    return true;
}

// With no server action in the scene nothing refuses, and the result is false.
bool LoginGateRefuses() {
    HXServerAction* s = HXServerAction::Ins();
    return s && s->IsCheckServerValidationFailed(true);
}

void Sound(const std::string& id, float delay, float volume) {
    if (HXManagerSound* s = HXManagerSound::Ins()) s->PlaySound(id, delay, volume);
}

void LogEvent(const std::string& name) {
    if (HXAnalytics* a = HXAnalytics::Ins()) a->LogEvent(name);
}

void TouchBlock(float seconds) {
    if (UI_Controller* c = UI_Controller::Ins())
        if (UI_TouchBlock* b = c->uiTouchBlock().get()) b->Show(seconds);
}

void DismissTouchBlock() {
    if (UI_Controller* c = UI_Controller::Ins())
        if (UI_TouchBlock* b = c->uiTouchBlock().get()) b->Dismiss();
}

void PressTabButton_Shop(qx::Scene& scene) { qx::Links<CoreLinks>(scene).PressTabButton_Shop(); }

void PressTabButton_Planet(qx::Scene& scene) { qx::Links<ProfileLinks>(scene).PressTabButton_Planet(); }

// Replaces the first placeholder only: "{0}/{0}" with "5" becomes "5/{0}". A text without one
// comes back unchanged.
std::string Format0(std::string text, const std::string& value) {
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

void SetActive(const qx::ObjRef& o, bool on) {
    if (qx::Object* obj = o.get()) obj->SetActive(on);
}

std::string GradeColoursOnDark(std::string text) {
    static const std::pair<const char*, const char*> kLight[] = {
        {"[0081cc]", "[6cc8ff]"}, {"[a840ff]", "[cf9bff]"}, {"[ff0000]", "[ff7070]"}};
    // Both forms of a tag are 8 characters long, so the replacement keeps the text's length. The
    // inner loop ends because no light form contains the dark tag it searches for; keep that true
    // when adding a pair.
    for (const auto& [dark, light] : kLight)
        for (size_t at; (at = text.find(dark)) != std::string::npos;) text.replace(at, 8, light);
    return text;
}

void SetText(const qx::Ref<qx::UILabel>& l, const std::string& text) {
    if (qx::UILabel* label = l.get()) label->setText(text);
}

qx::Object* MakeButton(qx::Scene& scene, const std::string& name, qx::Object* parent, const std::string& sprite,
                       qx::Vec2 pos, int w, int h, int depth, std::function<void()> onClick,
                       qx::Ref<qx::UILabel>* labelOut, int fontSize) {
    qx::UILabel* label = nullptr;
    qx::UIEventListener* b =
        uibuild::Button(scene, name, parent, sprite, pos, w, h, depth, std::move(onClick), &label, fontSize);
    b->object()->AddComponent<qx::UIHitArea>(qx::Vec2{static_cast<float>(w), static_cast<float>(h)});
    if (label) {
        // Leaves 8 units free on each side, so a 300 wide button wraps its text at 284. The
        // positive limit is also what makes FitLabels pick the label up later.
        label->setMaxWidth(w - 16);
        if (labelOut) *labelOut = label;
    }
    return b->object();
}

void FitLabels(qx::Object* root) {
    if (!root) return;
    for (qx::UILabel* l : root->GetComponentsInChildren<qx::UILabel>(true)) {
        // A label without a width limit has no box to fit, and one that already shrinks keeps its
        // size, so a second pass over the same tree changes nothing.
        if (l->maxWidth() <= 0 || l->overflow() == qx::TextOverflow::ShrinkContent) continue;
        const int lines = l->fontSize() >= 30 ? 1 : l->fontSize() >= 24 ? 2 : 3;
        l->setOverflow(qx::TextOverflow::ShrinkContent);
        // Height is the line count times the font size, plus half again for spacing and 4 spare:
        // size 28 gets two lines, 56 * 1.5 + 4 = 88, while size 30 gets one line and 49.
        l->setSize(l->maxWidth(), static_cast<int>(static_cast<float>(lines * l->fontSize()) * 1.5f) + 4);
    }
}

bool SetItemIcon(qx::UISprite* sprite, int etcCode) {
    if (!sprite) return false;
    ItemSystem::ItemBase* item = DB_Item::getItemEtc(etcCode);
    if (!item || item->itemIcon().empty()) return false;
    // An item that names no atlas leaves the sprite on the one it has. Fix comes after both atlas
    // and name are set, as it works on the sprite's final choice.
    if (!item->itemAtlas().empty()) sprite->setAtlas(item->itemAtlas());
    sprite->setSpriteName(item->itemIcon());
    LobbyAtlas::Fix(sprite);
    return true;
}

void FitLongerSide(qx::UISprite* sprite, int side) {
    if (!sprite) return;
    LobbyAtlas::Fix(sprite);
    // The ratio lock is lifted before the native size is taken, so a lock left by an earlier call
    // does not bear on the measurement.
    sprite->keepAspectRatio = qx::AspectRatioSource::Free;
    sprite->MakePixelPerfect();
    // The floor of 1 keeps the division below away from zero. A 200 by 100 sprite with side 80
    // gets ratio 2 and width 80, its height following to 40; a square one is sized by height.
    const int w = std::max(1, sprite->width()), h = std::max(1, sprite->height());
    sprite->aspectRatio = static_cast<float>(w) / static_cast<float>(h);
    if (h < w) {
        sprite->keepAspectRatio = qx::AspectRatioSource::BasedOnWidth;
        sprite->setWidth(side);
    } else {
        sprite->keepAspectRatio = qx::AspectRatioSource::BasedOnHeight;
        sprite->setHeight(side);
    }
}

}  // namespace lobby
