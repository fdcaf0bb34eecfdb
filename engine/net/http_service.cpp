/*
 * Finds or creates a scene's HTTP service; the first to wake registers itself, and destruction
 * cancels open requests before clearing that registration.
 */
#include "engine/net/http_service.h"

namespace qx::net {

HttpService& HttpService::Of(Scene& scene) {
    if (auto* s = scene.service<HttpService>()) return *s;
    return *scene.FindOrCreate<HttpService>("HttpService");
}

void HttpService::Awake() {
    if (!scene().service<HttpService>()) scene().setService(this);
}

void HttpService::OnDestroy() {
    client_.CancelAll();
    scene().clearService(this);
}

}  // namespace qx::net
