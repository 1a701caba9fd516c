#pragma once

#include "engine/core/Component.h"

namespace engine {

// Makes its object and everything below it a body: triggers they touch report contacts.
// Bodies move only through their transforms; nothing is simulated, so a body is always
// kinematic and asking for another kind is reported.
class Rigidbody final : public Behaviour {
public:
    bool isKinematic() const { return true; }
    void SetKinematic(bool kinematic);

protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void TellWorld();
};

}  // namespace engine
