/*
 * Runs small scene behaviours inside the game scene and judges them by their effect on objects. A
 * test builds bare objects, adds the behaviour, fills in its public fields, lets simulated time
 * pass and reads back active flags, transforms, textures or recorded calls. Waits are checked from
 * both sides, shortly before the moment and shortly after it, with enough margin that frame
 * rounding can't decide the result. The time scale is static state, so a test that stops it needs
 * it back at 1 before normal timing goes on.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animation.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/ItemControl.h"
#include "game/behaviours/Lifetime.h"
#include "game/behaviours/Motion.h"
#include "game/behaviours/MyButtonScript.h"
#include "game/behaviours/SceneAnimations.h"
#include "game/behaviours/SetShaderOffsets.h"
#include "game/behaviours/SpriteAnimation.h"
#include "game/progress/GameStats.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Each call makes a new texture, and its name is the only thing the tests tell frames apart by.
engine::Sprite Frame(const std::string& name) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = name;
    return {texture, {}, glm::vec4(0.0f)};
}

class SceneBehaviours : public GameSceneFixture {
protected:
    GameObject& Object(const char* name) { return engine.CreateObject(name); }
    // The texture is tested first because an image may hold none; a name check then fails as an
    // expectation instead of dereferencing null.
    std::string Shown(const engine::Image& image) const { return image.sprite.texture ? image.sprite.texture->name : ""; }

    // A picture with a label and a sprite animation of three frames, 0.1 s each, switched on.
    template <class Animation>
    Animation& Animated(bool loop) {
        GameObject& holder = Object("Holder");
        // Switched off until the fields below are set, so the animation never runs with a missing
        // image, label or sprite list. Picture and label are separate objects, so the animation
        // can hide them without switching off its own holder.
        holder.SetActive(false);
        auto& frames = holder.AddComponent<Animation>();
        frames.image = Object("Picture").AddComponent<engine::Image>();
        frames.uniText = Object("Label").AddComponent<engine::Text>();
        frames.sprites = {Frame("a"), Frame("b"), Frame("c")};
        frames.animationSpeed = 0.1f;
        frames.isLoop = loop;
        holder.SetActive(true);
        return frames;
    }
};

// At 0.1 s a sprite, "a" shows from 0 s, "b" from 0.1 s and "c" from 0.2 s. At 0.35 s a looping
// animation has wrapped round to "a", while a single pass rests on "c". Without charges neither
// kind shows anything.
TEST_F(SceneBehaviours, TheUnicornAnimationPlaysOnlyWithChargesAndANonLoopingOneStopsOnItsLastSprite) {
    const struct {
        int charges;
        bool loop;
        const char* after;  // shown 0.35 s in; empty: hidden
    } cases[] = {{0, false, ""}, {0, true, ""}, {2, false, "c"}, {2, true, "a"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.charges) + (c.loop ? " looping" : ""));
        // Stored before Animated switches the holder on, so the animation starts with this case's
        // count.
        manager().gameStats->SetUnicornPurchase(c.charges);
        auto& frames = Animated<SpriteAnimation>(c.loop);
        RunSeconds(0.35);
        const bool shown = *c.after != '\0';
        EXPECT_EQ(frames.image->gameObject().activeSelf(), shown);
        EXPECT_EQ(frames.uniText->gameObject().activeSelf(), shown);
        if (shown) {
            EXPECT_EQ(Shown(*frames.image), c.after);
        }
    }
    manager().gameStats->SetUnicornPurchase(0);
    auto& always = Animated<SpriteAnimationMoreGame>(false);
    // 0.15 s falls in the middle of the second sprite's turn, 0.1 to 0.2 s.
    RunSeconds(0.15);
    EXPECT_EQ(Shown(*always.image), "b") << "the plain animation needs no charges";
}

TEST_F(SceneBehaviours, TheOscillatorStepsAHundredthAndTurnsAtItsDistanceAndBlinksWithStartFromBeginning) {
    GameObject& mover = Object("Mover");
    mover.transform().SetLocalPosition({2.0f, 1.0f, 5.0f});
    auto& look = mover.AddComponent<engine::MeshRenderer>();
    auto& swing = mover.AddComponent<TranslationScript>();
    // With a random first direction the sign of the first step couldn't be checked.
    swing.randomDirection = false;
    swing.startFromBeginning = true;
    // One frame lets the script start, so the next one measures a plain step.
    RunFrames(1);
    const float before = swing.radius();
    // A frame as long as the fixed step, meant to give one physics step a frame; the loop below
    // counts steps the same way.
    engine.RunFrame(engine.time().fixedDeltaTime);
    EXPECT_NEAR(swing.radius() - before, -0.01f, 1e-6f) << "speed 3 / 300 a step, towards -x first";
    // The radius is an offset from where the object was placed, here x = 2, and the other two axes
    // must stay exactly as set.
    EXPECT_NEAR(mover.transform().localPosition().x, 2.0f + swing.radius(), 1e-5f);
    EXPECT_EQ(mover.transform().localPosition().y, 1.0f);
    EXPECT_EQ(mover.transform().localPosition().z, 5.0f);

    int turns = 0;
    std::vector<bool> visibleAfterTurn;
    // At 0.01 a step and turns near 1 from the middle, the first turn takes about 100 steps and
    // each later one about 200, so seven need roughly 1300. The limit of 2000 ends the loop even
    // if the swing never turns, and the list comparison then fails.
    for (int step = 0; step < 2000 && turns < 7; ++step) {
        engine.RunFrame(engine.time().fixedDeltaTime);
        // The counter changes only at a turn, so visibility is sampled once for each.
        if (swing.counter() == turns) continue;
        turns = swing.counter();
        visibleAfterTurn.push_back(look.enabled());
        // A turn is noticed after the step that passes the distance, so one step of 0.01 beyond 1
        // is allowed, plus rounding.
        EXPECT_LE(std::abs(swing.radius()), 1.011f);
    }
    // Hidden at the first turn, back on the sixth, hidden again on the seventh.
    EXPECT_EQ(visibleAfterTurn, (std::vector<bool>{false, false, false, false, false, true, false}));
}

TEST_F(SceneBehaviours, RotationAndTranslationMoveTheirObjects) {
    GameObject& spinner = Object("Spinner");
    auto& spin = spinner.AddComponent<RotationScript>();
    spin.speed = 2.0f;
    GameObject& drifter = Object("Drifter");
    auto& drift = drifter.AddComponent<SimpleTranslation>();
    drift.direction = {0.0f, 1.0f, 0.0f};
    drift.speed = 3.0f;
    RunSeconds(1.0);
    const float degrees = glm::degrees(glm::angle(spinner.transform().localRotation()));
    // Fifty steps of 2 degrees make 100; the tolerance lets one step more or less fall inside the
    // second.
    EXPECT_NEAR(degrees, 2.0f * 50.0f, 2.5f) << "two degrees a physics step";
    EXPECT_NEAR(drifter.transform().position().y, 3.0f, 0.06f);
    spin.rotate = false;
    // Taken after the flag is cleared with no frame in between, so the later comparison can be
    // exact.
    const glm::quat still = spinner.transform().localRotation();
    RunSeconds(0.2);
    EXPECT_EQ(spinner.transform().localRotation(), still);
}

TEST_F(SceneBehaviours, AButtonWithoutATargetDoesNothingAndOneWithATargetCallsItByNameAfterAFifthOfASecond) {
    // Stands in for a script reached by method name; the list keeps the order and number of calls,
    // so a doubled call would show.
    struct Target : engine::Behaviour, NamedMethods {
        std::vector<std::string> called;
        void CallMethod(std::string_view name) override { called.emplace_back(name); }
    };
    GameObject& button = Object("Button");
    auto& click = button.AddComponent<MyButtonScript>();
    click.soundOnClick = Object("Click").AddComponent<engine::AudioSource>();
    click.methodToInvoke = "Open";
    auto& target = Object("Target").AddComponent<Target>();
    RunFrames(1);

    engine.SendMouseDown(button);
    // Longer than the button's delay of 0.2 s, so a late call would be caught too.
    RunSeconds(0.5);
    EXPECT_FALSE(click.soundOnClick->isPlaying());
    EXPECT_TRUE(target.called.empty());

    click.scriptToCall = target;
    click.soundOnClick->clip = std::make_shared<engine::AudioClip>();
    engine.SendMouseDown(button);
    // The looks at 0.15 s and 0.25 s enclose the delay of 0.2 s.
    RunSeconds(0.15);
    EXPECT_TRUE(target.called.empty());
    RunSeconds(0.1);
    EXPECT_EQ(target.called, (std::vector<std::string>{"Open"}));
}

TEST_F(SceneBehaviours, AnItemShowsItsFirstTextureForAnIndexOutOfRangeAndEndsAfterItsWait) {
    GameObject& item = Object("Item");
    auto& look = item.AddComponent<engine::MeshRenderer>();
    look.material = std::make_shared<engine::Material>();
    auto& collider = item.AddComponent<engine::BoxCollider>();
    // Off at first, so that InitBullet can be seen to switch it on.
    collider.SetEnabled(false);
    auto& control = item.AddComponent<ItemControl>();
    control.mat = look;
    control.coll = collider;
    control.tex = {Frame("first").texture, Frame("second").texture, Frame("third").texture};
    control.waitTime = 0.5f;
    const struct {
        int index;
        const char* shown;
    } cases[] = {{1, "second"}, {2, "third"}, {7, "first"}, {3, "first"}, {-1, "first"}};
    // With three textures the valid indices are 0 to 2; 3 is the first one past the end, and it
    // falls back to the first texture just as 7 and -1 do.
    for (const auto& c : cases) {
        control.ChangeTexture(c.index);
        EXPECT_EQ(look.material->mainTexture->name, c.shown) << c.index;
    }
    control.ChangeTextureRandom();
    // The pick is random, so only its membership in the list can be checked.
    EXPECT_NE(std::find(control.tex.begin(), control.tex.end(), look.material->mainTexture), control.tex.end());

    // The Ref turns false once the object is destroyed. After that the plain references to the
    // item and its components must not be used.
    const Ref<GameObject> alive(item);
    control.InitBullet();
    EXPECT_TRUE(collider.enabled());
    RunSeconds(0.4);
    EXPECT_TRUE(alive);
    RunSeconds(0.2);
    EXPECT_FALSE(alive);
}

TEST_F(SceneBehaviours, TheDialogueClosesInRealTimeWhilePausedAndTimedObjectsGo) {
    GameObject& dialogue = Object("Dialogue");
    dialogue.SetActive(false);
    auto& closer = dialogue.AddComponent<AutoDisableDialogue>();
    closer.DialogueToDisable = dialogue;
    closer.timeToDisable = 1.0f;
    // Stopped before the dialogue is switched on, so its whole wait of 1 s passes while paused.
    engine::Time::SetTimeScale(0.0f);
    dialogue.SetActive(true);
    RunSeconds(0.9);
    EXPECT_TRUE(dialogue.activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(dialogue.activeSelf()) << "closed though the game is paused";
    engine::Time::SetTimeScale(1.0f);

    GameObject& timed = Object("Timed");
    timed.AddComponent<DestroyAfterTime>().destroyTime = 0.5f;
    GameObject& marker = Object("Marker");
    marker.AddComponent<DestroyOnStart>();
    const Ref<GameObject> timedAlive(timed), markerAlive(marker);
    // This frame also counts towards the timed object's 0.5 s, which the looks after a further 0.4
    // s and 0.6 s still enclose.
    RunFrames(1);
    EXPECT_FALSE(markerAlive);
    RunSeconds(0.4);
    EXPECT_TRUE(timedAlive);
    RunSeconds(0.2);
    EXPECT_FALSE(timedAlive);
}

TEST_F(SceneBehaviours, ShaderOffsetsGiveTheSharedMaterialTheTracksBend) {
    auto shared = std::make_shared<engine::Material>();
    // All three renderers hold the same material, so one behaviour on one object is enough to bend
    // them all; had it written to a copy, the shared material would lack the offset.
    for (const char* name : {"A", "B"}) Object(name).AddComponent<engine::MeshRenderer>().material = shared;
    GameObject& bent = Object("Bent");
    bent.AddComponent<engine::MeshRenderer>().material = shared;
    bent.AddComponent<SetShaderOffsets>();
    RunFrames(1);
    EXPECT_EQ(shared->GetVector("_QOffset"), manager().platformCurveAmount);
    // With a zero bend the equality above could hold without anything having been written.
    EXPECT_NE(manager().platformCurveAmount, glm::vec4(0.0f));
}

TEST_F(SceneBehaviours, ThePlayAndPauseCycleAndTheTriggeredAndClosingAnimations) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Wave";
    // Far longer than the times checked, so a stop at about 1 s comes from timeOfAnim and not from
    // the clip running out.
    clip->length = 10.0f;
    auto closing = std::make_shared<engine::AnimationClip>();
    closing->name = "PopupClose";
    closing->length = 0.5f;

    GameObject& waver = Object("Waver");
    auto& waving = waver.AddComponent<engine::Animation>();
    waving.AddClip(clip);
    waving.defaultClip = "Wave";
    waver.AddComponent<AnimationCompleted>().timeOfAnim = 1.0f;
    RunSeconds(0.9);
    EXPECT_TRUE(waving.IsPlaying("Wave"));
    RunSeconds(0.2);
    EXPECT_FALSE(waving.isPlaying()) << "rests after its time";
    // The rest starts at 1 s and lasts 4 s, so at 5.1 s the clip is playing again.
    RunSeconds(4.0);
    EXPECT_TRUE(waving.IsPlaying("Wave")) << "and plays again four seconds later";

    GameObject& plant = Object("Plant");
    auto& plantClips = plant.AddComponent<engine::Animation>();
    plantClips.AddClip(clip);
    plantClips.defaultClip = "Wave";
    plantClips.playAutomatically = false;
    GameObject& trigger = Object("Trigger");
    auto& box = trigger.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    trigger.AddComponent<AnimationPlay>().plant = plant;
    RunFrames(1);
    // Makes sure the clip is silent, so that playing later can only come from the trigger.
    plantClips.Stop();
    GameObject& stranger = Object("Stranger");
    auto& strangerBox = stranger.AddComponent<engine::BoxCollider>();
    engine.SendTriggerEnter(trigger, strangerBox);
    EXPECT_FALSE(plantClips.isPlaying()) << "only the runner sets it off";
    engine.SendTriggerEnter(trigger, *runner().gameObject().FindChild("PlayerCollider")->GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(plantClips.IsPlaying("Wave"));

    GameObject& popup = Object("Popup");
    auto& popupClips = popup.AddComponent<engine::Animation>();
    popupClips.AddClip(closing);
    auto& closer = popup.AddComponent<ReverseAnimationPlay>();
    RunFrames(1);
    // Paused on purpose: Done has to bring the time scale back to 1 itself.
    engine::Time::SetTimeScale(0.0f);
    closer.Done();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(popupClips.IsPlaying("PopupClose"));
    EXPECT_EQ(TimesPlayed("popupsSound"), 1);
    // The popup goes about 1 s after Done, not when its 0.5 s clip ends.
    RunSeconds(0.9);
    EXPECT_TRUE(popup.activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(popup.activeSelf());
}

}  // namespace
