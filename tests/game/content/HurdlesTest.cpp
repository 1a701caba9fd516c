/*
 * Instantiates the hurdle, coin and pool content and checks it both at rest and under a moving
 * runner. The checks at rest walk an object's tree for colliders, tags and materials; RunnerMotion
 * drives a character controller through the objects and logs the tags it touches. HurdlesTest
 * builds that runner and steps frames until it reaches a given z. The tests with a runner destroy
 * their objects and run a frame before the next case begins. The last test compares the pools with
 * what the factories return.
 */
#include "content/track/Hurdles.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RampCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/DestroyObstacle.h"
#include "game/track/ObjectPooling.h"
#include "game/track/ObjectPoolingManager.h"
#include "tests/game/support/GameFixture.h"

namespace {

using content::Theme;
using engine::GameObject;

constexpr Theme kThemes[] = {Theme::Fernhollow, Theme::Saltmarrow, Theme::Cindervale, Theme::Wrenmoor};

// Breadth first, root included. The loop goes by index because push_back may move the vector's
// storage while it runs.
std::vector<GameObject*> TreeOf(GameObject& root) {
    std::vector<GameObject*> objects{&root};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (engine::Transform* child : objects[i]->transform().children()) objects.push_back(&child->gameObject());
    }
    return objects;
}

std::vector<engine::Collider*> CollidersOf(GameObject& root) {
    std::vector<engine::Collider*> colliders;
    for (GameObject* object : TreeOf(root)) {
        for (auto& collider : object->GetComponents<engine::Collider>()) colliders.push_back(collider.get());
    }
    return colliders;
}

// Takes the first match in tree order. A `side` of -1 or 1 keeps colliders whose centre has that
// sign in world x, so the object must stand at x 0 for the sides to mean left and right; a centre
// at exactly 0 fits neither. The default of 0 accepts both.
std::optional<engine::Bounds> BoundsOfTag(GameObject& root, const std::string& tag, float side = 0.0f) {
    for (engine::Collider* collider : CollidersOf(root)) {
        const auto bounds = collider->bounds();
        if (collider->CompareTag(tag) && (side == 0.0f || bounds.center().x * side > 0.0f)) return bounds;
    }
    return std::nullopt;
}

// The colours of a model, to tell its looks apart.
std::set<std::vector<float>> ColoursOf(GameObject& root) {
    // Colours are kept as vectors of floats because glm::vec4 has no ordering that a set could
    // use.
    std::set<std::vector<float>> colours;
    for (GameObject* object : TreeOf(root)) {
        if (auto renderer = object->GetComponent<engine::MeshRenderer>()) {
            const glm::vec4 c = renderer->material->color;
            colours.insert({c.r, c.g, c.b, c.a});
        }
    }
    return colours;
}

std::set<std::string> MaterialsOf(GameObject& root) {
    std::set<std::string> names;
    for (GameObject* object : TreeOf(root)) {
        if (auto renderer = object->GetComponent<engine::MeshRenderer>()) names.insert(renderer->material->name);
    }
    return names;
}

