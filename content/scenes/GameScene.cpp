/*
 * Builds the game scene in code: small helpers create objects, add components, fill their fields
 * and hand references on to whatever is built next. BuildGameScene calls them in dependency order,
 * so the GameManager exists before the scenery, runner and track that read or fill it, and the
 * finished runner goes on to the camera follow, the gameplay manager and the effects. A run begins
 * in StartRun, which reaches the managers through their singletons, so they must exist by then.
 * RegisterScenes sets the order in which those managers start.
 */
#include <string>
#include <utility>

#include "content/ads/AdsSetup.h"
#include "content/data/DataTables.h"
#include "content/data/Runner.h"
#include "content/models/Characters.h"
#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "content/pickups/Pickups.h"
#include "content/scenes/GlowBurst.h"
#include "content/scenes/RunnerEffects.h"
#include "content/scenes/Scenes.h"
#include "content/screens/HudScreen.h"
#include "content/screens/Panels.h"
#include "content/screens/SaveProblemNotice.h"
#include "content/screens/VideoNotice.h"
#include "content/screens/WordPanels.h"
#include "content/sounds/Synth.h"
#include "content/track/Balloons.h"
#include "content/track/Blocks.h"
#include "content/track/Hurdles.h"
#include "content/track/Patches.h"
#include "content/track/Horizon.h"
#include "content/track/ThemeSky.h"
#include "content/track/Themes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/gameplay/GamePlayGUI.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/progress/DataManager.h"
#include "game/progress/GameStats.h"
#include "game/runner/CameraFollowScript.h"
#include "game/runner/KeyboardControls.h"
#include "game/runner/LaneSoundPan.h"
#include "game/runner/PlayerAnimationController.h"
#include "game/runner/PlayerScript.h"
#include "game/runner/RunnerPosture.h"
#include "game/runner/SwipeControl.h"
#include "game/runner/TimeBody.h"
#include "game/screens/menus/SoundManager.h"
#include "game/screens/menus/Timer.h"
#include "game/track/BlockManager.h"
#include "game/track/PlatformManager.h"
#include "game/track/PowerUpGenerator.h"
#include "game/track/UpperCoinsScript.h"

