#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

// Keeps the HUD's notices in the band under the runner, clear of the lanes ahead: the ones
// shown stack upwards from the band's bottom in the order given, so two shown at once never
// cover each other.
class NoticeStack : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::RectTransform>> notices;
    float bottom = 20.0f;  // canvas units above the lower edge
    float gap = 16.0f;

protected:
    void LateUpdate() override;
};
