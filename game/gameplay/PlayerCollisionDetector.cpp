/*
 * Decides what happens when the runner touches something, by the tag of the touched object.
 * OnTriggerEnter drops hurdles while they are ignored, looks the tag up in a table of rules, runs
 * the rule and then tells the hitHurdle or pickedUp listeners according to its outcome. Most
 * hurdle rules check the tutorial first, then the blinking after a revive, then the jetpack and
 * the unicorn run, and end in a rewind, a crash or a save. Pickup rules switch on a power or count
 * a coin or letter, and use delayed calls to end the effects they started.
 */
#include "game/gameplay/PlayerCollisionDetector.h"

#include <charconv>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/challenge/DailyChallengeManager.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/GamePlayGUI.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/progress/Missions.h"
#include "game/runner/ModelClips.h"
#include "game/runner/PlayerScript.h"
#include "game/runner/TimeBody.h"
#include "game/screens/menus/SoundManager.h"
#include "game/screens/run/HudController.h"
#include "game/support/OptionalObjects.h"

using engine::Ref;

namespace {

constexpr float kSpriteAnimSeconds = 2.5f;
constexpr float kQuietMusicSeconds = 2.5f;
constexpr float kLetterPopUpSeconds = 2.5f;
constexpr float kLetterReloadSeconds = 0.11f;
constexpr float kQuietMusicVolume = 0.1f;

// Any stored value other than 1 means the tutorial is still running.
bool InTutorial() { return engine::PlayerPrefs::GetInt("Tutorial") != 1; }
// The flag reads the other way round: BlinkingCol is false while the protection lasts and true
// once GamePlayManager's blinking has finished.
bool Blinking() { return !GameManager::BlinkingCol; }
// Dereferenced without a check, as in Runner below, so both objects must exist before a rule that
// uses them can run.
PlayerPowerManager& Powers() { return *PlayerPowerManager::instance; }
bool Flying() { return Powers().isJetpackEnabled; }
bool OnUnicorn() { return Powers().isUnicornRunPower; }
PlayerScript& Runner() { return *PlayerScript::instance; }

// The length along the track of what was touched: its object's box, or the collider's bounds.
float LengthOf(engine::Collider& other) {
    if (const Ref<engine::BoxCollider> box = other.GetComponent<engine::BoxCollider>()) return box->bounds().size().z;
    return other.bounds().size().z;
}

}  // namespace

bool PlayerCollisionDetector::playerColliderOnWhichPatch = false;
// Static, so the value belongs to no single detector and stays until something sets it again.
bool PlayerCollisionDetector::hurdlesIgnored = false;
Ref<PlayerCollisionDetector> PlayerCollisionDetector::instance;

// Lists the tags that hurdlesIgnored holds back; pickups and "PositionPlus" keep working
// meanwhile. A new hurdle needs an entry both here and in RuleFor, or it would still hit while
// hurdles are ignored.
bool IsHurdleTag(const std::string& tag) {
    return tag == "Train" || tag == "Trainx" || tag == "SmallBarigade" || tag == "LargeBarigade" ||
           tag == "LargeBarigadeTut" || tag == "Side Collider";
}

Ref<PlayerCollisionDetector> PlayerCollisionDetector::Instance() {
    if (!instance) instance = engine::FindObjectOfType<PlayerCollisionDetector>();
    return instance;
}

// The table is built on the first call and never changes, so the returned pointer stays valid. An
// unknown tag gives null, which the caller takes as nothing to do. Both jetpack tags share a rule,
// which tells them apart by the tag.
const PlayerCollisionDetector::Rule* PlayerCollisionDetector::RuleFor(const std::string& tag) {
    using D = PlayerCollisionDetector;
    static const std::unordered_map<std::string, Rule> rules = {
        {"Train", &D::OnTrain},
        {"SmallBarigade", &D::OnSmallBarigade},
        {"LargeBarigade", &D::OnLargeBarigade},
        {"LargeBarigadeTut", &D::OnLargeBarigadeTut},
        {"Trainx", &D::OnTrainx},
        {"Side Collider", &D::OnSideCollider},
        {"PositionPlus", &D::OnPositionPlus},
        {"Coin", &D::OnCoin},
        {"MagnetPower", &D::OnMagnet},
        {"DoubleCoin", &D::OnDoubleCoin},
        {"DoubleScore", &D::OnDoubleScore},
        {"JatPackPower", &D::OnJetPack},
        {"JatPackPowerPeacock", &D::OnJetPack},
        {"alphabet", &D::OnAlphabet},
    };
    const auto found = rules.find(tag);
    return found == rules.end() ? nullptr : &found->second;
}

