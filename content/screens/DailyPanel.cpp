/*
 * Builds the daily challenge screen from three blocks on one root: the word, the row of reward
 * days and the reward card. Two components drive it: DailyChallengeManager receives the letter
 * slots and the word and timer panels, while DailyMissionPanelScript receives the ticks, the
 * reward widgets and the button presses. Parts that stand in for each other, such as word and
 * timer or button and lock, are built on the same box, so switching between them is a matter of
 * activating and hiding.
 */
#include "content/screens/DailyPanel.h"

#include <string>

#include "content/screens/Widgets.h"
#include "content/screens/WordPanels.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/challenge/DailyChallengeManager.h"
#include "game/challenge/DailyMissionPanelScript.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

constexpr float kMargin = 60.0f;
constexpr glm::vec4 kInk = Rgb(0x23306B);
constexpr glm::vec4 kGold = Rgb(0xFFC83D);
constexpr glm::vec4 kUnicornPink = Rgb(0xFF7AC8);
constexpr glm::vec4 kTickGreen = Rgb(0x34B35A);
constexpr glm::vec4 kDayCard = Rgb(0xFFFFFF, 0.16f);
constexpr glm::vec4 kLockGrey = Rgb(0x5B6275);  // opaque: the Collect label under it must not show through

// Presses go through a card, since its image is no raycast target. The Image is used without a
// check, so Round has to come before that line.
GameObject& Card(GameObject& parent, const char* name, const Box& box, const glm::vec4& colour) {
    GameObject& card = Placed(parent, name, box);
    Round(card, colour);
    card.GetComponent<engine::Image>()->raycastTarget = false;
    return card;
}

