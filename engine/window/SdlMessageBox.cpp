#include "engine/window/SdlMessageBox.h"

#include <SDL.h>

namespace engine {

void ShowErrorMessageBox(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace engine
