/*
 * Opens a link through SDL and, on failure, logs SDL's reason beside a shortened link.
 */
#include "engine/window/SdlLinkOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool SdlLinkOpener::Launch(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("the desktop could not open " + CutShort(url, 200) + ": " + SDL_GetError());
    return false;
}

}  // namespace engine