// A round reward badge: a gold coin or a pink unicorn.
GameObject& Badge(GameObject& parent, const char* name, const Box& box, bool unicorn) {
    GameObject& badge = Card(parent, name, box, unicorn ? kUnicornPink : kGold);
    // The glyph is 0.6 of the badge's height, cut to a whole number: 70 gives 42 in the row of
    // days and 120 gives 72 on the reward card.
    Write(Stretched(badge, "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}), unicorn ? "\u265E" : "\u25CF",
          static_cast<int>(box.size.y * 0.6f), unicorn ? kWhite : Rgb(0xD18E00));
    return badge;
}

void BuildWord(GameObject& root, DailyChallengeManager& daily) {
    GameObject& word = Card(root, "WordPanel", {{0.5f, 1.0f}, {960.0f, 330.0f}, {0.0f, -560.0f}}, kDayCard);
    Write(Stretched(word, "Hint", {0.0f, 0.62f}, {1.0f, 1.0f}), "Find these letters on the track", 46, kWhite);
    // The letters get the lower 0.62 of the panel, about 205 of its 330, less 20 kept free at the
    // bottom; the hint gets the rest.
    daily.DailyChallengeText_Image = LetterSlots(Stretched(word, "Letters", {0.0f, 0.0f}, {1.0f, 0.62f}, {0, 20}, {0, 0}), 118.0f);
    daily.dailyChallengePanel = word;

    // The same box as the word panel, so the two should not show together. The word shows first,
    // and the manager holds both.
    GameObject& timer = Card(root, "TimerPanel", {{0.5f, 1.0f}, {960.0f, 330.0f}, {0.0f, -560.0f}}, kDayCard);
    Write(Stretched(timer, "Title", {0.0f, 0.5f}, {1.0f, 1.0f}), "Word complete! Next word in", 50, kWhite);
    AddCountdown(timer, kGold);
    timer.SetActive(false);
    daily.timerPanel = timer;
}

// Day n of the cycle pays the reward of streak value n; its tick shows once it is done.
void BuildCycle(GameObject& root, DailyMissionPanelScript& panel) {
    GameObject& row = Stretched(root, "Cycle", {0.0f, 1.0f}, {1.0f, 1.0f}, {kMargin, -1020.0f}, {-kMargin, -780.0f});
    // The layout group sets the cards side by side, so the box given to a card below counts for
    // its size and not for its position.
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 12.0f;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    for (int day = 1; day <= kLastStreak; ++day) {
        DailyReward reward;
        DailyRewardOf(day, reward);
        GameObject& card = Card(row, ("Day" + std::to_string(day)).c_str(), {{0.5f, 0.5f}, {128.0f, 230.0f}}, kDayCard);
        Write(Stretched(card, "Day", {0.0f, 0.72f}, {1.0f, 1.0f}), std::to_string(day), 44, kWhite);
        Badge(card, "Badge", {{0.5f, 0.5f}, glm::vec2(70.0f), {0.0f, 10.0f}}, reward.unicorns);
        Write(Stretched(card, "Amount", {0.0f, 0.0f}, {1.0f, 0.3f}), std::to_string(reward.amount), 40, kWhite);
        // Centred 16 in from the top right corner and 60 wide, the tick sticks out 14 past both
        // edges.
        GameObject& tick = Card(card, "Tick", {{1.0f, 1.0f}, glm::vec2(60.0f), {-16.0f, -16.0f}}, kTickGreen);
        Write(Stretched(tick, "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}), "\u2714", 40, kWhite);
        tick.SetActive(false);
        // Added in day order, so the tick of day n is at index n - 1.
        panel.doneTick.emplace_back(tick);
    }
}

void BuildReward(GameObject& root, DailyMissionPanelScript& panel) {
    // Low enough to leave the row of days above it whole when the banner takes the bottom.
    GameObject& reward = Card(root, "Reward", {{0.5f, 0.0f}, {960.0f, 520.0f}, {0.0f, 480.0f}}, Rgb(0xFFF8EC));
    Write(Stretched(reward, "Title", {0.0f, 1.0f}, {1.0f, 1.0f}, {0, -110}, {0, -20}), "Today's reward", 52, kInk);
    // The coin and the unicorn share this box and both start hidden, as the kind of reward is not
    // known yet. The box ends 60 left of the centre and the amount starts 40 left of it, so the
    // number sits right beside the badge.
    const Box badge{{0.5f, 1.0f}, glm::vec2(120.0f), {-120.0f, -190.0f}};
    panel.coinImage = Badge(reward, "Coin", badge, false);
    panel.unicornImage = Badge(reward, "Unicorn", badge, true);
    panel.coinImage->SetActive(false);
    panel.unicornImage->SetActive(false);
    engine::Text& amount = Write(Placed(reward, "Amount", {{0.5f, 1.0f}, {300.0f, 120.0f}, {110.0f, -190.0f}}), "", 72, kInk);
    amount.alignment = engine::TextAnchor::MiddleLeft;
    panel.rewardText = amount;

    const Ref<DailyMissionPanelScript> menu(panel);
    const Box button{{0.5f, 0.0f}, {640.0f, 170.0f}, {0.0f, 130.0f}};
    panel.rewardBtn = AddButton(reward, "RewardButton", "\u2714 Collect", kRunAgainLook, button, 60, [menu] { menu->rewardBtnClick(); });
    // Over the button, so a press on a locked day lands here and does nothing.
    GameObject& lock = Placed(reward, "LockButton", button);
    Round(lock, kLockGrey);
    Write(Stretched(lock, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}), "Find every letter first", 48, kWhite);
    lock.SetActive(false);
    panel.lockbtn = lock;
}

}  // namespace

engine::Template DailyChallengePanel() {
    return {"DailyChallengePannel", [](GameObject& root) {
                root.SetLayer(kInterfaceLayer);
                Fill(root, kScreenBlue);
                // The manager first, so a new day is set up before the panel reads the reward state.
                DailyChallengeManager& daily = AddDailyChallenge(root);
                auto& panel = root.AddComponent<DailyMissionPanelScript>();
                panel.state = ScreenState::DailyChallengePannel;
                Write(Stretched(root, "Title", {0.0f, 1.0f}, {1.0f, 1.0f}, {kMargin, -370.0f}, {-kMargin, -240.0f}),
                      "Daily Challenge", 84, kWhite);
                BuildWord(root, daily);
                BuildCycle(root, panel);
                BuildReward(root, panel);
                const Ref<DailyMissionPanelScript> menu(panel);
                // Positions are centres, so half the size is added to the margin: the left edge
                // lands at 60 and the top edge 60 below the screen's top.
                AddButton(root, "BackButton", "\u2190 Back", kBackLook,
                          {{0.0f, 1.0f}, {300.0f, 140.0f}, {kMargin + 150.0f, -kMargin - 70.0f}}, 52,
                          [menu] { menu->CloseDailyChallengeBtn(); });
            }};
}

}  // namespace content
