// The game-server client. This part holds what the services below it read today: the single
// instance, the server time status and the server's day count; the server actions grow here.
#pragma once

#include "engine/scene.h"

class HXServerAction : public qx::Behaviour {
public:
    // The registered instance, else one in the scene, else a new one on "HXServerAction".
    static HXServerAction* Ins();

    void Awake() override;
    void OnDestroy() override;

    // -1 before the first answer and while a server-time check runs; 1 connected (the
    // server's time is known); 2 disconnected (the check failed).
    static int& TIME_SERVER_STATUS();
    // Whole days from 1970-01-01 to the last server date fetched; before any fetch that date
    // is 0001-01-01, so the count is -719162 and no daily reset happens.
    static long long GetIUnternetServerDays();
    static constexpr long long kDaysBeforeAnyFetch = -719162;

    struct ServerState {
        int timeServerStatus = -1;
        long long lastServerDays = kDaysBeforeAnyFetch;
    };
    static ServerState& serverState() { return qx::Scene::Get().State<ServerState>(); }
};
