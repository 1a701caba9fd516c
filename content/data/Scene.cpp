/*
 * Reads the scene's numbers from the table and its nested camera and fog objects, each within
 * fixed limits or limits set by a value read before it.
 */
#include "content/data/Scene.h"

namespace content {

SceneTuning ReadSceneTuning(const DataField& table) {
    SceneTuning tuning;
    tuning.unicornRunSeconds = table["unicornRunSeconds"].Int(1, 600);
    tuning.powerSeconds = table["powerSeconds"].Int(1, 600);
    tuning.upperCoins = table["upperCoins"].Int(0, 10000);
    tuning.gapBetweenCoins = table["gapBetweenCoins"].Float(0.5f, 100.0f);
    tuning.trackCurve = table["trackCurve"].Float(-0.1f, 0.1f);
    const DataField camera = table["camera"];
    // Exactly three items are demanded, which keeps the loop's index within the vector.
    const std::vector<DataField> at = camera["position"].Items(3, 3);
    for (std::size_t i = 0; i < at.size(); ++i) tuning.cameraPosition[static_cast<int>(i)] = at[i].Float(-100.0f, 100.0f);
    tuning.cameraPitchDegrees = camera["pitchDegrees"].Float(-89.0f, 89.0f);
    tuning.farPlane = camera["farPlane"].Float(10.0f, 10000.0f);
    const DataField fog = table["fog"];
    // The track must fade out before the far plane cuts it off.
    tuning.fogEnd = fog["end"].Float(1.0f, tuning.farPlane);
    // With a fog end of 350, a start of 360 fails as "fog.start must be a number from 0 to 350,
    // not 360".
    tuning.fogStart = fog["start"].Float(0.0f, tuning.fogEnd);
    return tuning;
}

}  // namespace content
