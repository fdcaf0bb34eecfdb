// The desktop game service's own screens, drawn by the game over everything else: the
// achievements (each one locked or unlocked for the signed-in player) and a leaderboard (the
// best score of each player of this machine). The stand-in says which screen is open; this
// view shows it, refreshes it when the records change, and closes it with its button.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/sign_in.h"
#include "engine/scene.h"
#include "engine/ui/label.h"

class GameServiceView : public qx::Behaviour {
public:
    // The scene's view, made under the UI root when there is none.
    static GameServiceView* Ensure(qx::Scene& scene);

    qx::ObjRef window;  // everything shown while a screen is open
    qx::Ref<qx::UILabel> title, status;
    qx::ObjRef rows;    // one child per row, made again when the screen changes
    qx::ObjRef closeButton;

    void LateUpdate() override;
    // The texts of each row, joined by " | ", in order from the top.
    std::vector<std::string> RowTexts() const;

    static constexpr int kMaxScoreRows = 12;
    // 1234567 as "1,234,567".
    static std::string Grouped(int64_t n);

private:
    static qx::DesktopSignIn* standIn(qx::Scene& scene);
    void fill(qx::DesktopSignIn& service);
    void fillAchievements(qx::DesktopSignIn& service);
    void fillLeaderboard(qx::DesktopSignIn& service);
    bool shown_ = false;
    uint64_t shownRevision_ = 0;
};