// Moves like the runner of a run: straight ahead at `speed` while grounded, gravity in the
// air, a jump adds 40 upwards, and a lane change slides x at 30 units per second.
class RunnerMotion : public engine::Behaviour {
public:
    engine::Ref<engine::CharacterController> controller;
    float speed = 50.0f;
    // The x the runner slides towards; equal to its own x, it runs straight.
    float laneX = 0.0f;
    // 1e9 lies far beyond the distances run here, so the jump does not happen unless a test sets
    // this. The same goes for the lane change below.
    float jumpAtZ = 1e9f;
    float laneChangeAtZ = 1e9f;
    float laneChangeToX = 0.0f;
    // Tags in order of contact, one entry for each trigger entered.
    std::vector<std::string> touched;

protected:
    void Start() override { velocity_ = {0.0f, 0.0f, speed}; }
    void Update() override {
        const float dt = engine::Time::deltaTime();
        // Read before Move, so the jump and the lane change are decided by where the frame began.
        const glm::vec3 at = transform().position();
        // One jump per runner: z stays past jumpAtZ after the landing, and without `jumped_` the
        // runner would take off again.
        const bool jump = !jumped_ && controller->isGrounded() && at.z >= jumpAtZ;
        // Clears the fall speed while on the ground. The jump frame skips this, so its 40 is added
        // to the speed left over from the frame before.
        if (controller->isGrounded() && !jump) velocity_ = {0.0f, 0.0f, speed};
        if (jump) {
            // Against a gravity of 120 the top comes after about 40 / 120 = 0.33 s, some 40 * 40 /
            // 240 = 6.7 up. At 50 units per second that is about 16.7 further along z.
            velocity_.y += 40.0f;
            jumped_ = true;
        }
        // Gravity acts on a grounded runner too, so it is pressed down a little each frame and
        // starts to drop where the ground ends. The fall is capped at 80.
        velocity_.y = std::max(velocity_.y - 120.0f * dt, -80.0f);
        controller->Move(velocity_ * dt);
        if (at.z >= laneChangeAtZ) laneX = laneChangeToX;
        // Read again because Move has changed it. The slide is written to the transform and not
        // passed to the controller's Move. A change of 6 takes 0.2 s, which is 10 along z at a
        // speed of 50.
        glm::vec3 p = transform().position();
        p.x += std::clamp(laneX - p.x, -30.0f * dt, 30.0f * dt);
        transform().SetPosition(p);
    }
    void OnTriggerEnter(engine::Collider& other) override { touched.push_back(other.tag()); }

private:
    glm::vec3 velocity_{0.0f};
    bool jumped_ = false;
};

// Hears every trigger contact of the object it sits on.
class ContactLog : public engine::Behaviour {
public:
    std::vector<std::string> touched;

protected:
    void OnTriggerEnter(engine::Collider& other) override { touched.push_back(other.tag()); }
};

class HurdlesTest : public EngineFixture {
protected:
    // The controller is 2 high with its centre 1 up, so the object's position is at the runner's
    // feet.
    RunnerMotion& Runner(const glm::vec3& at, float speed = 50.0f) {
        GameObject& body = engine.CreateObject("Runner");
        body.SetTag("Player");
        body.transform().SetPosition(at);
        auto& controller = body.AddComponent<engine::CharacterController>();
        controller.SetCenter({0.0f, 1.0f, 0.0f});
        controller.SetRadius(0.5f);
        controller.SetHeight(2.0f);
        auto& motion = body.AddComponent<RunnerMotion>();
        motion.controller = controller;
        motion.speed = speed;
        // Left at 0, this would make a runner placed at x 6 slide out of its lane from the first
        // frame.
        motion.laneX = at.x;
        return motion;
    }
    void RunUntilZ(const RunnerMotion& runner, float z) {
        // The limit of 600 frames makes a blocked runner fail instead of looping for ever. The
        // ASSERT below leaves this helper alone, so the calling test still goes on to its own
        // checks and clean-up.
        for (int i = 0; i < 600 && runner.transform().position().z < z; ++i) RunFrames(1);
        ASSERT_GE(runner.transform().position().z, z) << "the runner was held up";
    }
};

// The listed `tags` must be present, though a template may carry others as well; `ramp` has to
// match exactly, in both directions.
struct Factory {
    const char* name;
    std::vector<engine::Template> (*make)(Theme);
    std::vector<std::string> tags;
    bool ramp;
};

const Factory kFactories[] = {
    {"red trains", content::RedTrains, {"Train", "Side Collider"}, false},
    {"green trains", content::GreenTrains, {"Train", "Side Collider"}, false},
    {"slanted trains", content::SlantTrains, {"Side Collider", "DisableCoin"}, true},
    {"small barricades", content::SmallBarigades, {"SmallBarigade"}, false},
    {"large barricades", content::LargeBarigades, {"LargeBarigade"}, false},
};

