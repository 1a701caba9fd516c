#pragma once

// One frame of vertical motion under constant gravity.
struct VerticalStep {
    float rise = 0.0f;   // units moved up over the frame, negative for down
    float speed = 0.0f;  // upward speed at its end
};

// Exact for any frame time, so a jump flies the same arc at 20 frames a second as at 240.
// A fall stops speeding up at `maxFall`; a faster one is slowed to it at once. `gravity`
// must be above 0.
VerticalStep StepUnderGravity(float speed, float gravity, float maxFall, float dt);
