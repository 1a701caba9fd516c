/*
 * Builds the missions popup: the template's function sets up the panel behaviour on the root, then
 * a card, a clipped-by-row scrolling view and one row per mission. AddRow turns a table entry into
 * a row and returns its Mission, which joins the panel's list while the row's object joins the
 * scroll list's, so one index means the same mission in the table, the panel and the list. Presses
 * reach the behaviours later, through the Refs that the button handlers hold.
 */
#include "content/screens/MissionsScreen.h"

#include <string>
#include <vector>

#include "content/data/DataTables.h"
#include "content/screens/Panels.h"
#include "content/screens/ScrollList.h"
#include "content/screens/Widgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/menus/Mission.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

constexpr glm::vec2 kCardSize{1020.0f, 1720.0f};  // fits above the banner
constexpr float kRowHeight = 210.0f;
constexpr float kProgressHeight = 62.0f;  // the count under the goal
constexpr float kRowStep = kRowHeight + 14.0f;
constexpr float kViewTop = 200.0f;  // below the card's title
constexpr float kViewBottom = 200.0f;  // above the close button

constexpr glm::vec4 kRowTint = Rgb(0x23306B, 0.08f);
constexpr glm::vec4 kShade = Rgb(0xFFF8EC, 0.6f);
constexpr glm::vec4 kTickGreen = Rgb(0x4CC35A);

Mission& AddRow(GameObject& list, int index, const MissionText& text) {
    // Offsets run upwards, so rows lower down get larger negative ones: row 2 starts 448 below the
    // list's top and ends at 658.
    const float top = static_cast<float>(index) * kRowStep;
    // Both anchors sit on the list's top edge, which keeps the row 210 tall whatever the list's
    // height, while its width follows the list.
    GameObject& row = Stretched(list, "MissionRow" + std::to_string(index), {0.0f, 1.0f}, {1.0f, 1.0f},
                                {0.0f, -top - kRowHeight}, {0.0f, -top});
    Round(row, kRowTint);
    row.GetComponent<engine::Image>()->raycastTarget = false;
    auto& mission = row.AddComponent<Mission>();
    mission.id = index;
    mission.coinsOnCompletion = text.coinsOnCompletion;

    // Goal and progress both stop 420 short of the right edge, leaving that strip to the coin, the
    // amount and the button. The goal starts 62 up, where the progress line ends.
    engine::Text& goal = Write(Stretched(row, "Goal", {0.0f, 0.0f}, {1.0f, 1.0f}, {30.0f, kProgressHeight}, {-420.0f, 0.0f}),
                               text.goal, 40, kScreenBlue);
    goal.alignment = engine::TextAnchor::MiddleLeft;
    // A mission still to come gets a goal and a shade only. Its coinsBtn, tick and progress are
    // never assigned here, so code walking the rows must allow for that.
    if (!text.comingLater) {
        CoinIcon(row, {{1.0f, 0.5f}, glm::vec2(56.0f), {-380.0f, 0.0f}});
        engine::Text& reward = Write(Placed(row, "Reward", {{1.0f, 0.5f}, {140.0f, 100.0f}, {-270.0f, 0.0f}}),
                                     std::to_string(text.coinsOnCompletion), 44, kGoldRim);
        reward.alignment = engine::TextAnchor::MiddleLeft;
        // The handler runs long after this function has returned, so it copies a Ref and the index
        // instead of capturing the local reference.
        const Ref<Mission> self = mission;
        mission.coinsBtn = AddButton(row, "CollectMission" + std::to_string(index), "Collect", kRunAgainLook,
                                     {{1.0f, 0.5f}, {200.0f, 146.0f}, {-115.0f, 0.0f}}, 42,
                                     [self, index] { self->MissionClick(index); });
        // Shares the Collect button's anchor and offset, so the two are meant to take turns; the
        // tick starts switched off.
        GameObject& tick = Disc(row, "Tick", {{1.0f, 0.5f}, glm::vec2(110.0f), {-115.0f, 0.0f}}, kTickGreen);
        Write(Stretched(tick, "Mark", {0.0f, 0.0f}, {1.0f, 1.0f}), "\u2713", 64, kWhite);
        tick.SetActive(false);
        mission.tick = tick;
    }
    // Over the row while its goal is open; presses pass through to nothing.
    GameObject& shade = Stretched(row, "LockedShade", {0.0f, 0.0f}, {1.0f, 1.0f});
    Round(shade, kShade);
    // The shade covers the Collect button too, and as a raycast target it would take that button's
    // presses.
    shade.GetComponent<engine::Image>()->raycastTarget = false;
    mission.lockedShade = shade;
    if (!text.comingLater) {
        // Above the shade: how far the player is matters most while the goal is open.
        engine::Text& progress = Write(Stretched(row, "Progress", {0.0f, 0.0f}, {1.0f, 0.0f}, {30.0f, 8.0f},
                                                 {-420.0f, kProgressHeight}),
                                       "", 40, Rgb(0x23306B, 0.75f));
        progress.alignment = engine::TextAnchor::MiddleLeft;
        mission.progress = progress;
    }
    return mission;
}

}  // namespace

engine::Template MissionsScreen() {
    return {std::string(ToString(ScreenState::MissionsPanel)), [](GameObject& root) {
                root.SetLayer(kInterfaceLayer);
                auto& panel = root.AddComponent<MissionsPanel>();
                panel.state = ScreenState::MissionsPanel;
                // Over the main menu, so a collected reward shows on its balance at once.
                panel.isPopup = true;
                GameObject& card = PopupCard(root, "Missions", kCardSize);
                GameObject& view = Stretched(card, "MissionList", {0.0f, 0.0f}, {1.0f, 1.0f}, {30.0f, kViewBottom},
                                             {-30.0f, -kViewTop});
                Fill(view, glm::vec4(0.0f));  // takes the drags that miss a button
                auto& scroll = view.AddComponent<ScrollList>();
                GameObject& rows = Stretched(view, "Rows", {0.0f, 0.0f}, {1.0f, 1.0f});
                scroll.content = rows.GetComponent<engine::RectTransform>();
                // Must agree with the insets given to the view above: 1720 - 200 - 200 = 1320. At
                // the top of the list five rows fit whole (4 * 224 + 210 = 1106); a sixth would
                // need 1330, so it stays off until the list is scrolled.
                scroll.viewHeight = kCardSize.y - kViewTop - kViewBottom;
                scroll.rowHeight = kRowHeight;
                scroll.rowStep = kRowStep;
                // The panel's count decides how many rows there are, not the table's length; at()
                // checks the index, so a table that is too short fails here instead of being read
                // past its end.
                for (int i = 0; i < MissionsPanel::totalMission; ++i) {
                    Mission& row = AddRow(rows, i, Tables().missions.at(static_cast<std::size_t>(i)));
                    panel.mission.emplace_back(row);
                    scroll.rows.emplace_back(row.gameObject());
                }
                // A child of the card and not of the rows, so it stays in place while they move.
                GameObject& more = Placed(card, "MoreBelow", {{0.5f, 0.0f}, {600.0f, 56.0f}, {0.0f, kViewBottom + 25.0f}});
                Write(more, "\u25BC more \u25BC", 40, Rgb(0x23306B, 0.6f));
                scroll.moreBelow = more;
                const Ref<MissionsPanel> menu = panel;
                AddButton(card, "MissionsCloseButton", "\u2715 Close", kCloseLook,
                          {{0.5f, 0.0f}, {480.0f, 140.0f}, {0.0f, 95.0f}}, 52, [menu] { menu->HomeBtnCallBack(); });
            }};
}

}  // namespace content
