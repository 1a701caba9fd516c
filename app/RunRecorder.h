#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace app {

// Keeps, across scene loads, what a run's report tells beyond the state at its end: the
// screens entered, the track laid and the peak number of live objects.
class RunRecorder : public engine::Behaviour {
public:
    const std::vector<std::string>& screens() const { return screens_; }
    const std::vector<int>& themes() const { return themes_; }
    int patches() const { return patches_; }
    const std::vector<int>& connections() const { return connections_; }
    std::size_t livePeak() const { return livePeak_; }
    // The least length of track laid ahead of the runner seen during a run; negative once
    // the runner has run off its end, -1 before any track was laid.
    float trackAheadLeast() const { return trackAheadLeast_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Follow(const std::string& scene);

    int sceneHandler_ = 0;
    std::vector<std::string> screens_;
    std::vector<int> themes_;
    int patches_ = 0;
    std::vector<int> connections_;
    std::size_t livePeak_ = 0;
    float trackAheadLeast_ = -1.0f;
    bool trackLaid_ = false;
};

}  // namespace app
