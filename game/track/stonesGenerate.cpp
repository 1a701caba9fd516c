/*
 * Hides the starting stones at first; PlatformManager shows them on a run's last patch.
 */
#include "game/track/stonesGenerate.h"

void stonesGenerate::Start() {
    if (startingStones) startingStones->SetActive(false);
}
