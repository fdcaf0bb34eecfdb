#include "lobby/LobbyAtlas.h"

#include <set>

#include "engine/render/atlas.h"

namespace {

const std::set<std::string>& Names(const char* atlas) {
    static std::set<std::string> first, second;
    std::set<std::string>& s = std::string(atlas) == LobbyAtlas::kSecond ? second : first;
    if (s.empty())
        for (const std::string& n : qx::Atlas::Load(atlas)->Names()) s.insert(n);
    return s;
}

std::string Normal(std::string n) {
    if (n.rfind("Atlas/", 0) == 0) n = n.substr(6);
    return n;
}

void FixAll(qx::Object* root) {
    for (qx::UISprite* s : root->GetComponentsInChildren<qx::UISprite>(true)) LobbyAtlas::Fix(s);
}

}  // namespace

void LobbyAtlas::Fix(qx::UISprite* sprite) {
    if (!sprite || sprite->spriteName().empty()) return;
    const std::string atlas = Normal(sprite->atlasName());
    if (atlas == kSecond) return;
    if (atlas == "Atlas_UI" && !Names("Atlas_UI").count(sprite->spriteName()) && Names(kSecond).count(sprite->spriteName()))
        sprite->setAtlas(kSecond);
}

void LobbyAtlas::Attach(qx::Object* root) {
    if (!root) return;
    FixAll(root);
    if (!root->GetComponent<LobbyAtlas>()) root->AddComponent<LobbyAtlas>();
}

void LobbyAtlas::LateUpdate() { FixAll(object()); }
