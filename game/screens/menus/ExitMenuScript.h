#pragma once

#include "engine/render/Animation.h"
#include "game/flow/BaseMenu.h"

// The program's loop ends once this is requested. The program provides it to the engine as
// a service; without it a quit is only logged.
struct ApplicationQuit {
    bool requested = false;
};

// The popup asking whether to leave the game; the back key on the main menu opens it.
class ExitMenuScript : public BaseMenu {
public:
    engine::Ref<engine::Animation> popupReverseAnimation;  // has the clip "PopupClose"

    void ExitYesCallBack();
    // Plays the closing clip and returns to the main menu a second later.
    void ExitNoCallBack();

protected:
    void Start() override;

private:
    void DisablePopup();
};
