#pragma once

#include "engine/core/GameObject.h"

namespace content {

// The consent screen (Consent) filling `parent`: a heading, the policy text, scrolled in
// its view when long, and the "ConsentAcceptButton", "ConsentDeclineButton" and
// "ConsentPrivacyButton", which show once the text is there.
engine::GameObject& AddConsentScreen(engine::GameObject& parent);

}  // namespace content
