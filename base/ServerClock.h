// The server clock as the server client last found it, kept low enough for everyone who asks:
// the profile, the play code and the core services read it; only the server client writes it
// (HXServerAction.TIME_SERVER_STATUS and TIME_SERVER_DATETIME are its names there).
#pragma once

#include "engine/scene.h"

struct ServerClock {
    // Whole days from 0001-01-01 to 1970-01-01 (proleptic Gregorian): the zero date a server
    // date reads as before any fetch and after a failed one.
    static constexpr long long kZeroDateDays = -719162;
    static constexpr long long kZeroDateSeconds = kZeroDateDays * 86400;

    // The current scene's clock (per scene, so each test starts before any fetch).
    static ServerClock& Get() { return qx::Scene::Get().State<ServerClock>(); }
    // -1 before the first answer and while a server-time check runs; HXConfig.SERVER_TIME_CONNECTED
    // (the server's time is known) or HXConfig.SERVER_TIME_DISCONNECTED (the check failed).
    static int& Status() { return Get().timeServerStatus_; }
    // Seconds since 1970-01-01 of the last fetched server date-time.
    static long long& DateTime() { return Get().serverDateTime_; }
    long long serverDateTime() const { return serverDateTime_; }
    void setServerDateTime(long long seconds) { serverDateTime_ = seconds; }
    // Whole days from 1970-01-01 to the last server date fetched (-719162 before any fetch).
    static long long Days() { return Get().serverDateTime_ / 86400; }

private:
    int timeServerStatus_ = -1;
    long long serverDateTime_ = kZeroDateSeconds;
};
