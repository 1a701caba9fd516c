#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"

// Sits on the runner's collider and decides what touching each tagged object means: coins,
// power-ups and letters are collected; a hurdle ends the run unless the jetpack, a roll, the
// unicorn run or the blinking after a revive lets the runner by; in the tutorial a hurdle
// rewinds the runner instead.
class PlayerCollisionDetector : public engine::Behaviour {
public:
    // A train whose parent is tagged "TempPatch" was hit; the revive skips that train.
    static bool playerColliderOnWhichPatch;
    // Test switch for unattended runs (--god): hurdle contacts are ignored entirely. Not a
    // game feature; nothing in the game sets it.
    static bool hurdlesIgnored;

    // Tag of every pickup taken: "Coin", the power-ups, "alphabet".
    engine::Event<const std::string&> pickedUp;
    // Tag of every hurdle contact that had an effect (crash, rewind, unicorn save, lane bounce).
    engine::Event<const std::string&> hitHurdle;

    static engine::Ref<PlayerCollisionDetector> Instance();

    // Shows the sprite animation and the save effect around the runner for 2.5 s.
    void DoubleTapPowerSpriteAnim();
    void DeactiveDoulbeTapSpriteAnim();
    void DisableDailyChallengePopUp();
    // Reloads the day's word, so its slots show the letter just picked.
    void waitLetter();
    void BgSoundVolumeHigh();

protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // What a contact came to, for the report's events.
    enum class Outcome { Nothing, Hit, PickedUp };
    using Rule = Outcome (PlayerCollisionDetector::*)(engine::Collider& other);
    static const Rule* RuleFor(const std::string& tag);

    Outcome OnTrain(engine::Collider& other);
    Outcome OnSmallBarigade(engine::Collider& other);
    Outcome OnLargeBarigade(engine::Collider& other);
    Outcome OnLargeBarigadeTut(engine::Collider& other);
    Outcome OnTrainx(engine::Collider& other);
    Outcome OnSideCollider(engine::Collider& other);
    Outcome OnPositionPlus(engine::Collider& other);
    Outcome OnCoin(engine::Collider& other);
    Outcome OnMagnet(engine::Collider& other);
    Outcome OnDoubleCoin(engine::Collider& other);
    Outcome OnDoubleScore(engine::Collider& other);
    Outcome OnJetPack(engine::Collider& other);
    Outcome OnAlphabet(engine::Collider& other);

    // A barricade in the runner's way, once the tutorial and the blinking let it count.
    Outcome Barricade();
    void Crash();
    // Steps S1, S2, S3 of the unicorn save, S2 first when asked.
    void UnicornSave(bool recoverFirst);
    void LeapOnto(const engine::Collider& car);
    void TutorialRewind(const std::string& tag);
    void ShowSaveParticle() const;

    static engine::Ref<PlayerCollisionDetector> instance;
};

// Whether the contact rules treat the tag as a hurdle.
bool IsHurdleTag(const std::string& tag);
