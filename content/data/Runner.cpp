#include "content/data/Runner.h"

namespace content {

float ReadLaneSpacing(const DataField& table) {
    // Closer, the 4.5-wide train cars of neighbouring lanes touch; further, a lane change at
    // 30 units a second takes a third of a second or more.
    return table["laneSpacing"].Float(5.0f, 10.0f);
}

}  // namespace content
