#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Shows its sprites one after another in `image`, `animationSpeed` seconds each, again and
// again while `isLoop`, else stopping on the last.
class SpriteFrames : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    std::vector<engine::Sprite> sprites;
    float animationSpeed = 0.1f;  // seconds per sprite
    bool isLoop = false;
    engine::Ref<engine::Text> uniText;

protected:
    void Play();

private:
    engine::Coroutine Animate();
};

// The unicorn-charge animation: it plays only while the player has charges, and otherwise
// hides its picture and its label.
class SpriteAnimation : public SpriteFrames {
protected:
    void OnEnable() override;
};

// The same frames with no condition.
class SpriteAnimationMoreGame : public SpriteFrames {
protected:
    void OnEnable() override { Play(); }
};
