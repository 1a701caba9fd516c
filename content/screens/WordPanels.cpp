/*
 * Builds the panels for the day's word and hands their widgets to the objects that drive them.
 * AddRunWordPanel must come first, because it puts the DailyChallengeManager on the HUD that
 * AddPauseWordPanels looks up there. The manager receives the letter images of both panels, while
 * the HudController receives the two pause trays.
 */
#include "content/screens/WordPanels.h"

#include "content/data/WordList.h"
#include "content/pickups/Letters.h"
#include "content/screens/Widgets.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/challenge/DailyChallengeManager.h"
#include "game/screens/menus/Timer.h"
#include "game/screens/run/HudController.h"

namespace content {
namespace {

using engine::GameObject;

constexpr float kEdge = 40.0f;
constexpr glm::vec4 kTray = Rgb(0x23306B, 0.78f);

GameObject& Tray(GameObject& parent, const char* name, const Box& box) {
    GameObject& tray = Placed(parent, name, box);
    Round(tray, kTray);
    tray.GetComponent<engine::Image>()->raycastTarget = false;
    return tray;
}

}  // namespace

std::vector<engine::Ref<engine::Image>> LetterSlots(GameObject& row, float side) {
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    // The gap scales with the slot, so 90-unit slots stand 10.8 apart.
    layout.spacing = side * 0.12f;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    std::vector<engine::Ref<engine::Image>> slots;
    for (std::size_t i = 0; i < kLongestWord; ++i) {
        GameObject& slot = Placed(row, "Letter" + std::to_string(i), {{0.5f, 0.5f}, glm::vec2(side)});
        auto& image = slot.AddComponent<engine::Image>();
        image.raycastTarget = false;
        slot.SetActive(false);
        // Kept in creation order, so index i is the slot named "Letter" plus i.
        slots.emplace_back(image);
    }
    return slots;
}

DailyChallengeManager& AddDailyChallenge(GameObject& holder) {
    auto& manager = holder.AddComponent<DailyChallengeManager>();
    manager._AllWords = DailyWordList();
    return manager;
}

void AddCountdown(GameObject& parent, const glm::vec4& colour) {
    GameObject& label = Stretched(parent, "Countdown", {0.0f, 0.0f}, {1.0f, 0.5f});
    auto& timer = label.AddComponent<Timer>();
    timer.timerText = Write(label, "", 64, colour);
}

void AddRunWordPanel(GameObject& hudRoot) {
    DailyChallengeManager& daily = AddDailyChallenge(hudRoot);
    constexpr glm::vec2 size{560.0f, 100.0f};
    // Measured from the HUD's top left corner to the panel's centre: x is 40 + 280 = 320 and y is
    // -330 + 50 = -280.
    const glm::vec2 at{kEdge + size.x * 0.5f, -kRunWordPanelBottom + size.y * 0.5f};
    GameObject& word = Tray(hudRoot, "WordPanel", {{0.0f, 1.0f}, size, at});
    daily.DailyChallengeText_Image = LetterSlots(Stretched(word, "Letters", {0.0f, 0.0f}, {1.0f, 1.0f}), 68.0f);
    // The manager sits on the HUD root rather than on this panel, so hiding the panel leaves the
    // manager's object active.
    word.SetActive(false);
    daily.dailyChallengePanel = word;
}

void AddPauseWordPanels(GameObject& hudRoot, GameObject& card, const Box& box, HudController& hud) {
    // Dereferenced without a check, so the manager must already be on this same HUD root.
    DailyChallengeManager& daily = *hudRoot.GetComponent<DailyChallengeManager>();
    GameObject& pauseWord = Tray(card, "PauseWord", box);
    Write(Stretched(pauseWord, "Title", {0.0f, 0.62f}, {1.0f, 1.0f}), "Today's word", 44, kWhite);
    // The letters take the lower 62% of the tray, lifted 12 units off its bottom edge, and the
    // title takes the rest.
    daily.pauseImagesChanges = LetterSlots(Stretched(pauseWord, "Letters", {0.0f, 0.0f}, {1.0f, 0.62f}, {0, 12}, {0, 0}), 90.0f);
    hud.wordPannel = pauseWord;

    GameObject& pauseTimer = Tray(card, "PauseTimer", box);
    Write(Stretched(pauseTimer, "Title", {0.0f, 0.5f}, {1.0f, 1.0f}), "Word done! Next word in", 44, kWhite);
    AddCountdown(pauseTimer, kWhite);
    // Both trays occupy the same box, so the countdown starts hidden to keep it from covering the
    // word.
    pauseTimer.SetActive(false);
    hud.pauseTimer = pauseTimer;
}

}  // namespace content
