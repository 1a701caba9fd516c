/*
 * Checks that the notice for failed saves appears once per run of failures. The test flips one
 * flag to make the store's writes fail or work, then runs frames and looks at the notice's line.
 */
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "content/screens/SaveProblemNotice.h"
#include "game/services/SaveProblemNotice.h"
#include "tests/game/support/GameFixture.h"

namespace {

// Stands for a full disk that can be freed.
class RefusingBackend final : public engine::PreferencesBackend {
public:
    explicit RefusingBackend(const bool& refuse) : refuse_(refuse) {}
    std::map<std::string, engine::PreferenceValue> LoadAll() override { return {}; }
    bool Write(const engine::PreferenceWrites&) override { return !refuse_; }

private:
    // A reference, so the test can change the outcome after the store has taken the backend.
    const bool& refuse_;
};

class SaveProblemNoticeTest : public EngineFixture {
protected:
    SaveProblemNoticeTest() { engine.Provide(store); }

    bool LineShown() {
        const auto notices = engine.FindObjectsOfType<SaveProblemNotice>();
        EXPECT_EQ(notices.size(), 1u);
        return !notices.empty() && notices.front()->line->activeInHierarchy();
    }

    // Declared before the store so that it outlives the backend that refers to it.
    bool refuse = false;
    engine::PreferencesStore store{std::make_unique<RefusingBackend>(refuse)};
};

TEST_F(SaveProblemNoticeTest, TellsOnceWhileSavesFailAndAgainAfterTheyWorked) {
    content::BuildSaveProblemNotice(engine);
    content::BuildSaveProblemNotice(engine);  // as each scene does: one stays
    RunFrames(2);
    EXPECT_FALSE(LineShown());

    refuse = true;
    store.SetInt("coins", 10);
    RunFrames(1);
    EXPECT_TRUE(LineShown());
    RunSeconds(7.0);
    EXPECT_FALSE(LineShown()) << "the line stays up";
    store.SetInt("coins", 20);
    RunFrames(1);
    EXPECT_FALSE(LineShown()) << "told twice in one run of failures";

    refuse = false;
    // Passes a time one retry interval ahead, so the unsaved 20 is written now without waiting.
    // That success ends the run of failures.
    store.RetryUnsaved(std::chrono::steady_clock::now() + engine::PreferencesStore::kRetryInterval);
    RunFrames(1);
    refuse = true;
    store.SetInt("coins", 30);
    RunFrames(1);
    EXPECT_TRUE(LineShown()) << "a new failure after saves worked again is not told";
}

}  // namespace
