#pragma once

#include "engine/core/Component.h"
#include "game/flow/GameState.h"

// Base of every screen: the state it stands for and whether it leaves the screen below
// it visible.
class BaseMenu : public engine::Behaviour {
public:
    ScreenState state = ScreenState::MainMenu;
    bool isPopup = false;

    // Back buttons call this; it goes back one screen.
    virtual void BackBtnPressed();
    virtual void NextButtonPressed() {}

    // The menu manager calls these around every show and hide, on the live copy of the menu.
    virtual void MenuWillAppear() {}
    virtual void MenuDidAppear() {}
    virtual void MenuWillDisappear() {}
    virtual void MenuDidDisappear() {}
};
