// A number on an object template that the field tells objects apart by: the play field's
// walls carry 1 (left), 2 (right), 3 (top) and 4 (the floor side).
#pragma once

#include "engine/scene.h"

class HX_ID : public qx::Behaviour {
public:
    HX_ID() = default;
    explicit HX_ID(int id) : ID(id) {}
    int ID = 0;
};
