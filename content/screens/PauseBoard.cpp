/*
 * Builds the wooden "PAUSED" sign that stands in front of the main camera and routes the pause
 * card's buttons. OpenPauseBoard finds or makes a stage under the camera, builds the board on it,
 * publishes the board's script and starts it moving. The three button functions share Step, which
 * picks between the board and the HUD at the moment of the press. The state they share is
 * PauseScreenScript::instance, so it has to be set before a press can reach the board.
 */
#include "content/screens/PauseBoard.h"

#include <string>

#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "content/pickups/Letters.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/screens/run/HudController.h"
#include "game/screens/run/PauseScreenScript.h"

namespace content {
namespace {

using engine::GameObject;

// The stage maps the board's shown position to just below the pause card, 8 ahead of the
// camera; the slides of 6 to either side leave the view.
constexpr glm::vec3 kBoardInView{0.0f, -3.3f, 8.0f};
// The script works in its own coordinates. Subtracting its shown position here means stage offset
// plus kShown comes out at kBoardInView, whatever value kShown has.
constexpr glm::vec3 kStageOffset = kBoardInView - PauseScreenScript::kShown;
constexpr float kLetterHeight = 0.6f;

void BuildBoard(GameObject& root) {
    using namespace engine::Meshes;
    const auto wood = SharedMaterial("pauseboard.wood", Rgb(0x8A5A2B));
    const auto face = SharedMaterial("pauseboard.face", Rgb(0xFFF8EC));
    const auto ink = SharedMaterial("pauseboard.ink", Rgb(0xFF9F1C), false);
    Shape(root, "Frame", Box(), wood, glm::vec3(0.0f), {4.4f, 1.7f, 0.25f});
    Shape(root, "Face", Box(), face, {0.0f, 0.0f, -0.1f}, {4.1f, 1.4f, 0.1f});
    for (const float side : {-1.6f, 1.6f}) Shape(root, "Post", Box(), wood, {side, -1.4f, 0.05f}, {0.22f, 1.4f, 0.22f});
    const std::string word = "PAUSED";
    // Centres the word on the board: with six letters the first sits at (0 - 2.5) * 0.64 = -1.6
    // and the last at +1.6.
    for (std::size_t i = 0; i < word.size(); ++i) {
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(word.size() - 1)) * 0.64f;
        Shape(root, "Letter", BlockLetter(word[i]), ink, {x, 0.0f, -0.25f}, glm::vec3(kLetterHeight));
    }
    root.AddComponent<PauseScreenScript>();
}

engine::Transform& Stage(GameObject& camera) {
    // The stage is kept between pauses, so a second pause reuses it instead of hanging another one
    // on the camera.
    if (engine::Ref<GameObject> stage = camera.FindChild("PauseStage")) return stage->transform();
    engine::Transform& stage = Joint(camera, "PauseStage", kStageOffset);
    return stage;
}

// Through the live board, or straight to the HUD when there is none.
template <class BoardStep, class HudStep>
void Step(HudController& hud, BoardStep board, HudStep own) {
    if (const engine::Ref<PauseScreenScript> live = PauseScreenScript::instance) {
        ((*live).*board)();
    } else {
        (hud.*own)();
    }
}

}  // namespace

void OpenPauseBoard() {
    const engine::Ref<GamePlayManager> gameplay = GamePlayManager::Instance();
    // With no run or no camera no board is made, and Step sends presses to the HUD unless a board
    // is already live.
    if (!gameplay || !gameplay->mainCamera) return;
    engine::Transform& stage = Stage(gameplay->mainCamera->gameObject());
    GameObject& board = engine::Instantiate({"PauseBoard", BuildBoard}, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &stage);
    // Lines the board up with the stage, and so with the camera, whichever way the camera is
    // turned.
    board.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    PauseScreenScript& script = *board.GetComponent<PauseScreenScript>();
    // The board answers the buttons from now on, not only from its first frame.
    PauseScreenScript::instance = script;
    script.BringItForward();
}

void PauseResume(HudController& hud) { Step(hud, &PauseScreenScript::ResumeButtonClicked, &HudController::ResumeCallBack); }
void PauseRestart(HudController& hud) { Step(hud, &PauseScreenScript::RestartButtonClicked, &HudController::ReStart); }
void PauseHome(HudController& hud) { Step(hud, &PauseScreenScript::MainMenuButtonClicked, &HudController::HomeCallBack); }

}  // namespace content
