/*
 * Plays keyframed clips by writing sampled values into transforms once per Update. Play picks a
 * clip, resolves its track paths into bindings, records or restores rest poses and applies the
 * first frame; Update then advances the time and applies the bindings until a clip that does not
 * loop ends. The bindings belong to the current clip and go with it, while the rest poses outlive
 * clips so that a later one can undo what an earlier one moved.
 */
#include "engine/render/Animation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Holds the first value before the first key and the last value after the last, and gives zero for
// a track without keys. Between keys it blends linearly: with keys at 1 s and 3 s, t = 1.5 gives f
// = 0.25.
glm::vec3 AnimationTrack::Sample(float t) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The first key later than t. The two returns above keep t strictly between the ends, so next
    // is never begin or end and next - 1 is valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (t - prev->time) / span : 1.0f;
    return glm::mix(prev->value, next->value, f);
}

void Animation::AddClip(AnimationClipPtr clip) {
    const std::string& name = clip->name;
    // Dropping a clip of the same name first keeps names unique, so the lookups by name find the
    // newest one.
    std::erase_if(clips_, [&](const AnimationClipPtr& c) { return c->name == name; });
    clips_.push_back(std::move(clip));
}

bool Animation::HasClip(std::string_view name) const {
    return std::any_of(clips_.begin(), clips_.end(), [name](const AnimationClipPtr& c) { return c->name == name; });
}

bool Animation::Play(std::string_view name) {
    auto it = std::find_if(clips_.begin(), clips_.end(), [name](const AnimationClipPtr& c) { return c->name == name; });
    if (it == clips_.end()) {
        Log::Warning("The animation state " + std::string(name) + " could not be played on " + this->name() +
                     " because it couldn't be found");
        return false;
    }
    playing_ = it->get();
    lastStarted_ = playing_->name;
    time_ = 0.0f;
    // The order matters: Bind reads playing_, RestoreUndriven needs the new bindings and must
    // record rest poses before Apply moves anything.
    Bind();
    RestoreUndriven();
    Apply(0.0f);
    return true;
}

void Animation::Stop(std::string_view name) {
    if (IsPlaying(name)) Stop();
}

// Leaves the transforms and rest_ as they are, so the last pose stays until another clip starts.
void Animation::Stop() {
    playing_ = nullptr;
    bindings_.clear();
}

bool Animation::IsPlaying(std::string_view name) const { return playing_ && playing_->name == name; }

const std::string& Animation::currentClip() const {
    static const std::string none;
    return playing_ ? playing_->name : none;
}

void Animation::Start() {
    // A clip already started by a call to Play before this point is not replaced by the default
    // one.
    if (playAutomatically && !playing_ && !defaultClip.empty()) Play();
}

void Animation::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    if (!playing_->loop && time_ >= playing_->length) {
        // The frame time usually overshoots the end, so the exact last pose is applied, and before
        // Stop, which clears the bindings Apply needs.
        Apply(playing_->length);
        Stop();
        return;
    }
    // A looping clip of length 2 at time 5.5 is sampled at 1.5; a zero length skips fmod, which
    // would give NaN.
    Apply(playing_->loop && playing_->length > 0.0f ? std::fmod(time_, playing_->length) : time_);
}

void Animation::Bind() {
    bindings_.clear();
    for (const AnimationTrack& track : playing_->tracks) {
        Ref<Transform> target = track.path.empty() ? Ref<Transform>(transform()) : transform().Find(track.path);
        // A track whose path finds no transform is left out and the rest of the clip still plays.
        // The stored pointer leads into the clip's own track list.
        if (target) bindings_.push_back({target, &track});
    }
}

bool Animation::Drives(const Transform& target, AnimationTrack::Property property) const {
    return std::any_of(bindings_.begin(), bindings_.end(),
                       [&](const Binding& b) { return b.target.get() == &target && b.track->property == property; });
}

bool Animation::HasRestPose(const Transform& target, AnimationTrack::Property property) const {
    return std::any_of(rest_.begin(), rest_.end(),
                       [&](const RestPose& pose) { return pose.target.get() == &target && pose.property == property; });
}

void Animation::RestoreUndriven() {
    std::erase_if(rest_, [](const RestPose& pose) { return !pose.target; });
    for (const Binding& b : bindings_) {
        const Transform& target = *b.target;
        const AnimationTrack::Property property = b.track->property;
        // Recorded only once: by the time a later clip starts, the current value may be a pose an
        // earlier clip left behind.
        if (HasRestPose(target, property)) continue;
        const bool scale = property == AnimationTrack::Property::LocalScale;
        rest_.push_back({b.target, property, scale ? target.localScale() : target.localPosition(), target.localRotation()});
    }
    for (const RestPose& pose : rest_) {
        Transform& target = *pose.target;
        if (Drives(target, pose.property)) continue;
        switch (pose.property) {
            case AnimationTrack::Property::LocalPosition: target.SetLocalPosition(pose.value); break;
            case AnimationTrack::Property::LocalEulerDegrees: target.SetLocalRotation(pose.rotation); break;
            case AnimationTrack::Property::LocalScale: target.SetLocalScale(pose.value); break;
        }
    }
}

void Animation::Apply(float t) {
    for (const Binding& b : bindings_) {
        Transform* target = b.target.get();
        // A transform can be destroyed while the clip plays; its tracks are then passed over.
        if (!target) continue;
        const glm::vec3 v = b.track->Sample(t);
        switch (b.track->property) {
            case AnimationTrack::Property::LocalPosition: target->SetLocalPosition(v); break;
            case AnimationTrack::Property::LocalEulerDegrees: target->SetLocalRotation(glm::quat(glm::radians(v))); break;
            case AnimationTrack::Property::LocalScale: target->SetLocalScale(v); break;
        }
    }
}

}  // namespace engine
