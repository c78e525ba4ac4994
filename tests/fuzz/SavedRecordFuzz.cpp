// The saved record as the save manager hands it to the game controller at start, and its cloud
// form applied back after a sign-in.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/save/SaveManager.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/game/gameplay/CatalogueFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    // Ten small list levels in three chapters and a challenge level ("en_0000" to "en_0009", "en_c000").
    static const PTQ::CatalogueFolder catalogue;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // A fresh folder for each input keeps the previous record out. The store is created before the
    // app and outlives it, since the components read and save through it.
    auto store = std::make_unique<engine::SettingsStore>(scratch.Fresh("record") / "settings.db");
    engine::SettingsStore::SetCurrent(store.get());
    PTQ::Preferences::SetIsTutorialCompleted(true);
    PTQ::GameConstants::shouldSave = true;
    // Both texts must be in place before the controller is created, as it takes up the saved
    // record when it starts.
    PTQ::Preferences::SetGameProgress(text);
    store->SetString(PTQ::Preferences::CHALLENGE_DB_DATA, text);
    {
        engine::TestApp app;
        PTQ::SaveManager& manager = engine::GameObject::Create("SaveManager").AddComponent<PTQ::SaveManager>();
        PTQ::GameController& controller =
            engine::GameObject::Create("GameController").AddComponent<PTQ::GameController>(catalogue.Load());
        app.RunFrames(1);
        controller.GetCurrentData(true);
        // With exceptions off, text that is not JSON gives a discarded value instead of throwing.
        // Valid JSON of any shape passes, so ApplyData can get a bare 5 or an array as well as an
        // object.
        const nlohmann::json cloudForm = nlohmann::json::parse(text, nullptr, false);
        if (!cloudForm.is_discarded()) {
            controller.ApplyData(cloudForm);
        }
        controller.Save(true);
        // The frame after the two Destroy calls runs while the app and the store still exist, so
        // anything done on the way out has both.
        engine::Component::Destroy(controller.gameObject());
        engine::Component::Destroy(manager.gameObject());
        app.RunFrames(1);
    }
    store->Save();
    engine::SettingsStore::SetCurrent(nullptr);
    // These statics outlive the call; left as they are, they would carry this input's state into
    // the next one.
    PTQ::GameConstants::shouldSave = false;
    PTQ::GameConstants::IsAccountDeleting = false;
    PTQ::GameEvents::Clear();
    return 0;
}
