/*
 * These tests look objects up by tag, by component type and by child path. The first two search
 * the whole world and skip what is inactive, whether by itself or through a parent, while the
 * child lookup goes by name alone. Expected results depend on creation order, so the order of the
 * set-up lines is part of each test. Some lookups go through the engine object and some through
 * the free functions, which must see the same world.
 */
#include <string>
#include <vector>

#include "tests/engine/core/EngineTest.h"

namespace {

using coretest::EngineTest;
using engine::GameObject;
using engine::Ref;

// Has no behaviour of its own; it exists so that a search by type has something to find.
class Marker : public engine::Behaviour {};

class EngineFind : public EngineTest {
protected:
    GameObject& Tagged(const std::string& name, const std::string& tag, engine::Transform* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent);
        object.SetTag(tag);
        return object;
    }

    static std::vector<std::string> Names(const std::vector<Ref<GameObject>>& found) {
        std::vector<std::string> names;
        // Each reference is dereferenced without a check, so the results must be read before a
        // frame destroys one of the objects.
        for (const auto& object : found) names.push_back(object->name());
        return names;
    }
};

TEST_F(EngineFind, TagsFindActiveObjectsInCreationOrder) {
    GameObject& first = Tagged("first", "Enemy");
    Tagged("hidden", "Enemy").SetActive(false);
    GameObject& sleepingParent = world.CreateObject("parent");
    sleepingParent.SetActive(false);
    // This object's own active flag stays set; only its parent hides it.
    Tagged("under hidden parent", "Enemy", &sleepingParent.transform());
    GameObject& second = Tagged("second", "Enemy");
    Tagged("hero", "Player");

    EXPECT_TRUE(world.FindWithTag("Enemy") == &first);
    EXPECT_EQ(Names(world.FindGameObjectsWithTag("Enemy")), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(engine::FindWithTag("Player") != nullptr);
    EXPECT_TRUE(world.FindWithTag("Nobody") == nullptr);

    first.SetActive(false);
    EXPECT_TRUE(world.FindWithTag("Enemy") == &second);
    sleepingParent.SetActive(true);
    // It now comes before "second" because it was created earlier. Waking up late does not move it
    // to the back.
    EXPECT_EQ(Names(engine::FindGameObjectsWithTag("Enemy")), (std::vector<std::string>{"under hidden parent", "second"}));

    world.Destroy(second);
    Frames(1);
    EXPECT_EQ(Names(world.FindGameObjectsWithTag("Enemy")), std::vector<std::string>{"under hidden parent"});
}

TEST_F(EngineFind, ObjectOfTypeIsTheFirstLiveActiveOne) {
    GameObject& asleep = world.CreateObject("asleep");
    asleep.AddComponent<Marker>();
    asleep.SetActive(false);
    world.CreateObject("plain");
    GameObject& first = world.CreateObject("first");
    first.AddComponent<Marker>();
    GameObject& second = world.CreateObject("second");
    second.AddComponent<Marker>();

    // The sleeping object was created first and also carries a marker, so a search that ignored
    // the active state would return it.
    EXPECT_TRUE(world.FindObjectOfType<Marker>() == first.GetComponent<Marker>());
    world.Destroy(first);
    // A pending destroy does not hide the object, which also keeps the reference to it usable on
    // this line.
    EXPECT_TRUE(engine::FindObjectOfType<Marker>() == first.GetComponent<Marker>());  // until the frame ends
    Frames(1);
    EXPECT_TRUE(engine::FindObjectOfType<Marker>() == second.GetComponent<Marker>());
    world.Destroy(second);
    Frames(1);
    EXPECT_TRUE(world.FindObjectOfType<Marker>() == nullptr);
    asleep.SetActive(true);
    EXPECT_TRUE(world.FindObjectOfType<Marker>() == asleep.GetComponent<Marker>());
}

TEST_F(EngineFind, ChildrenByNameAndPath) {
    GameObject& root = world.CreateObject("root");
    GameObject& arm = world.CreateObject("arm", &root.transform());
    GameObject& hand = world.CreateObject("hand", &arm.transform());
    GameObject& leg = world.CreateObject("leg", &root.transform());
    leg.SetActive(false);  // finding children does not care

    struct Case {
        std::string path;
        const GameObject* found;
    };
    const std::vector<Case> cases = {
        {"arm", &arm}, {"arm/hand", &hand}, {"leg", &leg}, {"hand", nullptr}, {"arm/foot", nullptr},
        {"arm/hand/finger", nullptr}, {"ar", nullptr},
    };
    // A bare "hand" fails because each part of a path names a direct child, and "ar" fails because
    // a name must match whole.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(root.FindChild(c.path) == c.found);
        const Ref<engine::Transform> t = root.transform().Find(c.path);
        // Turns an empty result into a null pointer, so both ways of searching are held to the
        // same expected object.
        EXPECT_EQ(t ? &t->gameObject() : nullptr, c.found);
    }
    EXPECT_TRUE(arm.FindChild("hand") == &hand);
}

}  // namespace
