#pragma once

#include "engine/core/Event.h"
#include "engine/ui/RectDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between a minimum and a maximum, set by pressing or dragging along it from
// left to right. Its fill rect is stretched from the left edge up to the value and its
// handle rect placed at it; both should lie below the slider.
class Slider : public Selectable, public RectDriver {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;

    // A maximum below the minimum is raised to it. The value is kept inside.
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);
    // Clamped, and rounded when whole numbers; onValueChanged hears a change.
    void SetValue(float value);
    void SetNormalizedValue(float fraction);

    void DriveRects(const UiRect& own) override;

protected:
    void OnPointerDown(glm::vec2 position, const UiRect& rect) override;
    void OnPointerDrag(glm::vec2 position, const UiRect& rect) override;

private:
    void FollowPointer(glm::vec2 position, const UiRect& rect);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

}  // namespace engine
