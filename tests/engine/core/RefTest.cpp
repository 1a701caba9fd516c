/*
 * Checks that a Ref turns null by itself once its target is gone, and that using a null Ref throws
 * NullReferenceError. Destruction waits for the end of a frame, so the tests call Destroy and run
 * a frame before they expect null.
 */
#include "engine/core/Ref.h"

#include "tests/engine/core/EngineTest.h"

namespace {

using coretest::EngineTest;
using coretest::Recorder;
using engine::Component;
using engine::GameObject;
using engine::NullReferenceError;

class Ref : public EngineTest {};

TEST_F(Ref, UnsetRefIsNullAndThrowsWhenUsed) {
    const engine::Ref<GameObject> unset;
    const engine::Ref<GameObject> fromNull = nullptr;
    EXPECT_TRUE(unset == nullptr);
    EXPECT_FALSE(unset);
    EXPECT_TRUE(unset == fromNull);
    EXPECT_THROW(unset->name(), NullReferenceError);
    EXPECT_THROW((void)*fromNull, NullReferenceError);
}

TEST_F(Ref, BecomesNullOnceTheObjectIsDestroyed) {
    Recorder& recorder = Make("target");
    const engine::Ref<GameObject> object(recorder.gameObject());
    const engine::Ref<Recorder> behaviour(recorder);
    // Converting to a base type keeps the tracking, so this Ref must go null with the others.
    const engine::Ref<Component> asComponent = behaviour;
    const engine::Ref<engine::Transform> transform(recorder.transform());
    ASSERT_TRUE(object == &recorder.gameObject());
    EXPECT_TRUE(asComponent == behaviour);

    world.Destroy(recorder.gameObject());
    EXPECT_EQ(object->name(), "target");  // still there until the frame ends

    Frames(1);
    EXPECT_TRUE(object == nullptr);
    // Destroying the object takes its components along, so Refs to them empty too.
    EXPECT_TRUE(behaviour == nullptr);
    EXPECT_TRUE(asComponent == nullptr);
    EXPECT_TRUE(transform == nullptr);
    EXPECT_FALSE(object);
    EXPECT_THROW(object->SetName("x"), NullReferenceError);
    EXPECT_THROW(behaviour->Note("x"), NullReferenceError);
    EXPECT_THROW((void)asComponent->serial(), NullReferenceError);
}

TEST_F(Ref, AsCastsAndStaysChecked) {
    Recorder& recorder = Make("target");
    const engine::Ref<Component> component(recorder);
    EXPECT_TRUE(component.As<Recorder>() == &recorder);
    // A cast to the wrong type gives null instead of throwing.
    EXPECT_TRUE(component.As<engine::Transform>() == nullptr);
    const engine::Ref<Recorder> cast = component.As<Recorder>();

    world.Destroy(recorder);
    Frames(1);
    EXPECT_TRUE(cast == nullptr);
    // Casting a Ref whose target is gone gives null as well, just like the cast made beforehand.
    EXPECT_TRUE(component.As<Recorder>() == nullptr);
}

}  // namespace
