#pragma once
#include <string>
#include <nlohmann/json.hpp>
#include "engine/core/LogCapture.h"
#include "game/gameplay/LevelCompletePayload.h"
#include "game/localization/LocalizationCollection.h"
#include "game/menus/UIHudBar.h"
#include "game/rewards/LevelCompleteScreen.h"
#include "tests/game/gameplay/LevelFlowFixture.h"
#include "tests/game/menus/HudSceneFixture.h"

namespace PTQ {

// The level-complete page as the game builds it, over the gameplay controller's small test
// catalogue (chapters of levels 0; 1-4; 5-9), in English, with the HUD bar and its coin counter,
// the points widget, plain "main", "game" and "chapter" pages, and plain popups for the prompts,
// the offers and, when asked, the chapter art download.
// Ten coins a level, two a bonus word, a chapter reward of 25, a balance of 100.
struct LevelEndFixture : LevelFlowFixture {
    HudHub heard;
    engine::LogCapture log;
    std::shared_ptr<Tormelin::Localization::LocalizationCollection> tables;
    UIHudBar* bar = nullptr;
    LevelCompleteScreen* page = nullptr;
    // Off: the test registers the real challenge offer itself, before building.
    bool plainChallengeOffer = true;

    LevelEndFixture();
    ~LevelEndFixture() override;

    // The shipped remote defaults with the economy above and a test's own values on top.
    void BuildLevelEnd(const nlohmann::json& remote = nlohmann::json::object(), bool assetPopup = false);

    // Plays the level to its end, bonus words found, from a last completed level; waits for the
    // page to open.
    void CompleteLevel(int level, int lastCompleted, int bonusWords);
    // Shows the page with a payload of the controller's own level, as its completion would.
    void ShowPayload(LevelCompletePayload payload);
    LevelCompletePayload PayloadFor(int level, bool replay, bool chapterCompleted, bool lastLevel) const;
    // At a chapter's end: waits for the scratch card, rubs its cover off by finger and takes the
    // reward with "no thanks"; false when the card never lets the player through.
    bool LeaveScratchCard();
    // Runs until the page's sequence has ended.
    bool WaitForSequence(double timeoutSeconds = 20.0);
    // The continue or next button of the panel in use.
    engine::GameObject& ContinueButton() const;
    void Tap(const engine::GameObject& object);
    bool Tappable(const engine::GameObject& object) const;

    int HudBalance() const;
    std::string ProgressText() const;
    float ProgressFill() const;
    bool PopupOpen(std::string_view id) const;
    void ClosePopup(std::string_view id, bool cancelled);
};

} // namespace PTQ
