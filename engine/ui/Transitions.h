#pragma once

#include <glm/glm.hpp>

#include "engine/ui/Tween.h"

namespace engine {

class GameObject;

// Moves its object to a world position, or to a position in its parent's space.
class MoveTween : public Tween {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    bool local = false;

    // From where the object is now to `target` in `seconds`, starting at once; reuses the
    // object's MoveTween when it has one.
    static MoveTween& MoveTo(GameObject& object, const glm::vec3& target, float seconds, Ease ease = Ease::Linear);
    // The same in the parent's space, so the move goes along with a moving parent.
    static MoveTween& MoveToLocal(GameObject& object, const glm::vec3& target, float seconds, Ease ease = Ease::Linear);

protected:
    void Apply(float eased) override;
};

// Scales its object (local scale); interface objects scale about their pivot.
class ScaleTransition : public Tween {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{1.0f};

protected:
    void Apply(float eased) override;
};

// Slides an interface object between two anchored positions (its RectTransform's).
class MoveTransition : public Tween {
public:
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};

protected:
    void Apply(float eased) override;
};

// Fades an interface object and everything under it (through a CanvasGroup, added when
// the object has none).
class FadeTransition : public Tween {
public:
    float from = 0.0f;
    float to = 1.0f;

protected:
    void Apply(float eased) override;
};

}  // namespace engine
