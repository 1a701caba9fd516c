#pragma once

#include "engine/platform/LinkOpener.h"

namespace engine {

// Hands web links to the desktop's own opener through SDL, with no shell in between.
class SdlLinkOpener : public LinkOpener {
protected:
    bool Launch(const std::string& url) override;
};

}  // namespace engine
