/*
 * Builds four separate JSON snapshots from what the engine holds at the moment of the call, with
 * no state kept between calls. Scene objects are looked up by type and services through
 * TryService, so a source that is absent still gives an answer: null for the boot screen and the
 * consent answers, an empty array for the links and the buttons.
 */
#include "harness/BootReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/AutoLoadNextScene.h"
#include "game/flow/loading_tips_manager.h"
#include "game/services/Consent.h"

namespace app {

nlohmann::json BootReport(const engine::Engine& engine) {
    const AutoLoadNextScene* boot = engine.FindObjectOfType<AutoLoadNextScene>().get();
    if (!boot) return nullptr;
    const loading_tips_manager* tips = engine.FindObjectOfType<loading_tips_manager>().get();
    // An unset popup reads as false, but an unset slider or tip text reads as null, so a bar
    // standing at 0 can be told from no bar.
    return {{"popup", boot->GDPR_PopUp && boot->GDPR_PopUp->activeInHierarchy()},
            {"progress", boot->loaderSlider ? nlohmann::json(boot->loaderSlider->value()) : nlohmann::json(nullptr)},
            {"tip", tips && tips->main_text ? nlohmann::json(tips->main_text->text) : nlohmann::json(nullptr)}};
}

nlohmann::json LinksReport(const engine::Engine& engine) {
    const auto* opener = engine.TryService<engine::LinkOpener>();
    return opener ? nlohmann::json(opener->opened()) : nlohmann::json::array();
}

nlohmann::json ConsentReport(const engine::Engine& engine) {
    // A read may store a value back in its right type.
    auto* store = engine.TryService<engine::PreferencesStore>();
    if (!store) return nullptr;
    return {{Consent::kConsentKey, store->GetInt(Consent::kConsentKey)},
            {AutoLoadNextScene::kConsentKey, store->GetInt(AutoLoadNextScene::kConsentKey)}};
}

nlohmann::json ButtonsReport(const engine::Engine& engine) {
    auto* ui = engine.TryService<engine::UiSystem>();
    return ui ? nlohmann::json(ui->FingerPressableButtons()) : nlohmann::json::array();
}

}  // namespace app
