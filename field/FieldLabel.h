// A line of text the field draws at its object: a figure's move caption, the exit lever's
// floor counter and caption, a reflection bomb's countdown. The text is set by whoever owns
// the label; the size is in field units (one per UI unit at map scale 1) and scales with the
// object, so a mirrored lever can flip its labels back with a negative x scale.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/scene.h"

class FieldLabel : public qx::Behaviour {
public:
    std::string text;
    float size = 24.0f;
    qx::Color color = qx::Color::White();
    qx::Color outline{0.0f, 0.0f, 0.0f, 0.8f};
    // Lines longer than this wrap (field units, like the size); 0 keeps one line.
    float maxWidth = 0.0f;
};
