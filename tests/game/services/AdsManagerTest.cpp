/*
 * Runs the ads manager with adapters that only write down the calls they receive, so its choices
 * can be read as one ordered list. A test describes the adapters as entries, builds a manager from
 * them and then calls the manager's static functions as the game would. The manager's lists are
 * static and outlast a single object, which matters when a test builds more than one. Ordering,
 * readiness, banner failure and a duplicate manager are covered.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/services/AdsManager.h"
#include "tests/game/support/GameFixture.h"

namespace {

// An adapter that writes "<label>.<Call>" for every call the manager makes.
class RecordingAdNetwork : public BaseAdNetwork {
public:
    std::string label;
    eAdsNetwork network = eAdsNetwork::IRONSOURCE;
    // Must be set before the manager makes its first call, as it is used without a check. All
    // adapters share one list, which preserves the order of calls between them.
    std::vector<std::string>* calls = nullptr;

    void InitNetwork() override { calls->push_back(label + ".Init"); }
    void ShowAd() override { calls->push_back(label + ".Show"); }
    void HideAd() override { calls->push_back(label + ".Hide"); }
    eAdsNetwork GetAdNetworkInfo() const override { return network; }
};

// Describes one adapter for Build. Leaving out the network makes it IRONSOURCE.
struct Entry {
    const char* label;
    eGameStates state;
    eAdsType type;
    int priority;
    eAdsNetwork network = eAdsNetwork::IRONSOURCE;
};

class AdsManagerTest : public EngineFixture {
protected:
    // A manager with these banner and full-screen adapters, started.
    void Build(const std::vector<Entry>& banners, const std::vector<Entry>& fullScreen) {
        engine::GameObject& object = engine.CreateObject("AdsManager");
        auto& manager = object.AddComponent<AdsManager>();
        // One test looks for a message of the manager in the log, so its logging has to be on.
        manager.showDebugLogs = true;
        // Creates the adapter as a child of the manager's object and fills in its settings before
        // any frame runs.
        const auto add = [&](const Entry& entry) {
            auto& ad = engine.CreateObject(entry.label, &object.transform()).AddComponent<RecordingAdNetwork>();
            ad.label = entry.label;
            ad.network = entry.network;
            ad.calls = &calls;
            ad.configuration.showThisAdAt = entry.state;
            ad.configuration.adType = entry.type;
            ad.configuration.adPriority = entry.priority;
            return engine::Ref<BaseAdNetwork>(ad);
        };
        // The lists keep the order of the entries, which is the scene order that decides between
        // equal priorities.
        for (const Entry& entry : banners) manager.androidBannerAds.push_back(add(entry));
        for (const Entry& entry : fullScreen) manager.androidInterstitialAds.push_back(add(entry));
        // The manager starts in this frame, with its lists already filled. Initialisation calls
        // are recorded here, so a test that does not want them clears the list afterwards.
        RunFrames(1);
    }

    // The cast is valid because every adapter these tests create is a RecordingAdNetwork.
    static std::vector<std::string> Labels(const AdsManager::AdList& list) {
        std::vector<std::string> labels;
        for (const auto& ad : list) labels.push_back(static_cast<const RecordingAdNetwork&>(*ad).label);
        return labels;
    }

    std::vector<std::string> calls;
};

TEST_F(AdsManagerTest, FullScreenAdaptersAreOrderedByPriorityWithTiesInSceneOrderAndInitialisedSo) {
    struct Case {
        std::vector<int> priorities;
        std::vector<std::string> order;
    };
    // The lowest number goes first. For priorities 5, -1, 0, 5 the order is b, c, a, d: a and d
    // tie at 5 and keep their scene order.
    const std::vector<Case> cases{{{2, 1, 2}, {"b", "a", "c"}},
                                  {{3, 3, 3}, {"a", "b", "c"}},
                                  {{5, -1, 0, 5}, {"b", "c", "a", "d"}},
                                  {{4, 3, 2, 1}, {"d", "c", "b", "a"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.priorities));
        // Without the reset, the manager of the previous case would still be the live one and the
        // new one would remove itself as a copy.
        ResetGameStatics();
        calls.clear();
        std::vector<Entry> entries;
        const char* names[] = {"a", "b", "c", "d"};
        for (std::size_t i = 0; i < c.priorities.size(); ++i) {
            entries.push_back({names[i], eGameStates::MAINMENU, eAdsType::INTERSTITIAL, c.priorities[i]});
        }
        Build({}, entries);
        EXPECT_EQ(Labels(AdsManager::interstitialAds), c.order);
        std::vector<std::string> inits;
        for (const std::string& label : c.order) inits.push_back(label + ".Init");
        // The whole record is compared, so an extra call or a second initialisation fails as well.
        EXPECT_EQ(calls, inits);
    }
}

TEST_F(AdsManagerTest, TwoReadyEntriesOfAStateAreShownInTurnThenARequestFindsNothingReady) {
    Build({}, {{"first", eGameStates::MAINMENU, eAdsType::INTERSTITIAL, 0, eAdsNetwork::ADMOB},
               {"over", eGameStates::GAMEOVER, eAdsType::INTERSTITIAL, 0},
               {"second", eGameStates::MAINMENU, eAdsType::INTERSTITIAL, 1}});
    calls.clear();
    // The entry with the later priority is reported ready first, yet "first" is still shown first:
    // priority decides, not the order of these reports.
    AdsManager::SetInterstitialAdReady(eGameStates::MAINMENU, eAdsNetwork::IRONSOURCE);
    AdsManager::SetInterstitialAdReady(eGameStates::MAINMENU, eAdsNetwork::ADMOB);
    AdsManager::SetInterstitialAdReady(eGameStates::GAMEOVER, eAdsNetwork::IRONSOURCE);
    // The first request shows "first" and the second shows "second". The third finds neither
    // ready, because showing an ad uses up its readiness, and it only logs.
    for (int request = 0; request < 3; ++request) AdsManager::ShowGameStateAd(eGameStates::MAINMENU);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.Show", "second.Show"}));
    EXPECT_EQ(AdsManager::gameState(), eGameStates::MAINMENU);
    EXPECT_TRUE(log.contains("AdsManagerX >> ShowInterstitialAd Ad not ready for State = MAINMENU"));
    // The other state's entry was left ready.
    AdsManager::ShowGameStateAd(eGameStates::GAMEOVER);
    EXPECT_EQ(calls.back(), "over.Show");
}

TEST_F(AdsManagerTest, AFailedBannerHandsOverToTheNextAdapterAndTheLastFailureKeepsIt) {
    Build({{"second", eGameStates::MAINMENU, eAdsType::BANNER, 1},
           {"first", eGameStates::MAINMENU, eAdsType::BANNER, 0, eAdsNetwork::ADMOB}},
          {});
    // The scene order is reversed, but priority 0 wins. Only the active banner is initialised; the
    // next one waits until it is needed.
    EXPECT_EQ(calls, std::vector<std::string>{"first.Init"});
    EXPECT_EQ(AdsManager::activeBannerAd(), eAdsNetwork::ADMOB);
    calls.clear();
    AdsManager::ShowBannerAd();
    // The failure initialises the next adapter but does not show it. That takes another
    // ShowBannerAd, which hides before it shows.
    AdsManager::SetBannerAdFailed(eGameStates::MAINMENU, eAdsNetwork::ADMOB);
    AdsManager::ShowBannerAd();
    // There is no adapter after this one, so the failure adds no call and the active network stays
    // the same.
    AdsManager::SetBannerAdFailed(eGameStates::MAINMENU, eAdsNetwork::IRONSOURCE);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.Hide", "first.Show", "second.Init", "second.Hide", "second.Show"}));
    EXPECT_EQ(AdsManager::activeBannerAd(), eAdsNetwork::IRONSOURCE);
}

TEST_F(AdsManagerTest, ACopyInALaterSceneRemovesItselfAndLeavesTheLiveListsAlone) {
    Build({{"banner", eGameStates::MAINMENU, eAdsType::BANNER, 0}}, {{"video", eGameStates::INCENTIVE, eAdsType::VIDEO, 0}});
    const engine::Ref<AdsManager> live = AdsManager::Instance();
    // Cleared after the first manager has started, so an empty record later proves that the copy
    // initialised nothing.
    calls.clear();
    Build({{"copyBanner", eGameStates::MAINMENU, eAdsType::BANNER, 0}}, {{"copyVideo", eGameStates::INCENTIVE, eAdsType::VIDEO, 0}});
    // Build has run one frame already; this second one lets the removal finish before the managers
    // are counted.
    RunFrames(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(AdsManager::Instance(), live);
    EXPECT_EQ(engine.FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_EQ(Labels(AdsManager::interstitialAds), std::vector<std::string>{"video"});
}

}  // namespace
