#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

// Keyframes of one property of one transform below the animated object.
struct AnimationTrack {
    enum class Property { LocalPosition, LocalEulerDegrees, LocalScale };
    struct Key {
        float time;
        glm::vec3 value;
    };
    std::string path;  // child path from the animated object; empty for the object itself
    Property property = Property::LocalPosition;
    std::vector<Key> keys;  // sorted by time

    glm::vec3 Sample(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::vector<AnimationTrack> tracks;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// Plays named clips on the transforms below its object. One clip plays at a time; a
// clip that does not loop stops at its end and leaves its last pose.
class Animation : public Behaviour {
public:
    std::string defaultClip;
    bool playAutomatically = true;

    void AddClip(AnimationClipPtr clip);
    bool HasClip(std::string_view name) const;
    // Starts the clip from its beginning; false (and a warning) for an unknown clip.
    bool Play(std::string_view name);
    bool Play() { return Play(defaultClip); }
    void Stop(std::string_view name);
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return playing_ != nullptr; }
    const std::string& currentClip() const;
    // The clip started last, playing or not ("" before any).
    const std::string& lastStartedClip() const { return lastStarted_; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Binding {
        Ref<Transform> target;
        const AnimationTrack* track;
    };

    void Bind();
    void Apply(float time);

    std::vector<AnimationClipPtr> clips_;
    const AnimationClip* playing_ = nullptr;
    std::string lastStarted_;
    std::vector<Binding> bindings_;
    float time_ = 0.0f;
};

}  // namespace engine
