/*
 * Paints finished screens into PNG files and lists the screen sets and languages there are to
 * draw. A set hands its visitor a Shot; a tool's visitor passes it to SavePng, which has Paint
 * draw the live scene on an off-screen renderer and returns whether the file was written, so the
 * set can count failures. SeedLanguage stands apart: it leaves a store on disk for a session
 * started later.
 */
#include "tools/shots/shots.h"

#include <cstdio>
#include <filesystem>

#include "base/PlayerPrefs.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_renderer.h"
#include "profile/ProfileFormat.h"
#include "run/FieldDraw.h"

namespace shots {

void Paint(const Shot& shot, qx::Renderer& r) {
    r.Clear(shot.clear);
    if (shot.field) fielddraw::Draw(shot.scene, r);
    qx::UIRenderer::Draw(shot.scene, r);
}

bool SavePng(const Shot& shot, const std::string& path) {
    // Each picture gets a renderer of its own; if none can be made, ok stays false and the path is
    // printed as FAILED.
    auto r = qx::Renderer::CreateOffscreen();
    bool ok = false;
    if (r) {
        Paint(shot, *r);
        ok = r->SavePng(path);
    }
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
}

const std::vector<NamedSet>& AllSets() {
    static const std::vector<NamedSet> sets = {
        {"lobby_shots", LobbyShots},      {"lobby_screens", LobbyScreens},   {"character", CharacterScreens},
        {"run_screens", RunScreens},      {"run_flow", RunFlowScreens},      {"texts", TextsScreen},
        {"stages", StageScreens},
    };
    return sets;
}

const std::vector<TD::LANGUAGE_TYPE>& AllLanguages() {
    using L = TD::LANGUAGE_TYPE;
    static const std::vector<L> langs = {L::ENG, L::KOR, L::JPN, L::CHN, L::TWN, L::GER};
    return langs;
}

void SeedLanguage(const std::string& dir, TD::LANGUAGE_TYPE lang, const std::string& storeKey) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    qx::Scene scene;
    qx::Platform::Install(scene, qx::Platform::Fakes(dir));
    auto db = PlayerPrefs::Open(scene, dir, storeKey);
    ProfileFormat::Apply(*db);
    // Stored as the enumerator's number, so renumbering LANGUAGE_TYPE would change what a store
    // already on disk means.
    EncryptedPlayerPrefs::SetInt("GAME_LANGUAGE", static_cast<int>(lang));
    EncryptedPlayerPrefs::Save();
}

}  // namespace shots
