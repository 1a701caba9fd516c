/*
 * Shows SDL's error box without a parent window and turns its zero into true.
 */
#include "engine/window/SdlMessageBox.h"

#include <SDL.h>

namespace engine {

bool ShowErrorMessage(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace engine
