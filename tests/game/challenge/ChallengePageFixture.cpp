/*
 * Builds a game page with a running challenge clock and reads back what it shows. The constructor
 * registers the popups and a page hook, StartChallenge builds the scene and waits for the clock,
 * and the const readers then look at the live widgets. The pointers they follow stay null until
 * StartChallenge has run, so call it first.
 */
#include "tests/game/challenge/ChallengePageFixture.h"
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/challenge/ChallengeGameplayHandler.h"
#include "game/challenge/ChallengeGameplayLayout.h"
#include "game/challenge/UIChallengeCoins.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/ChallengeFlow.h"
#include "game/rewards/UIStreak.h"
#include "game/sound/SoundCatalogue.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/Popup.h"
#include "tests/TestDataDir.h"

namespace PTQ {

namespace {

engine::Template PlainPopup(std::string id) {
    return engine::Template(id, [](engine::GameObject& root) {
        engine::UIBuilder(root).Stretch().AddCanvas("Popups", 0, true);
        // With the hide animation off, a test closing this popup has no animation to wait for. The
        // root then starts inactive, so registering or instantiating it shows nothing.
        root.AddComponent<Popup>().hideAnimation = false;
        root.SetActive(false);
    });
}

} // namespace

ChallengePageFixture::ChallengePageFixture()
    : audio(std::make_shared<engine::SilentAudioBackend>(DataDir() / "sounds")) {
    engine::GameObject::Create("Sound").AddComponent<SoundHandler>(
        audio, SoundCatalogue::Load(DataDir() / "config/sounds.json").value());
    PopupManager::RegisterTemplate("challenge_quit_popup", PlainPopup("challenge_quit_popup"));
    PopupManager::RegisterTemplate("challenge_continue", PlainPopup("challenge_continue"));
    // Only stores the hook: handler stays null until the page is built and the hook runs.
    pageParts = [this](engine::GameObject& page) { handler = &ChallengeGameplayLayout::AddTo(page); };
}

// These flags are static and outlive the fixture, so they are put back here or one test's
// challenge would leak into the next.
ChallengePageFixture::~ChallengePageFixture() {
    GameConstants::ChallengeRewardedVideoStarted = false;
    GameConstants::hasChallengeRetryUsed = false;
    GameConstants::challengeLevelCoins = 0;
}

void ChallengePageFixture::StartChallenge(const Challenge& challenge, bool withPowerplay) {
    Preferences::SetHasChallengeFTUEShown(challenge.ftueShown);
    const nlohmann::json levels = nlohmann::json::array(
        {{{"challengeID", "challenge_09"}, {"powerPlay", challenge.powerPlay}, {"levelNumber", 9}}});
    Build({{"challenge_level_experiment", true},
           {"challenge_trigger_levels",
            {{"levels", levels},
             {"levelTime", challenge.levelTime},
             {"extraTime", challenge.extraTime},
             {"maxContinue", challenge.maxContinue}}}});
    // Both widgets exist, and have had one frame, before the trigger and the start, so they can
    // react to what those raise.
    coinsPanel = UIChallengeCoins::MakeTemplate().Instantiate().GetComponent<UIChallengeCoins>();
    streak = UIStreak::MakeTemplate().Instantiate().GetComponent<UIStreak>();
    app.RunFrames(1);
    // The 9 has to match levelNumber in the configuration above.
    ASSERT_TRUE(controller->Challenge().CheckTrigger(9));
    controller->StartChallengeLevel(withPowerplay);
    ASSERT_TRUE(app.RunUntil([this] { return handler->timerObject->ActiveSelf(); }, 5.0)) << "the page starts the clock";
}

std::string ChallengePageFixture::Clock() const {
    return handler->txtTimer->GetText();
}

float ChallengePageFixture::Fill() const {
    return handler->timerFillerImage->FillAmount();
}

bool ChallengePageFixture::LoopPlaying() const {
    return SoundHandler::IsLoopSoundPlaying();
}

bool ChallengePageFixture::CountdownShowing() const {
    return handler->resumeCountdownObject->ActiveSelf();
}

bool ChallengePageFixture::CoinsPanelShown() const {
    return coinsPanel->_canvas->Enabled();
}

} // namespace PTQ
