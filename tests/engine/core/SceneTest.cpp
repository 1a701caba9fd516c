/*
 * Checks how one scene replaces another and what survives the change. LoadScene and LoadSceneAsync
 * only make a request, which is carried out at the end of the frame, while LoadSceneNow acts
 * within the call. Every test starts in "menu", where the tree of music and track is marked to be
 * kept and title is not, so a load should remove title alone.
 */
#include <string>

#include "tests/engine/core/EngineTest.h"

namespace {

using coretest::EngineTest;
using coretest::Events;
using coretest::Recorder;
using engine::GameObject;
using engine::Ref;

class EngineScenes : public EngineTest {
protected:
    void SetUp() override {
        world.RegisterScene("menu", [this](engine::Engine& e) {
            e.CreateObject("title").AddComponent<Recorder>(events);
            GameObject& music = e.CreateObject("music");
            music.AddComponent<Recorder>(events);
            GameObject& track = e.CreateObject("track", &music.transform());
            track.AddComponent<Recorder>(events);
            e.DontDestroyOnLoad(track);  // keeps the whole tree it belongs to
        });
        world.RegisterScene("run", [this](engine::Engine& e) { e.CreateObject("runner").AddComponent<Recorder>(events); });
        world.LoadSceneNow("menu");
        // This frame gets menu's Start calls over with, and Take() drops the record, so tests
        // begin with a running scene.
        Frames(1);
        Take();
    }
};

TEST_F(EngineScenes, LoadReplacesEverythingButWhatIsKept) {
    ASSERT_EQ(world.activeSceneName(), "menu");
    const Ref<GameObject> title = world.Find("title");
    const Ref<GameObject> music = world.Find("music");
    ASSERT_TRUE(title && music);

    engine::SceneManager::LoadScene("run");
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "menu");  // not before the frame ends
    Frames(1);
    // The old scene finishes its frame, LateUpdate included, before title is torn down and runner
    // wakes. Keeping track kept its root music too, so neither gets an OnDisable.
    EXPECT_EQ(Take({"LateUpdate", "OnDisable", "OnDestroy", "Awake", "OnEnable"}),
              (Events{"title.LateUpdate", "music.LateUpdate", "track.LateUpdate", "title.OnDisable", "title.OnDestroy",
                      "runner.Awake", "runner.OnEnable"}));
    EXPECT_EQ(world.activeSceneName(), "run");
    EXPECT_TRUE(title == nullptr);
    EXPECT_TRUE(music != nullptr);
    EXPECT_TRUE(music->transform().Find("track") != nullptr);

    Frames(1);
    EXPECT_EQ(Take({"Start", "Update"}), (Events{"runner.Start", "music.Update", "track.Update", "runner.Update"}));
}

TEST_F(EngineScenes, SaysWhenASceneIsBuiltAndAwakeButNotYetStarted) {
    // Written in the recorders' "name.Event" form so that Take() can filter it along with their
    // entries.
    world.sceneLoaded.Add([this](const std::string& name) { events.push_back(name + ".Loaded"); });
    world.LoadScene("run");
    Frames(2);
    EXPECT_EQ(Take({"Awake", "Loaded", "Start"}), (Events{"runner.Awake", "run.Loaded", "runner.Start"}));
}

engine::Coroutine TickEveryFrame(Recorder* self) {
    for (;;) {
        // Waiting before the note gives one tick per frame; the loop has no exit and stops only
        // when its owner goes.
        co_await engine::NextFrame();
        self->Note("tick");
    }
}

TEST_F(EngineScenes, KeptObjectsGoOnWithTheirSequencesAndCalls) {
    Ref<Recorder> music = world.Find("music")->GetComponent<Recorder>();
    Ref<Recorder> title = world.Find("title")->GetComponent<Recorder>();
    for (Recorder* r : {music.get(), title.get()}) {
        r->StartCoroutine(TickEveryFrame(r));
        // A delay and an interval of 0 mean one Ping per frame, so 3 in the 3 frames counted.
        r->InvokeRepeating(&Recorder::Ping, 0.0f, 0.0f);
    }
    world.LoadScene("run");
    Frames(1);
    Take();
    Frames(3);
    EXPECT_EQ(Count("music.tick"), 3u);
    EXPECT_EQ(Count("music.Ping"), 3u);
    EXPECT_EQ(Take({"tick", "Ping"}).size(), 6u);  // nothing from the title left behind
}

TEST_F(EngineScenes, AsyncLoadReportsProgress) {
    const auto load = engine::SceneManager::LoadSceneAsync("run");
    ASSERT_TRUE(load);
    // The handle comes back before the load happens, and one frame is enough to complete it.
    EXPECT_FALSE(load->isDone);
    EXPECT_LT(load->progress, 1.0f);
    EXPECT_EQ(world.activeSceneName(), "menu");
    Frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(world.activeSceneName(), "run");
    EXPECT_TRUE(world.Find("runner") != nullptr);
}

TEST_F(EngineScenes, UnknownSceneIsLoggedAndChangesNothing) {
    world.LoadScene("nowhere");
    Frames(2);
    EXPECT_EQ(world.activeSceneName(), "menu");
    EXPECT_EQ(Count("title.OnDestroy"), 0u);
    EXPECT_EQ(Count("title.Update"), 2u);
    // Two frames but one error: the failed request is dropped, not retried. LoadSceneNow reports
    // the same mistake by throwing.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("nowhere"), std::string::npos);
    EXPECT_FALSE(world.HasScene("nowhere"));
    EXPECT_THROW(world.LoadSceneNow("nowhere"), std::invalid_argument);
}

TEST_F(EngineScenes, ReloadingBuildsAFreshScene) {
    const Ref<GameObject> oldTitle = world.Find("title");
    world.LoadScene("menu");
    Frames(1);
    const Ref<GameObject> newTitle = world.Find("title");
    EXPECT_TRUE(oldTitle == nullptr);
    ASSERT_TRUE(newTitle != nullptr);
    EXPECT_EQ(Count("title.OnDestroy"), 1u);
    EXPECT_EQ(Count("title.Awake"), 1u);
    // The kept tree stays as it was, and the new build makes its own beside it.
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 5u);
}

}  // namespace
