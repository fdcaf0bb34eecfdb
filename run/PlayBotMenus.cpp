/*
 * Keeps one handler list per layer, which Registration fills and Run walks.
 */
#include "run/PlayBotMenus.h"

#include <vector>

namespace botmenus {
namespace {
std::vector<Handler>& Handlers(Layer layer) {
    // Made on first use, so a static Registration in another file never finds them unbuilt.
    static std::vector<Handler> boxes, screens;
    return layer == Layer::Box ? boxes : screens;
}
}  // namespace

Registration::Registration(Handler handler, Layer layer) { Handlers(layer).push_back(handler); }

bool Run(qx::Scene& scene) {
    for (Layer layer : {Layer::Box, Layer::Screen})
        for (Handler h : Handlers(layer))
            if (h(scene)) return true;
    return false;
}

}  // namespace botmenus
