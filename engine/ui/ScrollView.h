#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A view on something taller than itself, scrolled up and down by a drag, by a mouse wheel
// over it and by the Up, Down, Page Up and Page Down keys while it is shown. The interface
// draws no clipping, so what shows is for the view to choose: only what fits it whole.
class ScrollView : public Selectable {
public:
    float viewHeight = 0.0f;  // canvas units
    Ref<GameObject> moreBelow;  // shown while more waits below the view
    int stepsPerNotch = 1;      // of the wheel

    // How far it is scrolled, in canvas units from the top; kept inside what there is.
    void ScrollTo(float offset);
    float offset() const { return offset_; }
    float maxOffset() const;

protected:
    // The height of all there is to see, in canvas units.
    virtual float contentHeight() const = 0;
    // How far one arrow key or notch of the wheel scrolls.
    virtual float step() const = 0;
    // Shows what is at this offset, already kept inside.
    virtual void Show(float offset) = 0;

    void Start() override { ScrollTo(offset_); }
    void Update() override;
    void OnPointerDown(glm::vec2 position, const UiRect& rect) override;
    void OnPointerDrag(glm::vec2 position, const UiRect& rect) override;
    bool OnScroll(float notches) override;

private:
    // Whole steps that fit the view.
    float page() const;

    float offset_ = 0.0f;
    float grabY_ = 0.0f;
    float grabOffset_ = 0.0f;
};

}  // namespace engine
