// Starting a challenge on the whole game as the player does (no pixels painted): play tapped on
// the challenge offer, the offer closed, the attempt set up, the challenge level built and the
// game page shown again over the level-complete page, up to the game page's first frame. Each
// iteration comes from the level-complete page of the level that offers the challenge, with the
// offer it opened at rest.
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include "bench/game_scenes/BenchGame.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/render/NullRenderer.h"
#include "game/challenge/ChallengeState.h"
#include "game/challenge/ChallengeTriggerPopup.h"
#include "game/core/ActiveLevel.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelCompletePayload.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace {

// The first regular level that offers a challenge.
int TriggerLevel() {
    static const int level = [] {
        std::ifstream in(BenchGame::DataDir() / "config/remote_defaults.json");
        const nlohmann::json config = engine::JsonText::Parse(in).at("challenge_trigger_levels");
        return config.at("levels").at(0).at("levelNumber").get<int>();
    }();
    return level;
}

// A player who has just finished the trigger level, met the challenge before and answered the
// rate-us and notification prompts, so nothing comes between the level end and the offer.
void FinishedTheTriggerLevel() {
    PTQ::Preferences::SetIsTutorialCompleted(true);
    PTQ::Preferences::SetHasChallengeFTUEShown(true);
    PTQ::Preferences::SetHasRateUsConfirmed(true);
    PTQ::Preferences::SetHasPNSPopupShown(true);
    const nlohmann::ordered_json record = {{"save",
                                            {{"version", PTQ::GameController::kSaveVersion},
                                             {"levels", nlohmann::json::array()},
                                             {"coins", 200},
                                             {"intelligence", 0},
                                             {"last_completed_level_number", TriggerLevel()},
                                             {"bullseye_count", 0},
                                             {"fireworks_count", 0},
                                             {"hintCount", 0}}}};
    PTQ::Preferences::SetGameProgress(record.dump());
}

struct WholeGame : BenchGame {
    WholeGame()
        : BenchGame(
              "challenge-start",
              [](std::shared_ptr<engine::FontLibrary>) { return std::make_unique<engine::NullRenderer>(); },
              FinishedTheTriggerLevel) {}
};

PTQ::ChallengeTriggerPopup* OpenOffer() {
    const PTQ::PopupManager* popups = PTQ::PopupManager::Instance();
    if (popups == nullptr || !popups->IsPopupActive(PTQ::PopupIDs::challengeTriggerPopup)) {
        return nullptr;
    }
    for (const PTQ::PopupManager::PopupInfo& info : popups->popupInfos) {
        if (info.popupId == PTQ::PopupIDs::challengeTriggerPopup) {
            return dynamic_cast<PTQ::ChallengeTriggerPopup*>(info.popup);
        }
    }
    return nullptr;
}

bool ChallengeShown() {
    const PTQ::GameController* controller = PTQ::GameController::Instance();
    const PTQ::ScreenManager* pages = PTQ::ScreenManager::Instance();
    if (!PTQ::GameConstants::isChallengeModeActive || controller == nullptr || pages == nullptr ||
        !pages->IsScreenActive(PTQ::ScreenIDs::gameScreenID) || !controller->CurrentActiveLevel()) {
        return false;
    }
    const PTQ::LevelData* level = controller->CurrentActiveLevel()->Level();
    return level != nullptr && level->Id() == controller->ChallengePack().LevelDatas().at(0).Id();
}

void BM_ChallengeFromItsOfferUpToTheGamePagesFirstFrame(benchmark::State& state) {
    WholeGame game;
    PTQ::GameController* controller = PTQ::GameController::Instance();
    PTQ::PopupManager* popups = PTQ::PopupManager::Instance();
    if (controller == nullptr || popups == nullptr || WholeGame::ShownLevel() != TriggerLevel() + 1) {
        state.SkipWithError("the game never came up on the level after the trigger");
        return;
    }
    PTQ::ScreenManager* screens = PTQ::ScreenManager::Instance();
    PTQ::PackInfo& chapter = controller->PackInfos().at(1);
    PTQ::LevelCompletePayload payload;
    payload.level = controller->ActiveLevelFor(chapter, chapter.LevelDatas().at(TriggerLevel() - 1));
    payload.currentScore = 120;
    payload.awardedScore = 24;
    payload.rewardedCoinFrom = 200;
    payload.rewardedCoinTo = 210;
    payload.rewardedCoinAmount = 10;
    payload.isChallengeLevelTriggered = true;
    const auto offerAtRest = [] {
        const PTQ::ChallengeTriggerPopup* offer = OpenOffer();
        return offer != nullptr && !engine::Tween::IsTweening(offer->gameObject());
    };
    for (auto _ : state) {
        state.PauseTiming();
        screens->Show(PTQ::ScreenIDs::levelCompletedScreenID, PTQ::RecordData(payload));
        game.app.RunUntil(offerAtRest, 20.0);
        game.app.Advance(1.0);
        PTQ::ChallengeTriggerPopup* offer = OpenOffer();
        if (offer == nullptr) {
            state.SkipWithError("the level-complete page never opened the offer");
            return;
        }
        state.ResumeTiming();
        game.Tap(offer->btnPlay->gameObject());
        game.app.RunUntil(ChallengeShown, 10.0);
        game.app.RunFrames(1);
        state.PauseTiming();
        if (!ChallengeShown()) {
            state.SkipWithError("the challenge never showed");
            return;
        }
        // Back to a regular level, as quitting the challenge leaves the game.
        PTQ::GameEvents::ChangeChallengeState(PTQ::ChallengeState::Aborted);
        PTQ::GameConstants::isChallengeModeActive = false;
        controller->StartLevel(TriggerLevel() + 1);
        game.app.RunUntil([] { return WholeGame::ShownLevel() == TriggerLevel() + 1; }, 10.0);
        game.app.Advance(1.5);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChallengeFromItsOfferUpToTheGamePagesFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