namespace content {
namespace {

using engine::GameObject;

// Without a parent the object is created with a null transform as its parent. A null tag leaves
// the object's tag as the engine made it.
GameObject& Make(engine::Engine& e, const char* name, const char* tag = nullptr, GameObject* parent = nullptr) {
    GameObject& object = e.CreateObject(name, parent ? &parent->transform() : nullptr);
    if (tag) object.SetTag(tag);
    return object;
}

// Adds a new source on every call and sets only looping and volume. The clip, and the group where
// it matters, are left to the caller.
engine::AudioSource& Source(GameObject& holder, bool loop, float volume) {
    auto& source = holder.AddComponent<engine::AudioSource>();
    source.loop = loop;
    source.volume = volume;
    return source;
}

void BuildSoundManager(engine::Engine& e) {
    GameObject& holder = Make(e, "SoundManager");
    auto& sound = holder.AddComponent<SoundManager>();
    const GameSounds& clips = Sounds();
    // Each channel gets a child object and a source of its own, so music, loops and one-shot
    // sounds can play at once and be set apart. Only the one-shot source does not loop.
    sound.BGM = Source(Make(e, "BGM", nullptr, &holder), true, 1.0f);
    sound.oneshot = Source(Make(e, "oneshot", nullptr, &holder), false, 1.0f);
    sound.otherLoop = Source(Make(e, "otherLoop", nullptr, &holder), true, 1.0f);
    sound.mainMenu = Source(Make(e, "mainMenu", nullptr, &holder), true, 1.0f);
    sound.bgm = clips.gameplayMusic;
    sound.mainMenuBG = clips.menuMusic;
    sound._buttonClickSound = clips.buttonClick;
    sound._coinsPickUp = clips.coin;
    sound._jumpSound = clips.jump;
    sound._highScoreSound = clips.highScore;
    sound._Slide = clips.slide;
    sound.unicornPowerUpSound = clips.powerUp;
    sound.alphabetSound = clips.letter;
    sound.coinsReward = clips.coinsReward;
    sound.coins2X = clips.doubleCoins;
    sound.popupsSound = clips.popup;
    auto& layers = holder.AddComponent<MusicLayers>();
    layers.music = sound.mainMenu;
    // The backbeat joins after a few seconds, the tune at about a quarter minute, the
    // arpeggio for runs past a minute.
    constexpr float kJoinAt[] = {150.0f, 700.0f, 2800.0f};
    // The index is clamped to the last join point, so extra clips are allowed: layers 0, 1 and 2
    // take 150, 700 and 2800, and a fourth would take 2800 as well. Layers start at volume 0 and
    // are silent until something raises them.
    for (std::size_t i = 0; i < clips.gameplayLayers.size(); ++i) {
        engine::AudioSource& layer = Source(Make(e, ("Layer" + std::to_string(i)).c_str(), nullptr, &holder), true, 0.0f);
        layer.group = engine::AudioGroup::Music;
        layers.layers.push_back({layer, clips.gameplayLayers[i], kJoinAt[std::min(i, std::size(kJoinAt) - 1)]});
    }
    sound.runLayers = layers;
}

GameManager& BuildGameManager(engine::Engine& e) {
    GameObject& holder = Make(e, "GameManager", "GameManager");
    auto& stats = holder.AddComponent<GameStats>();
    auto& manager = holder.AddComponent<GameManager>();
    // The stats component is added before the manager so that it can be linked here, on the same
    // object.
    manager.gameStats = stats;
    const RunnerTuning& runner = Tables().runner;
    const SceneTuning& scene = Tables().scene;
    const float spacing = runner.laneSpacing;
    // Lanes are indexed from left to right with the middle one at 1, so a spacing of 2 gives -2, 0
    // and 2. BuildGameScene gets the spacing back by subtracting entry 1 from entry 2, which
    // relies on this order and on even gaps.
    manager.lanePositions = {-spacing, 0.0f, spacing};
    manager.jetPackHeight = runner.jetpackHeight;
    manager.speedBoostDueToJetPack = runner.jetpackSpeedBoost;
    manager.powerDuration = scene.powerSeconds;
    manager.unicronPowerDuration = scene.unicornRunSeconds;
    manager.numberOfUpperCoins = scene.upperCoins;
    manager.gapBetweenCoins = scene.gapBetweenCoins;
    manager.platformCurveAmount = glm::vec4(0.0f, scene.trackCurve, 0.0f, 0.0f);
    holder.AddComponent<DataManager>();
    return manager;
}

// Builds the player with its collision parts, then a child that holds the looks: character models,
// mounts, riders and jetpacks. The lists on the runner and the manager are filled in character
// order, so one index means the same character in all of them. BuildGamePlay reads these lists and
// has to come later.
PlayerScript& BuildRunner(engine::Engine& e, GameManager& manager) {
    const RunnerTuning& tuning = Tables().runner;
    // The body stands on its lowest point.
    const glm::vec3 middle(0.0f, 0.5f * tuning.controllerHeight, 0.0f);
    GameObject& player = Make(e, "Player", "Player");
    auto& controller = player.AddComponent<engine::CharacterController>();
    // The centre is half the height above the object's origin: a height of 2 puts it at y 1 and
    // the body between 0 and 2. The player's position is therefore its feet, which is where
    // RunnerEffects places the dust.
    controller.SetCenter(middle);
    controller.SetRadius(tuning.controllerRadius);
    controller.SetHeight(tuning.controllerHeight);
    auto& runner = player.AddComponent<PlayerScript>();
    runner.controller = controller;
    runner.tuning = tuning;
    player.AddComponent<TimeBody>();
    // The contact rules sit on a trigger of their own below the controller, part of its body.
    GameObject& contacts = Make(e, "PlayerCollider", "Player", &player);
    auto& contactBox = contacts.AddComponent<engine::BoxCollider>();
    contactBox.SetCenter(middle);
    // The trigger shares the controller's centre but takes its size from RunnerBody, so changing
    // the controller's radius or height in code here would not resize it.
    contactBox.SetSize(RunnerBody(tuning));
    contactBox.SetTrigger(true);
    contacts.AddComponent<PlayerCollisionDetector>();
    AddCoinCollector(player);
    player.AddComponent<LaneSoundPan>();
    player.AddComponent<RunnerPosture>().controller = controller;
    AddGroundShadow(player);

    GameObject& models = Make(e, "PlayerAnimation", nullptr, &player);
    models.AddComponent<PlayerAnimationController>();
    for (int i = 0; i < kCharacterCount; ++i) {
        GameObject& model = Make(e, "Character", nullptr, &models);
        BuildRunnerModel(model, i);
        // The same model goes into all three lists. An entry added to one but not the others would
        // shift the indices against each other.
        runner.players.emplace_back(model);
        manager.currentPlayer.emplace_back(model);
        manager.meshOfPlayer.emplace_back(model);
    }

    GameObject& unicorn = Make(e, "Unicorn", nullptr, &models);
    BuildUnicornModel(unicorn);
    unicorn.SetActive(false);
    runner.unicornFBX = unicorn;
    // The riders hang from this node and it is dereferenced below, so the unicorn model must be
    // built first and must contain the path Body/Saddle. Renaming either part in the model means
    // changing it here too.
    auto saddle = unicorn.FindChild("Body/Saddle");
    for (int i = 0; i < kCharacterCount; ++i) {
        GameObject& rider = Make(e, "Rider", nullptr, &*saddle);
        BuildRiderModel(rider, i);
        rider.transform().SetLocalPosition({0.0f, -0.9f, 0.0f});  // hips on the saddle
        runner.unicornGirls.emplace_back(rider);
        // These riders hang from the common models node and not from the saddle, so they do not
        // depend on the unicorn being switched on. The index in the name tells them apart, from
        // PeacockRider0 upwards, whereas the saddle riders all share one name.
        GameObject& peacockRider = Make(e, "PeacockRider", nullptr, &models);
        BuildRiderModel(peacockRider, i);
        peacockRider.SetName("PeacockRider" + std::to_string(i));
        runner.peaCockGirls.emplace_back(peacockRider);
    }
    GameObject& unicornJetpack = Make(e, "JetPack", nullptr, &models);
    BuildUnicornJetpack(unicornJetpack);
    unicornJetpack.SetActive(false);
    runner.jetPackObject = unicornJetpack;
    GameObject& peacockJetpack = Make(e, "JetPackPeacock", nullptr, &models);
    BuildPeacockJetpack(peacockJetpack);
    peacockJetpack.SetActive(false);
    runner.jetPackPeacockObject = peacockJetpack;
    return runner;
}

// A soft glow around the runner for the moments a revive or the unicorn keeps it safe, and
// as a flash on a pickup.
GameObject& BuildSaveEffect(engine::Engine& e, GameObject& player) {
    // The material is created here and not taken from the shared ones, because GlowBurst fades it
    // and anything else using it would fade too.
    auto glow = std::make_shared<engine::Material>();
    glow->name = "save.glow";
    glow->color = Rgb(0xFFF3B0, 0.35f);
    glow->lit = false;
    glow->transparent = true;
    GameObject& effect = Make(e, "SaveEffect", nullptr, &player);
    Shape(effect, "Glow", engine::Meshes::Sphere(), glow, {0.0f, 1.1f, 0.0f}, glm::vec3(3.2f));
    auto& burst = effect.AddComponent<GlowBurst>();
    burst.glow = glow;
    // The burst starts from the opacity chosen for the colour above, so 0.35 is written once and
    // the two cannot drift apart.
    burst.alpha = glow->color.a;
    burst.duration = 2.5f;
    burst.ease = engine::Ease::QuadIn;
    // It waits switched off, since switching it on is what plays the burst.
    effect.SetActive(false);
    return effect;
}

// Needs a finished runner with at least three characters: entries 0 and 2 of its players are read
// with at(), which throws when they are missing.
void BuildGamePlay(engine::Engine& e, PlayerScript& runner, engine::Camera& camera, engine::Canvas& canvas) {
    auto& gameplay = Make(e, "GamePlayManager").AddComponent<GamePlayManager>();
    GameObject& player = runner.gameObject();
    gameplay.mainCanvas = canvas;
    gameplay.mainCamera = camera;
    gameplay.player = player;
    // The parent of the first model is the PlayerAnimation node, so this one reference covers the
    // characters, mounts and jetpacks together.
    gameplay.playerMesh = runner.players.at(0)->transform().parent()->gameObject();
    gameplay.playerSaveParticle = BuildSaveEffect(e, player);
    gameplay.coinCollected_Particle = CoinPickupBurst();
    gameplay.player3 = runner.players.at(2);
    gameplay.unicornGirls = runner.unicornGirls;
    gameplay.peaCockGirls = runner.peaCockGirls;
    gameplay.rePositioning = Make(e, "RePositioning");
    Make(e, "GamePlayGUI").AddComponent<GamePlayGUI>();
    Make(e, "Timer").AddComponent<Timer>();
}

// The menu's view of the track gives way as soon as the real track is laid from the origin.
class MenuBackdrop : public engine::Behaviour {
protected:
    // Polls every frame until the platform manager exists and its spawn point has left the exact
    // origin, the sign that track has been laid. The object is switched off before Destroy, so the
    // scenery is gone at once whenever the destruction itself takes effect.
    void Update() override {
        const engine::Ref<PlatformManager> track = PlatformManager::instance;
        if (!track || track->spawnPoint() == glm::vec3(0.0f)) return;
        gameObject().SetActive(false);
        Destroy(gameObject());
    }
};

// The scenery the main menu shows ahead of the runner, gone when a run starts (the track
// is placed from the origin then), and the ground behind the start that stays.
void BuildStartScenery(engine::Engine& e, float laneSpacing) {
    constexpr float kBehind = 100.0f;
    constexpr float kAhead = 300.0f;
    GameObject& behind = Make(e, "StartGround");
    // Moved back by its own length, so the ground runs from z -100 up to 0, where the track
    // begins. The backdrop ahead stays at the origin and covers the first 300 units.
    behind.transform().SetPosition({0.0f, 0.0f, -kBehind});
    BuildScenery(behind, Theme::Fernhollow, {.length = kBehind, .laneSpacing = laneSpacing, .propsPer100 = 6.0f});
    GameObject& ahead = Make(e, "MenuBackdrop");
    ahead.AddComponent<MenuBackdrop>();
    BuildScenery(ahead, Theme::Fernhollow, {.length = kAhead, .laneSpacing = laneSpacing, .propsPer100 = 6.0f, .seed = 7});
    AddBalloons(ahead);
}

void BuildTrack(engine::Engine& e, GameManager& manager) {
    auto& platforms = Make(e, "PlatformManager").AddComponent<PlatformManager>();
    // The platform manager is filled before the GameManager gets its reference to it.
    FillPlatformManager(platforms, Tables().runner);
    manager.platFormManager = platforms;
    FillBlockManager(Make(e, "BlockManager").AddComponent<BlockManager>());
    BuildObjectPools(e);
    Make(e, "UpperCoinsScript").AddComponent<UpperCoinsScript>();
    BuildWeather(e, manager);
    Make(e, "ThemeSky").AddComponent<ThemeSky>();
    BuildHorizon(e);
}

// Starts a run once every object of the scene has started, as the menu's play does.
class RunStarter : public engine::Behaviour {
protected:
    // Runs once: the object removes itself after starting the run. PlayAtOnce gives this class a
    // late execution order so that the managers used by StartRun have started before it.
    void Start() override {
        StartRun();
        Destroy(gameObject());
    }
};

}  // namespace

// The order of the steps matters. The camera, canvas and GameManager come first because later
// helpers take them as arguments, the runner must precede everything that follows or decorates it,
// and the screens are registered before a run can open one.
void BuildGameScene(engine::Engine& e) {
    Make(e, "ScriptDontDestory", "ObjectDontDestory").AddComponent<ScriptDontDestory>();
    BuildAdsManager(e);
    BuildSaveProblemNotice(e);
    BuildVideoNotice(e);
    const SceneTuning& scene = Tables().scene;
    GameObject& camera = Make(e, "Main Camera", "MainCamera");
    camera.AddComponent<engine::Camera>().farClipPlane = scene.farPlane;
    camera.AddComponent<engine::AudioListener>();
    camera.transform().SetPosition(scene.cameraPosition);
    // The pitch is stored in degrees while glm wants radians. Only the x angle is set, so the
    // camera tilts without turning or rolling.
    camera.transform().SetRotation(glm::quat(glm::radians(glm::vec3(scene.cameraPitchDegrees, 0.0f, 0.0f))));
    // The far end of the track fades into the sky before the clip plane cuts it off.
    auto& look = engine::RenderSettings::current();
    look.fog = true;
    look.fogStartDistance = scene.fogStart;
    look.fogEndDistance = scene.fogEnd;
    // Takes the sky colour as it stands now. With a different colour the far end of the track
    // would show as a band against the sky.
    look.fogColor = look.skyColor;
    GameManager& manager = BuildGameManager(e);
    BuildStartScenery(e, manager.lanePositions[2] - manager.lanePositions[1]);
    GameObject& canvas = Make(e, "Canvas", "Canvas");
    canvas.SetLayer(5);
    canvas.AddComponent<engine::Canvas>();
    auto& menus = Make(e, "MenuManager", "MenuManager").AddComponent<MenuManager>();
    // StartRun opens this entry by its HUDController state, so it has to be in the list before a
    // run begins.
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::HUDController, false, HudScreen()));
    AddScreens(menus);
    BuildSoundManager(e);
    AddDailyChallenge(Make(e, "DailyChallenge"));  // sets up the day's word as the scene starts
    Make(e, "PlayerPowerManager").AddComponent<PlayerPowerManager>();
    Make(e, "PowerUpGenerator").AddComponent<PowerUpGenerator>().powerUps = PowerUpPickups();
    PlayerScript& runner = BuildRunner(e, manager);
    // Added here and not with the other camera components, because its target exists only once the
    // runner is built.
    camera.AddComponent<CameraFollowScript>().target = runner.transform();
    BuildGamePlay(e, runner, *camera.GetComponent<engine::Camera>(), *canvas.GetComponent<engine::Canvas>());

    BuildTrack(e, manager);
    BuildRunnerEffects(e, runner, camera);

    GameObject& controls = Make(e, "Controls");
    controls.AddComponent<SwipeControl>();
    controls.AddComponent<KeyboardControls>();
}

