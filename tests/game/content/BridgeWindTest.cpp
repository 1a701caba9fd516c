#include <cmath>
#include <string>
#include <vector>

#include "content/data/DataTables.h"
#include "content/track/Patches.h"
#include "engine/render/Camera.h"
#include "game/screens/menus/SoundManager.h"
#include "game/track/PlatformManager.h"
#include "tests/game/support/GameSceneFixture.h"
#include "tests/game/support/ObjectTree.h"

namespace {

// Wind blows on both sides of every bridge, heard from the camera as it passes.
class BridgeWind : public GameSceneFixture {
protected:
    BridgeWind() {
        RunFrames(1);
        SoundManager::Instance()->BGM->Stop();  // the menu's music would cover the wind
        auto& holder = engine.CreateObject("PlatformManager");
        content::FillPlatformManager(holder.AddComponent<PlatformManager>(), content::Tables().runner);
        patches = holder.GetComponent<PlatformManager>()->connectionPatch;
        EXPECT_FALSE(patches.empty());
        forest = holder.GetComponent<PlatformManager>()->fernhollowPatches;
    }

    // How much louder the right side is than the left, -1 to 1, and the loudest sample,
    // over a whole loop of the wind with the camera at `at`.
    std::pair<double, float> HeardAt(const glm::vec3& at) {
        engine::Camera::main()->transform().SetPosition(at);
        RunFrames(3);
        constexpr std::size_t kLoop = 4 * 44100;
        std::vector<float> out(2 * kLoop);
        audio->mixer().Mix(out.data(), kLoop, 2);
        double left = 0.0, right = 0.0;
        float peak = 0.0f;
        for (std::size_t f = 0; f < kLoop; ++f) {
            left += out[2 * f] * out[2 * f];
            right += out[2 * f + 1] * out[2 * f + 1];
            peak = std::max({peak, std::abs(out[2 * f]), std::abs(out[2 * f + 1])});
        }
        return {left + right > 0.0 ? (right - left) / (right + left) : 0.0, peak};
    }

    std::vector<engine::Template> patches;
    std::vector<engine::Template> forest;  // fernhollow's, some with a log tunnel
};

TEST_F(BridgeWind, IsHeardOnTheBridgeFromBothSidesAndNotFarFromIt) {
    constexpr float kAt = 5000.0f;
    ASSERT_FALSE(patches.empty());
    engine::GameObject& bridge = engine.Instantiate(patches.front(), {0.0f, 0.0f, kAt});
    const float middle = 0.5f * (kAt + bridge.FindChild("Spwan Pointx")->transform().position().z);
    const float lane = std::abs(manager().lanePositions[0]);

    EXPECT_EQ(HeardAt({0.0f, 7.5f, kAt - 300.0f}).second, 0.0f);
    EXPECT_EQ(TimesPlayed("bridgeWindLeft") + TimesPlayed("bridgeWindRight"), 0);

    const struct {
        const char* lane;
        float x;
        int side;  // the louder side
    } cases[] = {{"middle", 0.0f, 0}, {"left", -lane, -1}, {"right", lane, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lane);
        const auto [tilt, peak] = HeardAt({c.x, 7.5f, middle});
        EXPECT_GT(peak, 0.005f);
        if (c.side == 0) {
            EXPECT_NEAR(tilt, 0.0, 0.05);
        } else {
            EXPECT_GT(tilt * c.side, 0.1);
        }
    }
    EXPECT_EQ(TimesPlayed("bridgeWindLeft"), 1) << "one loop a side";
    EXPECT_EQ(TimesPlayed("bridgeWindRight"), 1);
}

// A tunnel of the track's scenery rings while the camera passes through it, and is silent
// far from it.
TEST_F(BridgeWind, ATunnelEchoesOnlyWhileTheCameraIsInIt) {
    constexpr float kAt = 5000.0f;
    engine::Ref<engine::GameObject> echo;
    for (const engine::Template& patch : forest) {
        engine::GameObject& placed = engine.Instantiate(patch, {0.0f, 0.0f, kAt});
        RunFrames(1);
        echo = FindNamed(placed, "TunnelEcho");
        if (echo) break;
        engine.Destroy(placed);
        RunFrames(1);
    }
    ASSERT_TRUE(echo) << "no fernhollow patch has a log tunnel";
    const glm::vec3 inside = echo->transform().position();
    EXPECT_EQ(HeardAt({0.0f, 7.5f, inside.z - 300.0f}).second, 0.0f);
    EXPECT_EQ(TimesPlayed("tunnelEcho"), 0);
    EXPECT_GT(HeardAt({0.0f, 7.5f, inside.z}).second, 0.005f);
    EXPECT_EQ(TimesPlayed("tunnelEcho"), 1);
}

}  // namespace
