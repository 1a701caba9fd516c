/*
 * Delays the named call after a click and checks the target again then, since it may be gone by
 * that time.
 */
#include "game/behaviours/MyButtonScript.h"

void MyButtonScript::OnMouseDown() {
    if (!scriptToCall) return;
    if (soundOnClick) soundOnClick->Play();
    Invoke(&MyButtonScript::CallTarget, 0.2f);
}

void MyButtonScript::CallTarget() {
    if (!scriptToCall) return;
    if (auto* target = dynamic_cast<NamedMethods*>(scriptToCall.get())) target->CallMethod(methodToInvoke);
}
