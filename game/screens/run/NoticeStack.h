#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

// Keeps a column of the HUD's widgets packed: the ones shown stack from one edge in the
// order given, so two shown at once never cover each other and a hidden one leaves no gap.
// The notices stack upwards from the band under the runner, clear of the lanes ahead; the
// power bars stack downwards from under the day's word.
class NoticeStack : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::RectTransform>> notices;
    float edge = 20.0f;  // canvas units from the edge the column starts at
    float gap = 16.0f;
    bool downwards = false;  // from the top edge, for widgets anchored there

protected:
    void LateUpdate() override;
};
