// The scene's HTTP client: one behaviour that owns the client and polls it every frame in
// Update, so a routine waiting on a request resumes in the same frame the answer arrived.
#pragma once

#include "engine/net/http_client.h"
#include "engine/scene.h"

namespace qx::net {

class HttpService final : public Behaviour {
public:
    // The scene's service, created on an object "HttpService" on first use.
    static HttpService& Of(Scene& scene);

    HttpClient& client() { return client_; }

    void Awake() override;
    void Update() override { client_.Poll(); }
    void OnDestroy() override;

private:
    HttpClient client_;
};

}  // namespace qx::net
