/*
 * Checks the small trigger components of the track by letting real physics steps bring two
 * overlapping objects into contact. A table names the component put on the first object, the tag
 * given to the second and the one effect that should follow. The test builds both objects, runs a
 * few frames and compares activity, position and scale of the pair with values derived from that
 * effect, so whatever should stay unchanged is checked too. A separate test covers how the mud
 * component handles its own body when it is switched off and on.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/contacts/AlphabetsTouchHurdle.h"
#include "game/gameplay/contacts/CoinsScaling.h"
#include "game/gameplay/contacts/DisablePowerUpsOnConnectionPatch.h"
#include "game/gameplay/contacts/HurdleForCoins.h"
#include "game/gameplay/contacts/MudHurdles.h"
#include "game/gameplay/contacts/TouchWithHurdle.h"
#include "game/gameplay/contacts/WaterColliderScript.h"
#include "tests/game/support/GameFixture.h"

namespace {

using engine::GameObject;

// What a contact between an object with one of the track's small components and another
// tagged object leads to.
enum class Effect { Nothing, SelfOff, OtherOff, SelfPastOther, OtherLifted, SelfLifted, SelfGrown };

struct TrackCase {
    std::string name;
    // Type-erased, so that one table can hold rows for different component classes.
    std::function<void(GameObject&)> addComponent;
    bool needsBody;  // the component does not make its object a body itself
    std::string otherTag;
    Effect effect;
};

// Lets GoogleTest print the row's name on a failure instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const TrackCase& c) { return out << c.name; }

// Turns a component type into a value that fits in a table row. The lambda captures nothing and
// drops the component that AddComponent returns, so the test reaches the component only through
// its effect on the objects.
template <class T>
std::function<void(GameObject&)> With() {
    return [](GameObject& object) { object.AddComponent<T>(); };
}

// Rows with the effect Nothing mark the edge of each component's tag list. For instance, water
// switches off JatPackPower but leaves JatPackPowerPeacock, while a connection patch clears the
// latter and leaves a coin.
const std::vector<TrackCase> kCases{
    {"MudGoesUnderATrain", With<MudHurdles>(), false, "Train", Effect::SelfOff},
    {"MudGoesUnderATrainx", With<MudHurdles>(), false, "Trainx", Effect::SelfOff},
    {"MudGoesUnderABarigade", With<MudHurdles>(), false, "SmallBarigade", Effect::SelfOff},
    {"MudGoesUnderALargeBarigade", With<MudHurdles>(), false, "LargeBarigade", Effect::SelfOff},
    {"MudGoesInADisableCoinZone", With<MudHurdles>(), false, "DisableCoin", Effect::SelfOff},
    {"MudStaysUnderACoin", With<MudHurdles>(), false, "Coin", Effect::Nothing},
    {"WaterSwitchesOffATrain", With<WaterColliderScript>(), true, "Train", Effect::OtherOff},
    {"WaterSwitchesOffABarigade", With<WaterColliderScript>(), true, "LargeBarigade", Effect::OtherOff},
    {"WaterSwitchesOffAMagnet", With<WaterColliderScript>(), true, "MagnetPower", Effect::OtherOff},
    {"WaterSwitchesOffAUnicornJetpack", With<WaterColliderScript>(), true, "JatPackPower", Effect::OtherOff},
    {"WaterSwitchesOffDoubleCoins", With<WaterColliderScript>(), true, "DoubleCoin", Effect::OtherOff},
    {"WaterLiftsACoin", With<WaterColliderScript>(), true, "Coin", Effect::OtherLifted},
    {"WaterLeavesALetter", With<WaterColliderScript>(), true, "alphabet", Effect::Nothing},
    {"WaterLeavesAPeacockJetpack", With<WaterColliderScript>(), true, "JatPackPowerPeacock", Effect::Nothing},
    {"APickupMovesPastATrain", With<TouchWithHurdle>(), true, "Train", Effect::SelfPastOther},
    {"APickupMovesPastASideCollider", With<TouchWithHurdle>(), true, "Side Collider", Effect::SelfPastOther},
    {"APickupMovesOutOfADisableCoinZone", With<TouchWithHurdle>(), true, "DisableCoin", Effect::SelfPastOther},
    {"APickupStaysByACoin", With<TouchWithHurdle>(), true, "Coin", Effect::Nothing},
    {"AHurdleSwitchesOffACoin", With<HurdleForCoins>(), true, "Coin", Effect::OtherOff},
    {"AHurdleSwitchesOffALetter", With<HurdleForCoins>(), true, "alphabet", Effect::OtherOff},
    {"AHurdleSwitchesOffAMagnet", With<HurdleForCoins>(), true, "MagnetPower", Effect::OtherOff},
    {"AHurdleLeavesAPeacockJetpack", With<HurdleForCoins>(), true, "JatPackPowerPeacock", Effect::Nothing},
    {"ALetterIsLiftedOffATrain", With<AlphabetsTouchHurdle>(), true, "Train", Effect::SelfLifted},
    {"ALetterStaysByABarigade", With<AlphabetsTouchHurdle>(), true, "SmallBarigade", Effect::Nothing},
    {"ACoinGrowsWhenTheRunnerTouchesIt", With<CoinsScaling>(), true, "Player", Effect::SelfGrown},
    {"ACoinStaysItsSizeByATrain", With<CoinsScaling>(), true, "Train", Effect::Nothing},
    {"AConnectionPatchClearsAPeacockJetpack", With<DisablePowerUpsOnConnectionPatch>(), true, "JatPackPowerPeacock",
     Effect::OtherOff},
    {"AConnectionPatchClearsALetter", With<DisablePowerUpsOnConnectionPatch>(), true, "alphabet", Effect::OtherOff},
    {"AConnectionPatchLeavesACoin", With<DisablePowerUpsOnConnectionPatch>(), true, "Coin", Effect::Nothing},
};

class TrackContacts : public EngineFixture, public ::testing::WithParamInterface<TrackCase> {
protected:
    GameObject& Trigger(const std::string& name, const glm::vec3& at) {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(at);
        object.AddComponent<engine::BoxCollider>().SetTrigger(true);
        return object;
    }
};

// Real physics steps: the two triggers overlap, and one of them is a body.
TEST_P(TrackContacts, Contact) {
    const TrackCase& c = GetParam();
    const glm::vec3 selfAt{0.0f, 0.0f, 10.0f};
    // The half-unit offset in y tells two moves apart: a pickup placed relative to the other
    // object lands at (0, 0.5, 22.5), while one that merely added 12 to its own z would land at
    // (0, 0, 22).
    const glm::vec3 otherAt{0.0f, 0.5f, 10.5f};
    GameObject& self = Trigger("Self", selfAt);
    // Only the mud rows skip this, since MudHurdles gives its object a body; the last test here
    // checks that there is just one.
    if (c.needsBody) self.AddComponent<engine::Rigidbody>();
    c.addComponent(self);
    GameObject& other = Trigger("Other", otherAt);
    // The tag has to be in place before the first frame, because the components choose their
    // effect by it.
    other.SetTag(c.otherTag);
    // The checks come after all three frames, so an effect applied twice would miss its number: a
    // coin lifted twice would be 8 up instead of 4.
    RunFrames(3);

    EXPECT_EQ(self.activeSelf(), c.effect != Effect::SelfOff);
    EXPECT_EQ(other.activeSelf(), c.effect != Effect::OtherOff);
    // Past the other means its position plus 12 in z, and lifted means 2 up and 4 forward from the
    // object's own start, here (0, 2, 14). The values used are exact in a float, so plain equality
    // works.
    const glm::vec3 selfNow = c.effect == Effect::SelfPastOther ? otherAt + glm::vec3(0.0f, 0.0f, 12.0f)
                              : c.effect == Effect::SelfLifted  ? selfAt + glm::vec3(0.0f, 2.0f, 4.0f)
                                                                : selfAt;
    EXPECT_EQ(self.transform().position(), selfNow);
    EXPECT_EQ(other.transform().position(), c.effect == Effect::OtherLifted ? otherAt + glm::vec3(0.0f, 4.0f, 0.0f) : otherAt);
    EXPECT_EQ(self.transform().localScale(), glm::vec3(c.effect == Effect::SelfGrown ? 1.4f : 1.0f));
    // A contact that has the right effect but logs an error still fails the case.
    for (const std::string& error : log.errors()) ADD_FAILURE() << error;
}

INSTANTIATE_TEST_SUITE_P(ByComponentAndTag, TrackContacts, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TrackCase>& track) { return track.param.name; });

// This shares the parameterized fixture only for Trigger. It runs without a parameter, so GetParam
// must not be called here.
TEST_F(TrackContacts, MudBecomesAKinematicBodyEachTimeItIsEnabledAndKeepsOneBody) {
    GameObject& mud = Trigger("Mud", {0.0f, 0.0f, 0.0f});
    mud.AddComponent<MudHurdles>();
    RunFrames(1);
    // Going off and on again enables the component a second time. If it added a body on each
    // enable without looking for one, the count below would be 2.
    mud.SetActive(false);
    mud.SetActive(true);
    EXPECT_EQ(mud.GetComponents<engine::Rigidbody>().size(), 1u);
    ASSERT_TRUE(mud.GetComponent<engine::Rigidbody>());
    EXPECT_TRUE(mud.GetComponent<engine::Rigidbody>()->isKinematic());
}

}  // namespace
