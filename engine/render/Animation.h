#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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
// clip that does not loop stops at its end and leaves its last pose. A clip that starts
// puts back, as they were before any clip moved them, the joints an earlier clip moved and
// it does not, so a clip cut short leaves nothing of its pose behind.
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
    // One property of one transform as it stood before the first clip that drove it.
    struct RestPose {
        Ref<Transform> target;
        AnimationTrack::Property property;
        glm::vec3 value;     // a position or a scale
        glm::quat rotation;  // for a rotation
    };

    void Bind();
    bool Drives(const Transform& target, AnimationTrack::Property property) const;
    bool HasRestPose(const Transform& target, AnimationTrack::Property property) const;
    // Records the rest pose of what the clip now bound drives, and puts back what it does not.
    void RestoreUndriven();
    void Apply(float time);

    std::vector<AnimationClipPtr> clips_;
    const AnimationClip* playing_ = nullptr;
    std::string lastStarted_;
    std::vector<Binding> bindings_;
    std::vector<RestPose> rest_;
    float time_ = 0.0f;
};

}  // namespace engine
