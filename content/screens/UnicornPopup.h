#pragma once

#include "engine/core/Template.h"

namespace content {

// The popup selling unicorn charges over the screen below: the coins and the charges with
// their icons, "BuyUnicornButton" buying one charge, "UnicornStoreButton" leading to the
// store, "UnicornCloseButton" closing it, and the notice shown when the coins run short,
// closed by "NotEnoughCloseButton".
engine::Template UnicornChargePopup();

}  // namespace content
