/*
 * Drives the menu manager with probe menus that write their lifecycle steps and hooks into one
 * list, so tests can compare the exact order of events. GameScene builds a small game scene in one
 * of two modes: menus made from templates when opened, or menus that sit in the scene and are
 * switched on and off. Nothing starts until the first Frame, which lets a test prepare saved
 * history or listeners before it. After that, pushes and pops act at once, while Start and the
 * destruction of old copies wait for a frame.
 */
#include <gtest/gtest.h>

#include "tests/support/EventLog.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferencesStore.h"
#include "game/flow/BaseMenu.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/screens/menus/SoundManager.h"

namespace {

using engine::Ref;
using Mode = MenuManager::Mode;
using State = ScreenState;
using Names = std::set<std::string>;

// Tests that loop over this list state rules which must hold in both modes; those that name one
// mode depend on how it makes or keeps its menus.
constexpr Mode kModes[] = {Mode::Prefabs, Mode::Objects};

std::string Name(State state) { return std::string(ToString(state)); }
std::string Name(Mode mode) { return mode == Mode::Prefabs ? "Prefabs" : "Objects"; }

// Writes "<state>.<event>" for its lifecycle and for the manager's hooks into a shared list.
class ProbeMenu final : public BaseMenu {
public:
    // The probe keeps a reference, so the list must outlive it: even shutting down writes to it.
    explicit ProbeMenu(Events& events) : events_(events) {}

    void MenuWillAppear() override { Note("WillAppear"); }
    void MenuDidAppear() override { Note("DidAppear"); }
    void MenuWillDisappear() override { Note("WillDisappear"); }
    void MenuDidDisappear() override { Note("DidDisappear"); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The state is read when the event happens, not when the probe is made. The builders below
    // assign it after adding the component, and Awake is still listed under the right name.
    void Note(std::string_view what) { events_.push_back(Name(state) + "." + std::string(what)); }

    Events& events_;
};

struct MenuSetup {
    State state;
    bool isPopup = false;
    bool activeInScene = true;             // mode Objects
    std::optional<State> builtState = {};  // mode Prefabs: a template that builds the wrong menu
};

// Two full screens and two popups. PAUSEMENU is left out on purpose: some tests push it as a state
// that has no menu.
const std::vector<MenuSetup> kScreens = {
    {State::MainMenu}, {State::HUDController}, {State::GameOver, true}, {State::ExitPopUp, true}};

// The game scene, loaded but not started: a canvas, the game, sound and menu managers, and
// probe menus. The first frame runs the Start steps.
class GameScene {
public:
    // The builder copies its settings, because they have to last as long as the registered scene.
    // It also keeps this object's address, so a GameScene must stay where it was made.
    GameScene(Mode mode, std::vector<MenuSetup> screens, State initial = State::MainMenu) {
        world.Provide(prefs);
        world.AddSystem(std::make_unique<engine::InputSystem>());
        world.RegisterScene("Game", [this, mode, screens, initial](engine::Engine& e) {
            Build(e, mode, screens, initial);
        });
        world.LoadSceneNow("Game");
    }

    void Frame() { world.RunFrame(1.0 / 60.0); }

    // States of the menus on screen.
    Names Visible() const {
        // The search finds only menus that are switched on, which is why covered scene menus are
        // missing here. As a set, it shows two copies of one state as a single name.
        Names names;
        for (const auto& menu : world.FindObjectsOfType<ProbeMenu>()) names.insert(Name(menu->state));
        return names;
    }

    // Gives an empty reference when the state is not on screen. Comparing two results tells
    // whether the same menu stayed or a new copy took its place.
    Ref<ProbeMenu> Shown(State state) const {
        for (const auto& menu : world.FindObjectsOfType<ProbeMenu>()) {
            if (menu->state == state) return menu;
        }
        return nullptr;
    }

    // Hands over the events since the last call and starts the list anew. The filter only chooses
    // what is returned: the other events are dropped as well, so a later call does not see them.
    Events Take(std::initializer_list<std::string_view> callbacks = {}) { return TakeEvents(events, callbacks); }