void PlayerCollisionDetector::OnTriggerEnter(engine::Collider& other) {
    // Taken before the rule runs, because a rule may destroy or switch off the touched object
    // while the listeners still need its tag.
    const std::string tag = other.tag();
    if (hurdlesIgnored && IsHurdleTag(tag)) return;
    const Rule* rule = RuleFor(tag);
    if (!rule) return;
    // The first star reads the table entry, the second calls the member function it points to.
    // Listeners are told only after the rule has finished, so they see the powers, counts and run
    // phase it left behind.
    switch ((this->**rule)(other)) {
        case Outcome::Hit: hitHurdle.Invoke(tag); break;
        case Outcome::PickedUp: pickedUp.Invoke(tag); break;
        case Outcome::Nothing: break;
    }
}

// With neither power the runner crashes; with the unicorn run, flying or not, it is saved; both
// report a hit. Flying alone passes over the train and reports nothing.
PlayerCollisionDetector::Outcome PlayerCollisionDetector::OnTrain(engine::Collider& other) {
    if (InTutorial()) {
        TutorialRewind();
        return Outcome::Hit;
    }
    if (Blinking()) return Outcome::Nothing;
    const Ref<engine::Transform> parent = other.transform().parent();
    // Only a train whose parent is tagged "TempPatch" records its length, and it does so whether
    // the runner then crashes, is saved or flies past.
    if (parent && parent->gameObject().CompareTag("TempPatch")) {
        GameManager::Instance()->zAxis = LengthOf(other);
        playerColliderOnWhichPatch = true;
    }
    // Both powers are read once, before the crash or the save, so the outcome follows the state at
    // the moment of contact whatever those calls change.
    const bool flying = Flying();
    const bool unicorn = OnUnicorn();
    if (!flying && !unicorn) Crash();
    if (unicorn) UnicornSave(true);
    return flying && !unicorn ? Outcome::Nothing : Outcome::Hit;
}

PlayerCollisionDetector::Outcome PlayerCollisionDetector::OnSmallBarigade(engine::Collider&) {
    // The tutorial comes before the blinking check, so a tutorial contact rewinds even while the
    // runner blinks.
    if (InTutorial()) {
        TutorialRewind();
        return Outcome::Hit;
    }
    if (Blinking()) return Outcome::Nothing;
    return Barricade();
}

// Rolling passes under it, with or without the unicorn run.
PlayerCollisionDetector::Outcome PlayerCollisionDetector::OnLargeBarigade(engine::Collider&) {
    if (InTutorial()) {
        TutorialRewind();
        return Outcome::Hit;
    }
    // The roll counts only once the tutorial is done: before that, this tag rewinds a rolling
    // runner too, unlike OnLargeBarigadeTut.
    if (Blinking() || Runner().isRolling) return Outcome::Nothing;
    return Barricade();
}

// Shared by the small and large barricades once their own exceptions are ruled out. It chooses as
// OnTrain does, but records no patch length and plays the sprite animation before the save.
PlayerCollisionDetector::Outcome PlayerCollisionDetector::Barricade() {
    const bool flying = Flying();
    const bool unicorn = OnUnicorn();
    if (!flying && !unicorn) Crash();
    if (unicorn) UnicornSave(false);
    return flying && !unicorn ? Outcome::Nothing : Outcome::Hit;
}

// Whatever the tutorial key says: this barricade only stands on the tutorial stretch.
PlayerCollisionDetector::Outcome PlayerCollisionDetector::OnLargeBarigadeTut(engine::Collider&) {
    if (Runner().isRolling || Blinking()) return Outcome::Nothing;
    TutorialRewind();
    return Outcome::Hit;
}

// The blinking after a revive does not protect from this hurdle, nor does the unicorn run.
PlayerCollisionDetector::Outcome PlayerCollisionDetector::OnTrainx(engine::Collider&) {
    if (InTutorial()) {
        TutorialRewind();
        return Outcome::Hit;
    }
    GamePlayManager::Instance()->brigeDetection = true;
    // Puts the runner back in the lane it came from, as a side collider does.
    Runner().currentLane = Runner().previousLane;
    // This is the detector's own object, not the hurdle that was touched.
    gameObject().SetActive(false);
    // Only flying without the unicorn run leaves here, with the hit still reported; every other
    // combination goes on to the crash.
    if (Flying() && !OnUnicorn()) return Outcome::Hit;
    Crash();
    const auto& holders = GameManager::Instance()->currentPlayer;
    if (!holders.empty() && holders.front()) {
        // The first holder is placed 5 units above and 10 units ahead of the detector's position.
        holders.front()->transform().SetPosition(transform().position() + glm::vec3(0.0f, 5.0f, 10.0f));
    }
    return Outcome::Hit;
}

