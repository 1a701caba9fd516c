#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/screens/run/HudController.h"

namespace app {

// Keeps, across scene loads, what a run's report tells beyond the state at its end: the
// screens entered, the track laid, the pickups taken and hurdles hit, the countdown's texts
// and the peak number of live objects.
class RunRecorder : public engine::Behaviour {
public:
    const std::vector<std::string>& screens() const { return screens_; }
    const std::vector<int>& themes() const { return themes_; }
    int patches() const { return patches_; }
    const std::vector<int>& connections() const { return connections_; }
    const std::map<std::string, int>& pickups() const { return pickups_; }
    const std::map<std::string, int>& hits() const { return hits_; }
    const std::vector<std::string>& countdown() const { return countdown_; }
    std::size_t livePeak() const { return livePeak_; }
    // The least length of track laid ahead of the runner seen during a run; negative once
    // the runner has run off its end, -1 before any track was laid.
    float trackAheadLeast() const { return trackAheadLeast_; }
    // The longest stretch, in real seconds, that time stood still with no button a finger
    // could press: a player would be stuck there.
    float frozenWithoutButtonLongest() const { return frozenLongest_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Follow(const std::string& scene);
    void FollowHud();
    void WatchForFreeze();

    int sceneHandler_ = 0;
    std::vector<std::string> screens_;
    std::vector<int> themes_;
    int patches_ = 0;
    std::vector<int> connections_;
    std::map<std::string, int> pickups_;
    std::map<std::string, int> hits_;
    std::vector<std::string> countdown_;
    engine::Ref<HudController> followedHud_;
    bool hudOpening_ = false;
    std::size_t livePeak_ = 0;
    float trackAheadLeast_ = -1.0f;
    bool trackLaid_ = false;
    float frozenFor_ = 0.0f;
    float frozenLongest_ = 0.0f;
};

}  // namespace app
