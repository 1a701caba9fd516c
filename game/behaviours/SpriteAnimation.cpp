/*
 * Steps an image through its sprites in a coroutine, which the unicorn variant starts only when
 * the player holds at least one charge at the moment it is enabled.
 */
#include "game/behaviours/SpriteAnimation.h"

#include "game/flow/GameManager.h"
#include "game/progress/GameStats.h"

void SpriteFrames::Play() { StartCoroutine("Animate", Animate()); }

engine::Coroutine SpriteFrames::Animate() {
    // An empty list ends after one pass even with isLoop, because a pass without sprites never
    // waits and would spin forever.
    do {
        for (const engine::Sprite& sprite : sprites) {
            if (image) image->sprite = sprite;
            co_await engine::WaitForSeconds(animationSpeed);
        }
    } while (isLoop && !sprites.empty());
}

void SpriteAnimation::OnEnable() {
    if (GameManager::Instance()->gameStats->UnicornPurchase() > 0) {
        Play();
        return;
    }
    if (image) image->gameObject().SetActive(false);
    if (uniText) uniText->gameObject().SetActive(false);
}
