#include "game/progress/Missions.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/flow/ScriptDontDestory.h"

namespace {

bool Locked(const std::string& key) { return engine::PlayerPrefs::GetString(key) == "locked"; }

}  // namespace

void CountTowardMission(const std::string& key, int& counter, int goal) {
    if (counter <= goal && Locked(key)) ++counter;
    if (counter >= goal && Locked(key)) {
        engine::PlayerPrefs::SetString(key, "Unlocked");
        if (const engine::Ref<ScriptDontDestory> kept = ScriptDontDestory::Instance()) kept->missionCompleteCheck = true;
    }
}