// A side hit never ends the run: it only undoes the lane change and tells the listeners. It has no
// tutorial case, so it acts the same there.
PlayerCollisionDetector::Outcome PlayerCollisionDetector::OnSideCollider(engine::Collider&) {
    if (Blinking()) return Outcome::Nothing;
    Runner().currentLane = Runner().previousLane;
    return Outcome::Hit;
}

PlayerCollisionDetector::Outcome PlayerCollisionDetector::OnPositionPlus(engine::Collider& other) {
    // Moves the runner past the touched object along the track: a length of 20 gives a step of 25.
    // The height and the lane position stay as they are.
    transform().SetPosition(transform().position() + glm::vec3(0.0f, 0.0f, LengthOf(other) + 5.0f));
    return Outcome::Nothing;
}

PlayerCollisionDetector::Outcome PlayerCollisionDetector::OnCoin(engine::Collider& other) {
    GamePlayGUI::Instance()->OnCoinCollected();
    const Ref<SoundManager> sound = SoundManager::Instance();
    // Cuts off the sound still playing, so that in a row of coins each pickup is heard from its
    // start.
    sound->oneshot->Stop();
    sound->Play_OneShot(sound->_coinsPickUp);
    // Coins are switched off rather than destroyed, unlike the magnet, double-score and letter
    // pickups.
    other.gameObject().SetActive(false);
    return Outcome::PickedUp;
}

PlayerCollisionDetector::Outcome PlayerCollisionDetector::OnMagnet(engine::Collider& other) {
    Powers().EnableMagnet();
    ShowSaveParticle();
    CountTowardMission(kMagnetMission, GameManager::Instance()->missionThreeCounter);
    const Ref<SoundManager> sound = SoundManager::Instance();
    sound->Play_OneShot(sound->_Slide);
    engine::Destroy(other.gameObject());
    return Outcome::PickedUp;
}

// The pickup stays where it is.
PlayerCollisionDetector::Outcome PlayerCollisionDetector::OnDoubleCoin(engine::Collider&) {
    GameManager::Instance()->X2Animation = true;
    Powers().EnableDoubleCoin();
    ShowSaveParticle();
    CountTowardMission(kDoubleCoinsMission, GameManager::Instance()->missionSevenCounter);
    SoundManager::Instance()->PowerUpSound();
    return Outcome::PickedUp;
}

PlayerCollisionDetector::Outcome PlayerCollisionDetector::OnDoubleScore(engine::Collider& other) {
    Powers().EnableDoubleScore();
    ShowSaveParticle();
    SoundManager::Instance()->PowerUpSound();
    engine::Destroy(other.gameObject());
    return Outcome::PickedUp;
}

// A crashed runner takes no jetpack. The pickup stays where it is.
PlayerCollisionDetector::Outcome PlayerCollisionDetector::OnJetPack(engine::Collider& other) {
    // GameIsOver and Crash both play this clip, so finding it running marks a runner that has
    // already crashed.
    if (IsPlayingClip(Runner().playerFBX, "DeathOne")) return Outcome::Nothing;
    const bool peacockLook = other.CompareTag("JatPackPowerPeacock");
    GameManager& manager = *GameManager::Instance();
    // Exactly one of the two looks is set, and both are in place before EnableJetPack runs below.
    manager.peaCock = peacockLook;
    manager.unicorn = !peacockLook;
    ShowSaveParticle();
    const Ref<SoundManager> sound = SoundManager::Instance();
    sound->BGM->volume = kQuietMusicVolume;
    sound->Play_OneShot(sound->_Slide);
    Powers().EnableJetPack();
    // Ends the quiet spell: the music drops to a tenth for 2.5 s so that the pickup sound stands
    // out, then returns to full.
    Invoke(&PlayerCollisionDetector::BgSoundVolumeHigh, kQuietMusicSeconds);
    return Outcome::PickedUp;
}