TEST_F(HurdlesTest, EveryTemplateOfEveryThemeCarriesItsTaggedTriggersAndSwitchesOffFromItsFarEnd) {
    for (const Factory& factory : kFactories) {
        for (Theme theme : kThemes) {
            const auto templates = factory.make(theme);
            ASSERT_FALSE(templates.empty()) << factory.name;
            for (const auto& hurdle : templates) {
                SCOPED_TRACE(hurdle.name);
                GameObject& root = engine.Instantiate(hurdle);
                std::set<std::string> tags;
                float farEnd = 0.0f;
                bool hasRamp = false;
                for (engine::Collider* collider : CollidersOf(root)) {
                    farEnd = std::max(farEnd, collider->bounds().max().z);
                    // Ramps are sorted out first, so the height rule for the other solids does not
                    // apply to them. They still count towards the far end.
                    if (dynamic_cast<engine::RampCollider*>(collider)) {
                        hasRamp = true;
                    } else if (collider->CompareTag("Untagged")) {
                        // The other solids are roofs to run on, above a runner's head.
                        EXPECT_FALSE(collider->isTrigger()) << collider->name();
                        EXPECT_GE(collider->bounds().min().y, 3.0f) << collider->name() << " would stop a runner";
                    } else {
                        // Every rule is a trigger contact; a solid hurdle would only block the runner.
                        EXPECT_TRUE(collider->isTrigger()) << collider->tag();
                        tags.insert(collider->tag());
                    }
                }
                for (const auto& tag : factory.tags) EXPECT_TRUE(tags.count(tag)) << "missing " << tag;
                EXPECT_EQ(hasRamp, factory.ramp);
                std::vector<GameObject*> destroyers;
                for (engine::Transform* child : root.transform().children()) {
                    if (child->gameObject().GetComponent<DestroyObstacle>()) destroyers.push_back(&child->gameObject());
                }
                // Looks at direct children alone, and the ASSERT guards the index used below.
                ASSERT_EQ(destroyers.size(), 1u);
                // Switched off once the camera passes this point, the hurdle must be behind the runner by then.
                EXPECT_GE(destroyers[0]->transform().position().z, farEnd - 0.01f);
                EXPECT_FALSE(MaterialsOf(root).empty());
            }
        }
    }
}

TEST_F(HurdlesTest, TrainSidesStandOutsideTheCarBelowItsRoof) {
    for (auto make : {content::RedTrains, content::GreenTrains, content::SlantTrains}) {
        for (const auto& car : make(Theme::Saltmarrow)) {
            SCOPED_TRACE(car.name);
            GameObject& root = engine.Instantiate(car);
            const auto roof = BoundsOfTag(root, "Untagged");
            ASSERT_TRUE(roof);
            for (float side : {-1.0f, 1.0f}) {
                const auto wall = BoundsOfTag(root, "Side Collider", side);
                ASSERT_TRUE(wall) << "no side collider at x sign " << side;
                // Multiplying by `side` mirrors the left wall onto the right: x from -3.2 to -3.0,
                // for example, becomes 3.2 and 3.0. The smaller is then the inner face, which may
                // not lie inside the roof's edge, and the larger, used below, is the outer face.
                EXPECT_GE(std::min(side * wall->min().x, side * wall->max().x), roof->max().x - 0.01f);
                // With its top more than 0.3 under the roof's, the side trigger stays below the
                // feet of a runner on the roof.
                EXPECT_LT(wall->max().y, roof->max().y - 0.3f);
                // A runner in the next lane, 6 away, keeps clear of it.
                EXPECT_LT(std::max(side * wall->min().x, side * wall->max().x), 6.0f - 0.5f);
            }
        }
    }
}

TEST_F(HurdlesTest, ThemesShowInTheLookWhileTrainBodiesKeepTheirColour) {
    for (const Factory& factory : kFactories) {
        SCOPED_TRACE(factory.name);
        // A set of colour sets: two themes with the same colours would fall together and leave
        // fewer than 4. The first template of each theme stands for the rest.
        std::set<std::set<std::vector<float>>> looks;
        for (Theme theme : kThemes) looks.insert(ColoursOf(engine.Instantiate(factory.make(theme).front())));
        EXPECT_EQ(looks.size(), 4u);
    }
    for (Theme theme : kThemes) {
        // The body is recognised by its material's name; the colour value itself is not compared.
        for (const auto& car : content::RedTrains(theme)) EXPECT_TRUE(MaterialsOf(engine.Instantiate(car)).count("hurdle.body.red"));
        for (const auto& car : content::GreenTrains(theme)) EXPECT_TRUE(MaterialsOf(engine.Instantiate(car)).count("hurdle.body.green"));
    }
}

