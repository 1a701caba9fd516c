#pragma once

// The runner's numbers, read from content/data/runner.json and handed by the scene's
// builder to the runner, its controls and the autopilot, so all of them move together.
struct RunnerTuning {
    float laneSpacing = 0.0f;         // between the middles of neighbouring lanes
    float startSpeed = 0.0f;          // forward, units per second
    float topSpeed = 0.0f;            // the forward speed stops growing here
    float speedGainPerSecond = 0.0f;  // added once a second below the top speed
    float laneChangeSpeed = 0.0f;     // across, units per second
    float jumpSpeed = 0.0f;           // upward at take-off
    float highJumpSpeed = 0.0f;       // upward at take-off for the high jumper
    int highJumper = 0;               // index of the character that jumps higher
    float gravity = 0.0f;             // units per second squared
    float airRollGravity = 0.0f;      // after a roll in the air, which drops the runner at once
    float airRollDropSpeed = 0.0f;    // downward speed a roll adds
    float maxFallSpeed = 0.0f;
    float rollSeconds = 0.0f;
    float laneChangeRunClipDelay = 0.0f;  // seconds before the run clip follows a lane change
    float jetpackHeight = 0.0f;
    float jetpackSpeedBoost = 0.0f;   // forward speed times this while the jetpack flies
    float controllerRadius = 0.0f;
    float controllerHeight = 0.0f;
    float swipeThresholdPt = 0.0f;    // interface points a press must travel to be a swipe
    float jumpBufferSeconds = 0.0f;   // a jump or roll asked this long before landing waits for it
};
