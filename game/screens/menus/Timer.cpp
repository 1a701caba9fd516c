/*
 * Shows the time left until local midnight, rewritten about once a second after the object is
 * enabled; StartTimer is separate from this and starts the game.
 */
#include "game/screens/menus/Timer.h"

#include "game/gameplay/GamePlayManager.h"
#include "game/services/LocalClock.h"

engine::Ref<Timer> Timer::time;
engine::Ref<Timer> Timer::instance;

void Timer::StartTimer() { GamePlayManager::instance->StartGame(); }

void Timer::OnEnable() {
    if (!timerText) return;
    // Ends a countdown left from an earlier enable, so two loops do not write the label.
    StopCoroutine("Countdown");
    StartCoroutine("Countdown", Countdown());
}

engine::Coroutine Timer::Countdown() {
    // Real time, so a paused or slowed game clock does not hold up the countdown.
    co_await engine::WaitForSecondsRealtime(0.1);
    for (;;) {
        UpdateTimer();
        co_await engine::WaitForSecondsRealtime(1.0);
    }
}

// Read from the clock each second, so the count never drifts and reaches 0 at midnight.
void Timer::UpdateTimer() {
    const int left = LocalNow().SecondsToMidnight();
    hours = left / 3600;
    mints = left / 60 % 60;
    seconds = left % 60;
    timerText->text = TimeLeftText(left);
}

std::string Timer::TimeLeftText(int secondsLeft) {
    // Minutes and seconds are padded to two digits and hours are not: 3661 seconds give "1 : 01 :
    // 01".
    const auto part = [](int value) { return (value < 10 ? " : 0" : " : ") + std::to_string(value); };
    return std::to_string(secondsLeft / 3600) + part(secondsLeft / 60 % 60) + part(secondsLeft % 60);
}