PlayerCollisionDetector::Outcome PlayerCollisionDetector::OnAlphabet(engine::Collider& other) {
    if (const Ref<HudController> hud = HudController::Instance()) SetActiveIfSet(hud->dailyChallengePopUp, true);
    const Ref<DailyChallengeManager> daily = DailyChallengeManager::Instance;
    // A letter's name is its position in the word; a name that is no number records nothing.
    const std::string& name = other.gameObject().name();
    int position = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), position);
    // The whole name must be digits for the letter to count: "3" gives position 3, while "3
    // (Clone)" stops at the space and is refused, and an empty name is an error. The sound, the
    // pop-up and the removal below happen either way.
    if (daily && error == std::errc() && end == name.data() + name.size()) {
        // The last letter also stores the word complete, the reward waiting and the streak:
        // one commit, so a kill can never leave the reward without its streak.
        engine::PlayerPrefs::Transaction pick;
        // Must stay inside this block, because the transaction lasts only until the closing brace.
        daily->UpdateIndexValue(position);
    }
    // The challenge data is set up again shortly afterwards, once the pick above has been recorded
    // and its transaction has ended.
    Invoke(&PlayerCollisionDetector::waitLetter, kLetterReloadSeconds);
    SoundManager::Instance()->AlphabetsSound();
    ShowSaveParticle();
    if (daily) SetActiveIfSet(daily->dailyChallengePanel, true);
    Invoke(&PlayerCollisionDetector::DisableDailyChallengePopUp, kLetterPopUpSeconds);
    engine::Destroy(other.gameObject());
    return Outcome::PickedUp;
}

// GameIsOver plays the death clip only on the call that ends the run; asking for it here covers a
// crash that comes when the run is already over.
void PlayerCollisionDetector::Crash() {
    GamePlayManager::Instance()->GameIsOver();
    PlayClip(Runner().playerFBX, "DeathOne");
}

// Trains pass true and run the save before the sprite animation; barricades pass false and run it
// after. Either way the double-tap button goes last. The HUD is used without a check, so it must
// exist while the unicorn run is on.
void PlayerCollisionDetector::UnicornSave(bool recoverFirst) {
    const Ref<HudController> hud = HudController::Instance();
    if (recoverFirst) hud->DoubleTapSavePlayer();
    DoubleTapPowerSpriteAnim();
    if (!recoverFirst) hud->DoubleTapSavePlayer();
    SetActiveIfSet(hud->doubleTapPower, false);
}

// Stops the runner and leaves the rewind itself to TimeBody. The speed drops to 0 even when no
// TimeBody is found.
void PlayerCollisionDetector::TutorialRewind() {
    if (const Ref<TimeBody> rewind = engine::FindObjectOfType<TimeBody>()) rewind->isRewinding = true;
    Runner().speed = 0.0f;
}

void PlayerCollisionDetector::ShowSaveParticle() const {
    SetActiveIfSet(GamePlayManager::Instance()->playerSaveParticle, true);
}

void PlayerCollisionDetector::DoubleTapPowerSpriteAnim() {
    if (const Ref<HudController> hud = HudController::Instance()) SetActiveIfSet(hud->doubleTapSpriteAnim, true);
    ShowSaveParticle();
    // This timer hides both the sprite animation and the save particle. Pickups show the same
    // particle through ShowSaveParticle but start no timer of their own to hide it.
    Invoke(&PlayerCollisionDetector::DeactiveDoulbeTapSpriteAnim, kSpriteAnimSeconds);
}

void PlayerCollisionDetector::DeactiveDoulbeTapSpriteAnim() {
    SetActiveIfSet(GamePlayManager::Instance()->playerSaveParticle, false);
    if (const Ref<HudController> hud = HudController::Instance()) SetActiveIfSet(hud->doubleTapSpriteAnim, false);
}

void PlayerCollisionDetector::waitLetter() {
    // Looked up again instead of being kept from the pickup, because the manager may be gone by
    // the time the delayed call runs.
    if (const Ref<DailyChallengeManager> daily = DailyChallengeManager::Instance) daily->Initialize_Challenge_Data();
}

void PlayerCollisionDetector::DisableDailyChallengePopUp() {
    if (const Ref<HudController> hud = HudController::Instance()) SetActiveIfSet(hud->dailyChallengePopUp, false);
}

void PlayerCollisionDetector::BgSoundVolumeHigh() { SoundManager::Instance()->BGM->volume = 1.0f; }
