// Turns a refusal code from the server ("MESSAGE" of a refused answer) into the title and text
// of its message box.
#pragma once

#include <array>
#include <string>

#include "engine/net/wire_json.h"
#include "engine/scene.h"

class CS_ServerAction_ErrorMessage : public qx::Behaviour {
public:
    // The registered instance, else one in the scene, else a new one.
    static CS_ServerAction_ErrorMessage* Instance();
    void Awake() override;
    void OnDestroy() override;

    // Title, text and action (always empty) for the answer's refusal code. The node is the
    // whole answer; the code is read from its last element.
    std::array<std::string, 3> getErrorText(const qx::net::Json& node) const;
    static std::array<std::string, 3> ErrorTextForCode(const std::string& code);
};