// What a runner on the ground meets when it runs at a hurdle, jumps it or changes lanes.
TEST_F(HurdlesTest, RunnersMeetTheHurdlesTheirMovesDeserve) {
    // A jumpAtZ of 1e9 means no jump, and a laneChangeToX equal to runnerX means the lane is kept.
    // The jump from 28 has 12 to go to the small barricade's origin at 40, which takes 0.24 s; by
    // then the runner is about 40 * 0.24 - 60 * 0.24 * 0.24 = 6.1 up.
    const struct {
        const char* name;
        engine::Template hurdle;
        float runnerX;
        float jumpAtZ;
        float laneChangeToX;
        const char* firstTouched;  // "" for nothing
    } cases[] = {
        {"runs into a car", content::RedTrains(Theme::Fernhollow)[0], 0.0f, 1e9f, 0.0f, "Train"},
        {"runs into a freight car", content::GreenTrains(Theme::Wrenmoor)[1], 0.0f, 1e9f, 0.0f, "Train"},
        {"runs past a car in the next lane", content::RedTrains(Theme::Fernhollow)[0], 6.0f, 1e9f, 6.0f, ""},
        {"changes lanes into a car beside it", content::GreenTrains(Theme::Cindervale)[0], 6.0f, 1e9f, 0.0f, "Side Collider"},
        {"changes lanes into a ramp car beside it", content::SlantTrains(Theme::Cindervale)[0], 6.0f, 1e9f, 0.0f, "Side Collider"},
        {"runs into a small barricade", content::SmallBarigades(Theme::Saltmarrow)[0], 0.0f, 1e9f, 0.0f, "SmallBarigade"},
        {"jumps a small barricade", content::SmallBarigades(Theme::Saltmarrow)[0], 0.0f, 28.0f, 0.0f, ""},
        {"runs into a large barricade", content::LargeBarigades(Theme::Cindervale)[0], 0.0f, 1e9f, 0.0f, "LargeBarigade"},
        // Taking off 16 before it puts the top of the jump right over it.
        {"cannot jump a large barricade", content::LargeBarigades(Theme::Cindervale)[0], 0.0f, 24.5f, 0.0f, "LargeBarigade"},
        {"runs up a ramp car", content::SlantTrains(Theme::Wrenmoor)[0], 0.0f, 1e9f, 0.0f, "DisableCoin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& hurdle = engine.Instantiate(c.hurdle, {0.0f, 0.0f, 40.0f});
        RunnerMotion& runner = Runner({c.runnerX, 0.0f, 0.0f});
        runner.jumpAtZ = c.jumpAtZ;
        // This is 10 past the hurdle's origin, so the runner slides in beside a car and not in
        // front of it. At 50 units per second the slide of 6 would be done near z 60, before the
        // run ends at 70.
        runner.laneChangeAtZ = 50.0f;
        runner.laneChangeToX = c.laneChangeToX;
        RunUntilZ(runner, 70.0f);
        // The first contact alone is compared, since the runner carries on through triggers and
        // may enter more of them.
        const std::string first = runner.touched.empty() ? "" : runner.touched.front();
        EXPECT_EQ(first, c.firstTouched);
        engine.Destroy(hurdle);
        engine.Destroy(runner.gameObject());
        RunFrames(1);
    }
}

// A ramp car followed by two cars of a train: the runner goes up the ramp and along the roofs.
TEST_F(HurdlesTest, SlantedTrainLeadsOntoTheRoofsOfTheCarsBehindIt) {
    // 30 is the speed after a rewind: the slowest runner sinks most between two cars.
    for (float speed : {30.0f, 50.0f, 100.0f}) {
        for (Theme theme : kThemes) {
            SCOPED_TRACE(std::to_string(speed) + " units/s, theme " + std::to_string(static_cast<int>(theme)));
            // The origins stand 25 apart, at 20, 45 and 70. Heights are checked 11 into the second
            // and third car, at 56 and 81, once the ramp is behind the runner.
            std::vector<GameObject*> train{&engine.Instantiate(content::SlantTrains(theme)[0], {6.0f, 0.0f, 20.0f}),
                                           &engine.Instantiate(content::RedTrains(theme)[0], {6.0f, 0.0f, 45.0f}),
                                           &engine.Instantiate(content::RedTrains(theme)[1], {6.0f, 0.0f, 70.0f})};
            // The roof of the first red car is the measure for both, so the second must be as high
            // to within the tolerance.
            const float roof = BoundsOfTag(*train[1], "Untagged")->max().y;
            RunnerMotion& runner = Runner({6.0f, 0.0f, 0.0f}, speed);
            for (float middleOfCar : {56.0f, 81.0f}) {
                RunUntilZ(runner, middleOfCar);
                EXPECT_NEAR(runner.transform().position().y, roof, 0.05f) << "at z " << middleOfCar;
                EXPECT_TRUE(runner.controller->isGrounded());
            }
            // A "Train" contact, for example, would mean that the runner met a car instead of
            // running over it.
            for (const auto& tag : runner.touched) EXPECT_TRUE(tag == "DisableCoin") << "touched " << tag;
            for (GameObject* car : train) engine.Destroy(*car);
            engine.Destroy(runner.gameObject());
            RunFrames(1);
        }
    }
}

TEST_F(HurdlesTest, CoinSetsAreRowsAtChestHeightThatARunnerCollectsWhole) {
    const auto sets = content::CoinSets();
    std::set<std::size_t> lengths;
    for (const auto& set : sets) {
        SCOPED_TRACE(set.name);
        // The root is at y 3 while the coins are expected at 1 to 1.5, so they hang 1.5 to 2 below
        // it. That is within reach of a runner 2 high without a jump.
        GameObject& root = engine.Instantiate(set, {0.0f, 3.0f, 20.0f});
        EXPECT_TRUE(root.GetComponent<engine::Rigidbody>()) << "coins of a set without a body never hear hurdles";
        std::size_t coins = 0;
        for (engine::Transform* child : root.transform().children()) {
            GameObject& coin = child->gameObject();
            if (!coin.CompareTag("Coin")) continue;
            ++coins;
            const auto pickup = coin.GetComponent<engine::BoxCollider>();
            ASSERT_TRUE(pickup);
            EXPECT_TRUE(pickup->isTrigger());
            EXPECT_NEAR(coin.transform().position().x, 0.0f, 1e-4f);
            EXPECT_GE(coin.transform().position().y, 1.0f);
            EXPECT_LE(coin.transform().position().y, 1.5f);
            // Laid 3 past a slot's start, a set must end before the next slot 25 on.
            EXPECT_LT(pickup->bounds().max().z - 20.0f, 22.0f);
            EXPECT_TRUE(coin.GetComponentInChildren<engine::MeshRenderer>());
        }
        lengths.insert(coins);
        RunnerMotion& runner = Runner({0.0f, 0.0f, 0.0f});
        RunUntilZ(runner, 50.0f);
        // Equality catches a coin that was missed as well as one that was entered twice.
        EXPECT_EQ(std::count(runner.touched.begin(), runner.touched.end(), "Coin"), static_cast<long>(coins));
        engine.Destroy(root);
        engine.Destroy(runner.gameObject());
        RunFrames(1);
    }
    EXPECT_EQ(lengths.size(), sets.size()) << "sets of different lengths";
}

TEST_F(HurdlesTest, ACoinSetLaidIntoATrainHearsTheTrain) {
    engine.Instantiate(content::GreenTrains(Theme::Fernhollow)[0], {0.0f, 0.0f, 0.0f});
    // The set is laid inside the car and neither is given any motion, so the contact has to come
    // from the overlap alone.
    GameObject& set = engine.Instantiate(content::CoinSets().front(), {0.0f, 3.0f, 5.0f});
    // Added before the first frame runs, so the log cannot miss the contact. It sits on the set's
    // first child and not on the root, because the coin itself has to hear the train.
    auto& coinLog = set.transform().children().front()->gameObject().AddComponent<ContactLog>();
    RunFrames(2);
    EXPECT_NE(std::find(coinLog.touched.begin(), coinLog.touched.end(), "Train"), coinLog.touched.end());
}

TEST_F(HurdlesTest, JetpackCoinIsOneTaggedCoinTurningAboutItsRoot) {
    GameObject& coin = engine.Instantiate(content::JetpackCoin(), {0.0f, 30.0f, 0.0f});
    EXPECT_TRUE(coin.CompareTag("Coin"));
    const auto pickup = coin.GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(pickup);
    EXPECT_TRUE(pickup->isTrigger());
    // The pickup is centred on the root's own height, unlike the coins of a set, which hang below
    // theirs.
    EXPECT_NEAR(pickup->bounds().center().y, 30.0f, 1e-4f);
    EXPECT_TRUE(coin.GetComponentInChildren<engine::MeshRenderer>());
}

TEST_F(HurdlesTest, ObjectPoolsHoldEveryFactoryFilledWithItsTemplates) {
    content::BuildObjectPools(engine);
    const auto root = engine.Find("ObjectPoolingManager");
    ASSERT_TRUE(root);
    const auto manager = root->GetComponent<ObjectPoolingManager>();
    ASSERT_TRUE(manager);
    EXPECT_EQ(ObjectPoolingManager::instance, manager);

    ASSERT_TRUE(manager->coinPool);
    // `decider` differs between the two kinds of factory: set on the coin pool here, and not set
    // on the hurdle pools below.
    EXPECT_TRUE(manager->coinPool->decider);
    EXPECT_EQ(manager->coinPool->coins.size(), content::CoinSets().size());
    EXPECT_EQ(manager->coinPool->Uppercoins.name, content::JetpackCoin().name);
    EXPECT_TRUE(manager->coinPool->Uppercoins.build);

    const struct {
        engine::Ref<ObjectPooling> factory;
        std::vector<engine::Template> (*make)(Theme);
    } hurdles[] = {{manager->redTrainPool, content::RedTrains},
                   {manager->greenTrainPool, content::GreenTrains},
                   {manager->slantTrainPool, content::SlantTrains},
                   {manager->smallBarigadePool, content::SmallBarigades},
                   {manager->largeBarigadePool, content::LargeBarigades}};
    // Begins with the coin pool's object. Five hurdle pools on objects of their own bring the
    // count to 6; a shared object would leave fewer.
    std::set<const GameObject*> factoryObjects{&manager->coinPool->gameObject()};
    for (const auto& h : hurdles) {
        ASSERT_TRUE(h.factory);
        EXPECT_FALSE(h.factory->decider);
        EXPECT_EQ(h.factory->transform().parent(), &root->transform());
        factoryObjects.insert(&h.factory->gameObject());
        // Pairs each array with the theme it must hold. The factory function is called afresh
        // below for the expected templates.
        const std::pair<const std::vector<engine::Template>*, Theme> arrays[] = {
            {&h.factory->Fernhollow, Theme::Fernhollow},
            {&h.factory->Saltmarrow, Theme::Saltmarrow},
            {&h.factory->Cindervale, Theme::Cindervale},
            {&h.factory->WrenmoorHurdles, Theme::Wrenmoor}};
        for (const auto& [array, theme] : arrays) {
            std::vector<std::string> names, expected;
            // Names stand in for whole templates, and comparing the vectors makes the number and
            // order of templates matter too.
            for (const auto& t : *array) names.push_back(t.name);
            for (const auto& t : h.make(theme)) expected.push_back(t.name);
            EXPECT_EQ(names, expected);
        }
    }
    EXPECT_EQ(factoryObjects.size(), 6u) << "each factory on its own object";
}

}  // namespace
