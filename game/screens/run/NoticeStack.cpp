#include "game/screens/run/NoticeStack.h"

#include "engine/core/GameObject.h"

void NoticeStack::LateUpdate() {
    float up = bottom;
    for (const engine::Ref<engine::RectTransform>& notice : notices) {
        if (!notice || !notice->gameObject().activeSelf()) continue;
        notice->anchoredPosition.y = up + notice->sizeDelta.y * 0.5f;
        up += notice->sizeDelta.y + gap;
    }
}
