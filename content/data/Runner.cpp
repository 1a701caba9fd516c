/*
 * Fetches the lane distance anew on each call and throws unless it is above zero.
 */
#include "content/data/Runner.h"

#include <stdexcept>

#include "content/data/DataFiles.h"

namespace content {

float LaneSpacing() {
    float spacing = 0.0f;
    ReadData("runner.json", [&](const nlohmann::json& data) {
        spacing = data.at("laneSpacing").get<float>();
        if (!(spacing > 0.0f)) throw std::runtime_error("laneSpacing must be above 0");
    });
    return spacing;
}

}  // namespace content