    // Declared before the engine: they outlive the callbacks it runs while shutting down.
    engine::LogCapture log;
    Events events;
    engine::PreferencesStore prefs;
    engine::Engine world;

    Ref<engine::GameObject> canvas;
    Ref<GameManager> game;
    Ref<MenuManager> menus;

private:
    void Build(engine::Engine& e, Mode mode, const std::vector<MenuSetup>& screens, State initial) {
        engine::GameObject& canvasObject = e.CreateObject("Canvas");
        canvasObject.SetTag("Canvas");
        // Away from the origin, so a menu that kept its world position when put under the canvas
        // would not end up at local zero.
        canvasObject.transform().SetLocalPosition({540.0f, 960.0f, 0.0f});
        canvas = canvasObject;

        engine::GameObject& gameObject = e.CreateObject("GameManager");
        gameObject.SetTag("GameManager");
        game = gameObject.AddComponent<GameManager>();
        // Set after the component is added but before the first frame, which is when the manager
        // opens this screen.
        game->initialState = initial;

        engine::GameObject& soundObject = e.CreateObject("SoundManager");
        auto& sound = soundObject.AddComponent<SoundManager>();
        sound.oneshot = soundObject.AddComponent<engine::AudioSource>();

        engine::GameObject& managerObject = e.CreateObject("MenuManager");
        managerObject.SetTag("MenuManager");
        auto& manager = managerObject.AddComponent<MenuManager>();
        manager.mode = mode;
        for (const MenuSetup& setup : screens) {
            // In mode Objects the entry parents its menu to the canvas, so the canvas has to be
            // made before this loop.
            manager.menus.push_back(mode == Mode::Prefabs ? TemplateEntry(setup) : SceneEntry(e, setup));
        }
        menus = manager;
    }

    MenuEntry TemplateEntry(const MenuSetup& setup) {
        // The setup is copied because the template runs later, each time the menu is opened, when
        // the list it came from is gone.
        engine::Template prefab{Name(setup.state), [this, setup](engine::GameObject& root) {
                                    // An odd scale that the manager has to bring back to 1 when it
                                    // places the copy.
                                    root.transform().SetLocalScale(glm::vec3(3.0f));
                                    auto& menu = root.AddComponent<ProbeMenu>(events);
                                    // The entry below is always filed under the setup's own state,
                                    // so another value here makes the two disagree.
                                    menu.state = setup.builtState.value_or(setup.state);
                                    menu.isPopup = setup.isPopup;
                                }};
        return MenuEntry::FromTemplate(setup.state, setup.isPopup, std::move(prefab));
    }

