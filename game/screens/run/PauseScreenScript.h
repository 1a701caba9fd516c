#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

// A pause board in the 3D scene that slides in behind the HUD's pause card and away again.
// Its positions are in the space of its parent, a stage carried by the camera, so it is
// seen wherever the run has got to. Its buttons resume, restart or leave the run through
// the HUD, and each removes the board once its slide is over.
// Built by OpenPauseBoard() in content/screens/PauseBoard.cpp.
class PauseScreenScript : public engine::Behaviour {
public:
    static engine::Ref<PauseScreenScript> instance;

    static constexpr glm::vec3 kPlaced{-20.0f, 0.0f, 3.0f};   // out of view until brought forward
    static constexpr glm::vec3 kEntry{6.0f, 0.0f, 2.0f};
    static constexpr glm::vec3 kShown{-20.0f, 20.0f, 2.0f};
    static constexpr glm::vec3 kSentBack{-14.0f, 20.0f, 2.0f};
    static constexpr glm::vec3 kLeft{-26.0f, 20.0f, 2.0f};    // after restart and main menu
    static constexpr float kSlideSeconds = 0.8f;
    static constexpr float kRemoveSeconds = 1.0f;

    void BringItForward();
    void SendItBack();
    void ResumeButtonClicked();
    void RestartButtonClicked();
    void MainMenuButtonClicked();
    // Destroys the board once a second has passed, after its slide.
    void DestroyPauseScreen();

protected:
    void Start() override;

private:
    void SlideTo(const glm::vec3& target, bool overshoot);
};
