/*
 * Turns a hit on a tutorial hurdle into a line of advice and shows it on a card. Show takes the
 * line from For, which goes by the hurdle's tag and, for SmallBarigade alone, by the recent
 * heights JumpBefore reads. HideLater then takes the card down.
 */
#include "game/tutorial/RewindReason.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr float kOnTheGround = 0.05f;  // height of the feet
// Recorded steps before the hit in which a landing means the jump came down short: the
// record takes one a physics step, about a unit of track.
constexpr std::size_t kLandedShortSteps = 20;

enum class Jump { None, TooLate, TooEarly };

Jump JumpBefore(const std::deque<PointInTime>& record) {
    if (record.size() < 2) return Jump::None;
    const float now = record[0].position.y;
    // Still in the air, the two newest heights give the direction: 0.8 after 0.6 is rising, so the
    // jump left too late; 0.6 after 0.8 counts as too early.
    if (now > kOnTheGround) return now > record[1].position.y ? Jump::TooLate : Jump::TooEarly;
    // A record of 8 steps is searched whole, since 20 past its beginning would overrun it.
    const auto recent = record.begin() + static_cast<std::ptrdiff_t>(std::min(record.size(), kLandedShortSteps));
    const bool landed = std::any_of(record.begin(), recent, [](const PointInTime& p) { return p.position.y > kOnTheGround; });
    return landed ? Jump::TooEarly : Jump::None;
}

}  // namespace

std::string RewindReason::For(const std::string& tag, const std::deque<PointInTime>& record) {
    if (tag == "SmallBarigade") {
        switch (JumpBefore(record)) {
            case Jump::TooEarly: return "Too early! Jump closer to the fence";
            case Jump::TooLate: return "Too late! Jump sooner";
            case Jump::None: break;
        }
        return "Hit the fence! Swipe up to jump it";
    }
    if (tag == "LargeBarigade" || tag == "LargeBarigadeTut") return "Hit the gate! Swipe down to roll under it";
    if (tag == "Train" || tag == "Trainx") return "Hit the train! Swipe left or right around it";
    return "Hit! Try that again";
}

void RewindReason::Show(const std::string& tag, const std::deque<PointInTime>& record) {
    if (!card || !label) return;
    label->text = For(tag, record);
    card->SetActive(true);
    // Drops the timer of an earlier hit, which would otherwise hide the new card too soon.
    StopCoroutine("HideLater");
    StartCoroutine("HideLater", HideLater());
}

engine::Coroutine RewindReason::HideLater() {
    co_await engine::WaitForSecondsRealtime(kSeconds);
    if (card) card->SetActive(false);
}