    MenuEntry SceneEntry(engine::Engine& e, const MenuSetup& setup) {
        engine::GameObject& object = e.CreateObject(Name(setup.state), &canvas->transform());
        auto& menu = object.AddComponent<ProbeMenu>(events);
        menu.state = setup.state;
        menu.isPopup = setup.isPopup;
        // Switched off only after the probe has its state, so an event noted by the switch carries
        // the right name.
        object.SetActive(setup.activeInScene);
        return MenuEntry::InScene(menu);
    }
};

TEST(MenuManager, SceneStartOpensTheInitialScreen) {
    for (Mode mode : kModes) {
        SCOPED_TRACE(Name(mode));
        GameScene scene(mode, kScreens, State::HUDController);
        scene.Frame();
        scene.Frame();  // a copy made during the first frame starts in the second

        EXPECT_EQ(scene.Visible(), Names{"HUDController"});
        EXPECT_EQ(scene.game->currentState, State::HUDController);
        // The main menu must not start first and then give way: the initial screen is opened
        // directly.
        EXPECT_EQ(scene.Take({"Start"}), Events{"HUDController.Start"});
        EXPECT_TRUE(scene.world.Service<engine::InputSystem>().portraitLocked());
        EXPECT_TRUE(scene.log.errors().empty());
    }
}

TEST(MenuManager, SceneMenusWakeOnceAtStartAndOnlyTheCurrentStaysOn) {
    // Only the main menu is switched on in the scene.
    GameScene scene(Mode::Objects,
                    {{State::MainMenu}, {State::HUDController, false, false}, {State::GameOver, true, false}});
    scene.Frame();

    Events started = scene.Take({"Awake", "DidDisappear"});
    // All three menus must wake, but in which order is no part of the rule, so the list is sorted
    // before it is compared.
    std::sort(started.begin(), started.end());
    // Even the main menu is hidden once before it is shown, so all three begin from the same
    // hidden state.
    EXPECT_EQ(started, (Events{"GameOver.Awake", "GameOver.DidDisappear", "HUDController.Awake",
                               "HUDController.DidDisappear", "MainMenu.Awake", "MainMenu.DidDisappear"}));
    EXPECT_EQ(scene.Visible(), Names{"MainMenu"});

    scene.menus->PushMenu(State::HUDController);
    scene.Frame();
    // There is no second Awake, as the menu woke in the first frame. Its Start had to wait until
    // it was first switched on.
    EXPECT_EQ(scene.Take({"Awake", "Start"}), Events{"HUDController.Start"});
    EXPECT_EQ(scene.Visible(), Names{"HUDController"});
}

TEST(MenuManager, HooksSurroundEveryShowAndHide) {
    struct Case {
        Mode mode;
        Events onPush;
        Events nextFrame;
    };
    // The leaving screen goes through the same steps in both modes. A scene menu hears WillAppear
    // before it is switched on, while a copy is created switched on, so its Awake and OnEnable
    // come before the hook. Only a copy is destroyed, and that happens after the new screen has
    // started.
    const Case cases[] = {
        {Mode::Objects,
         {"MainMenu.WillDisappear", "MainMenu.OnDisable", "MainMenu.DidDisappear", "HUDController.WillAppear",
          "HUDController.OnEnable", "HUDController.DidAppear"},
         {"HUDController.Start"}},
        {Mode::Prefabs,
         {"MainMenu.WillDisappear", "MainMenu.OnDisable", "MainMenu.DidDisappear", "HUDController.Awake",
          "HUDController.OnEnable", "HUDController.WillAppear", "HUDController.DidAppear"},
         {"HUDController.Start", "MainMenu.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.mode));
        GameScene scene(c.mode, kScreens);
        scene.Frame();
        // Drops the events of the first screen's opening, so the next list holds those of the push
        // alone.
        scene.Take();

        scene.menus->PushMenu(State::HUDController);
        // Taken before a frame runs: the hooks have to be finished when PushMenu returns.
        EXPECT_EQ(scene.Take(), c.onPush);
        scene.Frame();
        EXPECT_EQ(scene.Take({"Start", "OnDestroy"}), c.nextFrame);
    }
}

TEST(MenuManager, PopupKeepsTheScreenBelowOpen) {
    for (Mode mode : kModes) {
        SCOPED_TRACE(Name(mode));
        GameScene scene(mode, kScreens);
        scene.Frame();
        scene.menus->PushMenu(State::HUDController);
        scene.Frame();
        // Held across the popup to prove afterwards that the screen below is the same object and
        // was not built again.
        const Ref<ProbeMenu> hud = scene.Shown(State::HUDController);
        ASSERT_TRUE(hud);
        scene.Take();

        scene.menus->PushMenu(State::GameOver);
        scene.Frame();
        EXPECT_EQ(scene.Visible(), (Names{"GameOver", "HUDController"}));
        // A popup must not send the screen below any leaving event, or a run under it would be
        // taken as ended.
        EXPECT_EQ(scene.Take({"WillDisappear", "OnDisable", "OnDestroy"}), Events{});

        scene.Shown(State::GameOver)->BackBtnPressed();
        scene.Frame();
        EXPECT_EQ(scene.Visible(), Names{"HUDController"});
        EXPECT_EQ(scene.Shown(State::HUDController), hud);
        // The screen below is told that it appears again although it never went away, so its hook
        // must cope with being called twice in a row.
        EXPECT_EQ(scene.Take({"Awake", "WillAppear"}), Events{"HUDController.WillAppear"});
        EXPECT_EQ(scene.game->previousState, State::GameOver);
        EXPECT_EQ(scene.game->currentState, State::HUDController);
    }
}

TEST(MenuManager, CreatedScreenIsDestroyedWhenCoveredAndBuiltAgainOnReturn) {
    GameScene scene(Mode::Prefabs, kScreens);
    scene.Frame();
    const Ref<ProbeMenu> firstMainMenu = scene.Shown(State::MainMenu);
    ASSERT_TRUE(firstMainMenu);

    scene.menus->PushMenu(State::HUDController);
    scene.Frame();
    // The reference turns empty once its object is destroyed, so this shows that the covered copy
    // is gone.
    EXPECT_FALSE(firstMainMenu);
    scene.Take();

    scene.menus->PopMenu();
    scene.Frame();
    // The returning screen wakes and starts before the old one is destroyed, so for a short time
    // both exist.
    EXPECT_EQ(scene.Take({"Awake", "Start", "OnDestroy"}),
              (Events{"MainMenu.Awake", "MainMenu.Start", "HUDController.OnDestroy"}));
    const Ref<ProbeMenu> mainMenu = scene.Shown(State::MainMenu);
    ASSERT_TRUE(mainMenu);
    const engine::Transform& placement = mainMenu->transform();
    // A copy must hang under the canvas at its origin and in normal size, whatever scale its
    // template gave it.
    EXPECT_EQ(placement.parent(), Ref<engine::Transform>(scene.canvas->transform()));
    EXPECT_EQ(placement.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(placement.localPosition(), glm::vec3(0.0f));
}

TEST(MenuManager, StateChangeEventSeesTheOldCurrentState) {
    for (Mode mode : kModes) {
        SCOPED_TRACE(Name(mode));
        GameScene scene(mode, kScreens);
        scene.Frame();
        Events changes;
        // The listener notes at the moment of the event what is current and what is on screen, as
        // both have changed by the time the push returns.
        scene.game->GameStateChanged.Add([&scene, &changes](State to) {
            changes.push_back(Name(to) + " while " + Name(scene.game->currentState) +
                              (scene.Shown(to) ? ", shown" : ", hidden"));
        });

        scene.menus->PushMenu(State::HUDController);
        // The event comes before both changes: the main menu is still the current state and the
        // new screen cannot be found yet.
        EXPECT_EQ(changes, Events{"HUDController while MainMenu, hidden"});
        EXPECT_EQ(scene.game->previousState, State::MainMenu);
        EXPECT_EQ(scene.game->currentState, State::HUDController);

        changes.clear();
        scene.menus->PopMenu();
        EXPECT_EQ(changes, Events{"MainMenu while HUDController, hidden"});
        EXPECT_EQ(scene.game->previousState, State::HUDController);
        EXPECT_EQ(scene.game->currentState, State::MainMenu);
    }
}

TEST(MenuManager, PushResumesTime) {
    GameScene scene(Mode::Prefabs, kScreens);
    scene.Frame();
    // PAUSEMENU has no menu in this scene, so time must run again even when the push opens
    // nothing.
    for (State state : {State::PAUSEMENU, State::GameOver}) {
        SCOPED_TRACE(Name(state));
        engine::Time::SetTimeScale(0.0f);
        scene.menus->PushMenu(state);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST(MenuManager, PushOfStateWithoutMenuChangesNoState) {
    GameScene scene(Mode::Prefabs, kScreens);
    scene.Frame();
    scene.menus->PushMenu(State::HUDController);
    scene.Frame();
    int changes = 0;
    scene.game->GameStateChanged.Add([&changes](State) { ++changes; });
    scene.Take();

    scene.menus->PushMenu(State::PAUSEMENU);
    scene.Frame();
    EXPECT_EQ(changes, 0);
    // A state without a menu has to be noticed before the current screen is touched, or the player
    // would be left with an empty screen.
    EXPECT_EQ(scene.Take({"Awake", "WillAppear", "WillDisappear", "OnDestroy"}), Events{});
    EXPECT_EQ(scene.Visible(), Names{"HUDController"});
    EXPECT_EQ(scene.game->previousState, State::MainMenu);
    EXPECT_EQ(scene.game->currentState, State::HUDController);
    EXPECT_TRUE(scene.log.errors().empty());

    scene.menus->PopMenu();  // the dropped state never reached the history
    EXPECT_EQ(scene.Visible(), Names{"MainMenu"});
}

// A fault while a screen opens is the listener's, not a missing menu: it reaches the caller
// and the state it failed to enter stays out of the history.
TEST(MenuManager, FaultWhileOpeningIsThrownAndNotKept) {
    for (Mode mode : kModes) {
        SCOPED_TRACE(Name(mode));
        GameScene scene(mode, kScreens);
        scene.Frame();
        scene.menus->PushMenu(State::HUDController);
        scene.Frame();
        // Throws for one state only, so the pushes before it build a history of two entries that
        // the failed one could spoil.
        scene.game->GameStateChanged.Add([](State state) {
            if (state == State::GameOver) throw std::runtime_error("listener broke");
        });

        EXPECT_THROW(scene.menus->PushMenu(State::GameOver), std::runtime_error);
        EXPECT_EQ(scene.menus->navigationStates(), (std::vector<State>{State::MainMenu, State::HUDController}));
        // The current state changes only after the listeners have run, so the fault leaves it at
        // the screen that was open.
        EXPECT_EQ(scene.game->currentState, State::HUDController);
        EXPECT_FALSE(scene.log.contains("dropped"));
    }
}

TEST(MenuManager, PurgeThenPushStartsANewHistory) {
    GameScene scene(Mode::Prefabs, kScreens);
    scene.Frame();
    scene.menus->PushMenu(State::HUDController);
    scene.menus->PushMenu(State::GameOver);
    scene.Frame();
    const Ref<ProbeMenu> hud = scene.Shown(State::HUDController);
    auto& saved = scene.game->navigationManager.navigationStacks;
    // Two saved histories, one under this scene's name and one under another, show that a purge
    // removes only that of the loaded scene.
    saved["Game"].push(State::MainMenu);
    saved["Menu"].push(State::STORE);
    scene.Take();

    // A revive: back to the run, which becomes the whole history.
    scene.menus->PopMenu();
    // Empties the history but leaves the run's screen open. The push after it can therefore take
    // that screen over instead of building a new one.
    scene.menus->PurgeNavigationStack();
    scene.menus->PushMenu(State::HUDController);
    scene.Frame();
    EXPECT_EQ(scene.Visible(), Names{"HUDController"});
    EXPECT_EQ(scene.Shown(State::HUDController), hud);
    // Only the popup leaves and nothing is built, so the run's screen goes on undisturbed.
    EXPECT_EQ(scene.Take({"Awake", "WillDisappear"}), Events{"GameOver.WillDisappear"});
    EXPECT_FALSE(saved.contains("Game"));
    EXPECT_TRUE(saved.contains("Menu"));

    // The main menu from before the purge is gone from the history, so this pop removes the only
    // entry and has nothing to go back to.
    EXPECT_THROW(scene.menus->PopMenu(), std::out_of_range);
    EXPECT_EQ(scene.Visible(), Names{});
}

TEST(MenuManager, SavedHistoryOfTheSceneIsResumed) {
    GameScene scene(Mode::Prefabs, kScreens);
    auto& saved = scene.game->navigationManager.navigationStacks;
    // Has to be saved before the first frame, when the manager chooses between a saved history and
    // the initial screen. The last state pushed is the one that opens.
    saved["Game"].push(State::MainMenu);
    saved["Game"].push(State::HUDController);
    saved["Menu"].push(State::STORE);
    int changes = 0;
    scene.game->GameStateChanged.Add([&changes](State) { ++changes; });

    scene.Frame();
    EXPECT_EQ(scene.Visible(), Names{"HUDController"});
    // Picking up a saved history is no change of state, so listeners hear nothing until the pop
    // below.
    EXPECT_EQ(changes, 0);
    // The saved copy is used up by resuming. The history of the other scene stays for its own
    // turn.
    EXPECT_FALSE(saved.contains("Game"));
    EXPECT_TRUE(saved.contains("Menu"));

    scene.menus->PopMenu();
    // This main menu was never open in the scene; the pop builds it from the saved entry alone.
    EXPECT_EQ(scene.Visible(), Names{"MainMenu"});
    EXPECT_EQ(changes, 1);
}

TEST(MenuManager, PoppingTheLastScreenHidesItAndThrows) {
    for (Mode mode : kModes) {
        SCOPED_TRACE(Name(mode));
        GameScene scene(mode, kScreens);
        scene.Frame();
        scene.menus->PushMenu(State::HUDController);

        scene.menus->PopMenu();
        // The history was main menu, then HUD. The first pop leaves the main menu, and the second
        // takes that away too, hides it and throws because nothing is left to show.
        EXPECT_THROW(scene.menus->PopMenu(), std::out_of_range);
        EXPECT_EQ(scene.Visible(), Names{});
        // Both states stay as the last successful pop left them, so a caller that catches the
        // error still reads MainMenu as current.
        EXPECT_EQ(scene.game->previousState, State::HUDController);
        EXPECT_EQ(scene.game->currentState, State::MainMenu);

        // A pop on an already empty history throws in the same way and brings nothing back.
        EXPECT_THROW(scene.menus->PopMenu(), std::out_of_range);
        scene.Frame();
        EXPECT_EQ(scene.Visible(), Names{});
    }
}

TEST(MenuManager, BackKeyOnMainMenuAsksToExit) {
    GameScene scene(Mode::Prefabs, kScreens);
    scene.Frame();

    scene.world.Service<engine::InputSystem>().KeyDown(engine::Key::Escape);
    scene.Frame();
    EXPECT_EQ(scene.Visible(), (Names{"ExitPopUp", "MainMenu"}));
    EXPECT_EQ(scene.game->currentState, State::ExitPopUp);
    scene.Take();

    // Staying in the game opens the main menu anew over the old one.
    scene.menus->PopMenu();
    // Without a purge, pushing the state already on top adds a second entry: the history is now
    // main menu twice, with a new copy on screen.
    scene.menus->PushMenu(State::MainMenu);
    scene.Frame();
    EXPECT_EQ(scene.Take({"Awake", "Start", "OnDestroy"}),
              (Events{"MainMenu.Awake", "MainMenu.Start", "ExitPopUp.OnDestroy", "MainMenu.OnDestroy"}));

    scene.menus->PopMenu();
    // The first of the two entries is left, so a main menu still shows, and only the next pop
    // finds nothing beneath it.
    EXPECT_EQ(scene.Visible(), Names{"MainMenu"});
    EXPECT_THROW(scene.menus->PopMenu(), std::out_of_range);
}

TEST(MenuManager, MisbuiltScenesAreReported) {
    struct Case {
        const char* what;
        std::vector<MenuSetup> screens;
        std::string logged;
    };
    // The first case lists one state twice, as a screen and as a popup, and has no menu for the
    // initial state. In the second, the entry promises HUDController but its template builds
    // STORE.
    const Case cases[] = {
        {"two menus for one state", {{State::MainMenu}, {State::MainMenu, true}}, "two menus for state MainMenu"},
        {"template building another menu",
         {{State::HUDController, false, true, State::STORE}, {State::MainMenu}},
         "does not build the menu of HUDController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScene scene(Mode::Prefabs, c.screens, State::HUDController);
        scene.Frame();
        scene.Frame();
        EXPECT_TRUE(scene.log.contains(c.logged));
        // A misbuilt scene ends with a logged message and an empty screen; the wrong menu must not
        // stay visible.
        EXPECT_EQ(scene.Visible(), Names{});
    }
}

}  // namespace
