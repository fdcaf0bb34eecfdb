/*
 * Assembles widgets in layers: Node creates an object under its parent and places it, Panel,
 * Sprite and Label each add one component to such a node, and Button puts a sprite and a listener
 * on one node with an outlined Label as its child. The pointers returned let callers adjust the
 * widgets further.
 */
#include "base/UIBuild.h"

namespace uibuild {

qx::Object* Node(qx::Scene& scene, const std::string& name, qx::Object* parent, qx::Vec2 pos) {
    qx::Object* o = scene.CreateObject(name, parent);
    o->setLocalPosition(pos);
    return o;
}

qx::UIPanel* Panel(qx::Scene& scene, const std::string& name, qx::Object* parent, int depth) {
    auto* p = Node(scene, name, parent)->AddComponent<qx::UIPanel>();
    p->depth = depth;
    return p;
}

qx::UISprite* Sprite(qx::Scene& scene, const std::string& name, qx::Object* parent, const std::string& sprite,
                     qx::Vec2 pos, int w, int h, int depth, qx::Color color) {
    auto* s = Node(scene, name, parent, pos)->AddComponent<qx::UISprite>();
    s->setSpriteName(sprite);
    s->setSize(w, h);
    s->depth = depth;
    s->color = color;
    return s;
}

qx::UILabel* Label(qx::Scene& scene, const std::string& name, qx::Object* parent, const std::string& text,
                   qx::Vec2 pos, int size, int depth, int maxWidth) {
    auto* l = Node(scene, name, parent, pos)->AddComponent<qx::UILabel>();
    l->setFontSize(size);
    // Zero, the default, or a negative width leaves the label's own limit as it was.
    if (maxWidth > 0) l->setMaxWidth(maxWidth);
    l->setText(text);
    l->depth = depth;
    return l;
}

void Stroke(qx::UILabel* label) {
    if (!label) return;
    label->effect = qx::LabelEffect::Outline;
    // Alpha 150 of 255 is about 59 percent, so the fill still tints the outline.
    label->effectColor = qx::Color::Bytes(12, 20, 40, 150);
    label->effectDistance = {1.5f, 1.5f};
}

qx::UIEventListener* Button(qx::Scene& scene, const std::string& name, qx::Object* parent, const std::string& sprite,
                     qx::Vec2 pos, int w, int h, int depth, std::function<void()> onClick, qx::UILabel** labelOut,
                     int fontSize) {
    qx::Object* o = Node(scene, name, parent, pos);
    auto* bg = o->AddComponent<qx::UISprite>();
    bg->setSpriteName(sprite);
    bg->setSize(w, h);
    bg->depth = depth;
    // The text starts empty, for the caller to set through labelOut. As a child at the origin the
    // label moves with the button, and it sits one depth above the background: 11 for a button at
    // 10.
    qx::UILabel* l = Label(scene, "Label", o, "", {0, 0}, fontSize, depth + 1);
    Stroke(l);
    // A caller that needs no access to the label passes null.
    if (labelOut) *labelOut = l;
    // A listener, not a tinting button: the touch area is added by the caller, so a screen
    // decides which of its buttons can be touched.
    auto* b = o->AddComponent<qx::UIEventListener>();
    b->onClick = std::move(onClick);
    return b;
}

}  // namespace uibuild