// Call only when the scene has started, as the three singletons are used without a test. The track
// is started before the runner is switched on, and the run's screen opens last.
void StartRun() {
    PlatformManager::instance->gameStartFunction();
    GamePlayManager::Instance()->player->SetActive(true);
    MenuManager::Instance()->PushMenu(ScreenState::HUDController);
}

// The order is set before the component is created. At 100 its Start comes after that of the
// managers, which RegisterScenes places at -20, -10 and -5.
void PlayAtOnce(engine::Engine& engine) {
    engine::Engine::SetExecutionOrder<RunStarter>(100);
    Make(engine, "RunStarter").AddComponent<RunStarter>();
}

void RegisterScenes(engine::Engine& engine) {
    GameLinks::current = Tables().links;
    // Lower numbers go first: GameManager, then MenuManager, then GamePlayManager. Keep the values
    // in this order when adding another, and below the 100 of RunStarter.
    engine::Engine::SetExecutionOrder<GameManager>(-20);
    engine::Engine::SetExecutionOrder<MenuManager>(-10);
    engine::Engine::SetExecutionOrder<GamePlayManager>(-5);
    // Only the builder functions are handed over here, so registering creates no objects.
    engine.RegisterScene("Game", BuildGameScene);
    engine.RegisterScene("Boot", BuildBootScene);
}

}  // namespace content
