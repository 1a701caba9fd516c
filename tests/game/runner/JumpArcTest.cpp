#include <algorithm>
#include <cmath>
#include <vector>

#include "game/progress/CharacterOwnership.h"
#include "game/progress/GameStats.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

struct Flight {
    float apex = 0.0f;     // above the take-off height
    float airTime = 0.0f;  // seconds
};

struct Sample {
    double t;
    float height;
};

// The seconds between the two roots of the parabola through three samples: where the arc
// they lie on leaves the take-off height and comes back to it, whatever the frame time.
float TimeBetweenRoots(const Sample& p, const Sample& q, const Sample& r) {
    const double a = ((r.height - p.height) / (r.t - p.t) - (q.height - p.height) / (q.t - p.t)) / (r.t - q.t);
    const double b = (q.height - p.height) / (q.t - p.t) - a * (p.t + q.t);
    const double c = p.height - a * p.t * p.t - b * p.t;
    const double discriminant = b * b - 4.0 * a * c;
    return discriminant > 0.0 && a != 0.0 ? static_cast<float>(std::sqrt(discriminant) / std::abs(a)) : 0.0f;
}

class JumpArcTest : public GameSceneFixture {
protected:
    // Jumps with frames `dt` long and follows the runner's feet until it lands.
    Flight JumpAt(double dt) {
        Play();
        RunFrames(3, dt);  // running on the ground at this frame rate
        const float ground = position().y;
        runner().UpSwiped();
        std::vector<Sample> air;
        double t = 0.0;
        for (int frame = 0; frame < static_cast<int>(3.0 / dt); ++frame) {
            RunFrames(1, dt);
            t += dt;
            if (runner().controller->isGrounded()) {
                if (!air.empty()) break;
                continue;
            }
            air.push_back({t, position().y - ground});
        }
        Flight flight;
        if (air.size() < 3) return flight;
        for (const Sample& s : air) flight.apex = std::max(flight.apex, s.height);
        flight.airTime = TimeBetweenRoots(air.front(), air[air.size() / 2], air.back());
        return flight;
    }
};

TEST_F(JumpArcTest, FliesTheSameArcFromTwentyToTwoHundredFortyFramesASecond) {
    const struct {
        int fps;
        int character;
    } cases[] = {{20, 0}, {30, 0}, {60, 0}, {120, 0}, {240, 0}, {20, 2}, {240, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps, character " + std::to_string(c.character));
        const RunnerTuning& tuning = runner().tuning;
        const float speed = c.character == tuning.highJumper ? tuning.highJumpSpeed : tuning.jumpSpeed;
        if (c.character != 0) SetCharacterOwned(c.character);
        manager().gameStats->SetPlayerSelect(c.character);
        const Flight flight = JumpAt(1.0 / c.fps);
        const float apex = speed * speed / (2.0f * tuning.gravity);
        const float airTime = 2.0f * speed / tuning.gravity;
        EXPECT_NEAR(flight.apex, apex, 0.02f * apex);
        EXPECT_NEAR(flight.airTime, airTime, 0.02f * airTime);
        RunSeconds(0.5);  // running again before the next jump
    }
}

}  // namespace
