/*
 * Recomputes the column from scratch on each late update: with edge 20 and gap 16, two shown
 * notices 100 high centre at 70 and 186.
 */
#include "game/screens/run/NoticeStack.h"

#include "engine/core/GameObject.h"

void NoticeStack::LateUpdate() {
    float along = edge;
    for (const engine::Ref<engine::RectTransform>& notice : notices) {
        if (!notice || !notice->gameObject().activeSelf()) continue;
        const float middle = along + notice->sizeDelta.y * 0.5f;
        notice->anchoredPosition.y = downwards ? -middle : middle;
        along += notice->sizeDelta.y + gap;
    }
}
