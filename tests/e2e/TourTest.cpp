#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/LanedashProcess.h"
#include "tests/e2e/Picture.h"

namespace {

using Tour = e2e::LanedashProcess;
using e2e::Picture;

// Share of pixels whose colour differs by more than a little between two pictures of one size.
double ChangedShare(const Picture& a, const Picture& b) {
    std::size_t changed = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const glm::ivec3 d = glm::abs(a.At(x, y) - b.At(x, y));
            if (d.r + d.g + d.b > 24) ++changed;
        }
    }
    return static_cast<double>(changed) / (static_cast<double>(a.width) * static_cast<double>(a.height));
}

// The short tour, started with no display: the script brings its own virtual displays, and
// every screen it pictures is drawn, busy and unlike every other one.
TEST_F(Tour, TheShortTourPicturesEachScreenAsItsOwnAndPrintsTheSheetLast) {
    const auto out = dir / "tour";
    ASSERT_EQ(RunToolWithoutDisplay(LANEDASH_TOUR_SCRIPT, {"--short", "--build", LANEDASH_BUILD_DIR, out.string()}), 0)
        << errors;
    const std::string sheet = (out / "contact_sheet.png").string();
    EXPECT_EQ(output.substr(output.rfind('\n', output.size() - 2) + 1), sheet + "\n") << output;

    const std::vector<std::string> screens = {"boot_consent_popup", "loading_bar",      "main_menu",
                                              "store_empty",        "game_over_saveme", "run_theme_1"};
    std::vector<Picture> pictures(screens.size());
    for (std::size_t i = 0; i < screens.size(); ++i) {
        std::string error;
        ASSERT_TRUE(pictures[i].Load(out / (screens[i] + ".png"), error)) << screens[i] << ": " << error;
        ASSERT_EQ(pictures[i].width, 540) << screens[i];
        ASSERT_EQ(pictures[i].height, 960) << screens[i];
        EXPECT_GT(pictures[i].Colours(0, pictures[i].height), 50u) << screens[i] << " is blank or one colour";
    }
    for (std::size_t i = 0; i < screens.size(); ++i) {
        for (std::size_t j = i + 1; j < screens.size(); ++j) {
            EXPECT_GT(ChangedShare(pictures[i], pictures[j]), 0.05) << screens[i] << " looks like " << screens[j];
        }
    }

    Picture contactSheet;
    std::string error;
    ASSERT_TRUE(contactSheet.Load(sheet, error)) << error;
    EXPECT_GT(contactSheet.width, 540) << "thumbnails side by side";
}

}  // namespace
