#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class HudController;

// Switches the run's timed powers on and off: magnet, jetpack, double coins and double
// score, each with its timer, its HUD bar and (for three of them) a short banner. It also
// keeps the unicorn run's flag and bar, and ends the unicorn look when a jetpack is taken.
// Every flag is read by other parts of the run (runner, camera, contact rules, coins).
class PlayerPowerManager : public engine::Behaviour {
public:
    static engine::Ref<PlayerPowerManager> instance;

    bool isMagnetEnabled = false;
    bool isJetpackEnabled = false;
    // Once taken, double coins count for the rest of the run.
    bool isDoubleCoinsEnabled = false;
    bool isAlphabetEnable = false;  // nothing reads it
    bool isUnicornRunPower = false;
    bool isJetPackJustTurnedOff = false;
    bool isDoubleScoreEnabled = false;

    // Seconds a power lasts: the game manager's base duration plus the seconds bought in the
    // store under `extraSecondsKey` ("MagnetTime", "Flying", "DoubleCoins", "DoubleScore").
    // Read again at every pickup, so a purchase counts from the next one.
    static float PowerDuration(const std::string& extraSecondsKey);

    void EnableMagnet();
    void EnableJetPack();
    void EnableDoubleCoin();
    void EnableDoubleScore();
    void EnableAlphabaticPower();

    void DisableMagnet();
    void DisableJetPack();
    // The double-coins timer: ends the coin enlargement, not the doubled worth.
    void DisableDoubleCoin();
    void DisableDoubleScore();
    // Ends the unicorn look for a jetpack; the flag stays until the unicorn's own timer.
    void DisableUnicornRun();

    void DisableMagnetText();
    void Disable2xText();
    void DisableScoreText();
    // Puts the jetpack model away a moment after the flight ends.
    void UniCornHide();
    void resetRunAnim();

    // One step of each HUD bar, for this frame.
    void MagnetShowPowerBar();
    void FlyingShowPowerBar();
    void DoubleCoinsShowPowerBar();
    void DoubleScoreShowPowerBar();
    void DoubleTapPowerBar();

protected:
    void Awake() override { instance = this; }
    void Update() override;

private:
    using Banner = engine::Ref<engine::GameObject> HudController::*;
    using Step = void (PlayerPowerManager::*)();

    // Turns a power on: its bar full, its banner for 2 s, its end `duration` from now. A
    // pending end is dropped, so a second pickup restarts the full time.
    void StartTimedPower(int bar, Banner banner, Step hideBanner, Step end, float duration);
    static void SetBannerActive(Banner banner, bool active);
    static void ShrinkBar(void (HudController::*show)(float), float duration);
    void SetPlayer3Height(float y) const;
};
