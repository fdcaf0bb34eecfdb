#include "lobby/LobbyAtlas.h"

#include <string_view>
#include <unordered_set>

#include "engine/render/atlas.h"

namespace {

// The pictures only the second atlas holds: a sprite of the first atlas that names one of
// these moves to the second. Made once; the shown panels ask it for every sprite each frame.
const std::unordered_set<std::string>& OnlyInSecond() {
    static const std::unordered_set<std::string> only = [] {
        std::unordered_set<std::string> first;
        for (const std::string& n : qx::Atlas::Load("Atlas_UI")->Names()) first.insert(n);
        std::unordered_set<std::string> out;
        for (const std::string& n : qx::Atlas::Load(LobbyAtlas::kSecond)->Names())
            if (!first.count(n)) out.insert(n);
        return out;
    }();
    return only;
}

void FixAll(qx::Object* root) {
    for (qx::UISprite* s : root->GetComponentsInChildren<qx::UISprite>(true)) LobbyAtlas::Fix(s);
}

}  // namespace

void LobbyAtlas::Fix(qx::UISprite* sprite) {
    if (!sprite || sprite->spriteName().empty()) return;
    std::string_view atlas = sprite->atlasName();
    if (atlas.substr(0, 6) == "Atlas/") atlas.remove_prefix(6);
    if (atlas == "Atlas_UI" && OnlyInSecond().count(sprite->spriteName())) sprite->setAtlas(kSecond);
}

void LobbyAtlas::Attach(qx::Object* root) {
    if (!root) return;
    FixAll(root);
    if (!root->GetComponent<LobbyAtlas>()) root->AddComponent<LobbyAtlas>();
}

void LobbyAtlas::LateUpdate() {
    if (gatheredAt_ != scene().births()) {
        sprites_.clear();
        for (qx::UISprite* s : object()->GetComponentsInChildren<qx::UISprite>(true)) sprites_.emplace_back(s);
        gatheredAt_ = scene().births();
    }
    for (const auto& ref : sprites_) Fix(ref.get());
}
