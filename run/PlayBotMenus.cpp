#include "run/PlayBotMenus.h"

#include <vector>

namespace botmenus {
namespace {
std::vector<Handler>& Handlers() {
    static std::vector<Handler> handlers;
    return handlers;
}
}  // namespace

Registration::Registration(Handler handler) { Handlers().push_back(handler); }

bool Run(qx::Scene& scene) {
    for (Handler h : Handlers())
        if (h(scene)) return true;
    return false;
}

}  // namespace botmenus
