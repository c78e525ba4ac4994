/*
 * Walks a challenge from a completed level to its popups, using the taps a player would make. The
 * steps build on each other: BuildChallenge, ReachOffer, PlayOffer, then RunOutOfTime, each
 * running frames until the state the next one needs is there. Popups are looked up by id in the
 * popup manager's list and their parts by path, and a missing one throws instead of giving null.
 * The moves recorder and the heard lines keep what happened along the way for the tests to
 * compare.
 */
#include "tests/game/challenge/ChallengePopupsFixture.h"
#include <stdexcept>
#include "engine/core/GameObject.h"
#include "engine/net/NetworkReachability.h"
#include "game/challenge/ChallengeContinuePopup.h"
#include "game/challenge/ChallengePopups.h"
#include "game/challenge/ChallengeQuitPopup.h"
#include "game/challenge/ChallengeTriggerPopup.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/TimerHandler.h"
#include "game/monetization/RewardAdFetchingPopup.h"
#include "game/sound/SoundCatalogue.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupTuning.h"
#include "game/ui/ScreenIDs.h"
#include "tests/TestDataDir.h"

namespace PTQ {

ChallengePopupsFixture::ChallengePopupsFixture()
    : audio(std::make_shared<engine::SilentAudioBackend>(DataDir() / "sounds")) {
    // When the sound configuration does not load, no SoundHandler is made and construction still
    // goes on.
    if (const std::optional<SoundCatalogue> sounds = SoundCatalogue::Load(DataDir() / "config/sounds.json")) {
        engine::GameObject::Create("Sound").AddComponent<SoundHandler>(audio, *sounds);
    }
    engine::GameObject::Create("TimerHandler").AddComponent<TimerHandler>();
    // Keeps the tests independent of the machine's real network; the destructor lifts it again.
    engine::NetworkReachability::Force(true);
    UseAds(platform::AdsBehaviour::Rewarded::Grant);
}

// The ad service goes first, while the network is still forced on.
ChallengePopupsFixture::~ChallengePopupsFixture() {
    ads.reset();
    engine::NetworkReachability::Force(std::nullopt);
}

void ChallengePopupsFixture::BuildChallenge(const std::string& powerPlay, bool explanationSeen, const nlohmann::json& remote) {
    Preferences::SetHasChallengeFTUEShown(explanationSeen);
    nlohmann::json values = {
        {"challenge_level_experiment", true},
        {"challenge_trigger_levels",
         {{"levels", {{{"challengeID", "dash_01"}, {"powerPlay", powerPlay}, {"levelNumber", 1}}}},
          {"levelTime", 60},
          {"extraTime", 30},
          {"maxContinue", 1}}},
    };
    // The default remote is a JSON null, which update would reject with an exception. An object
    // replaces whole top-level keys: passing challenge_trigger_levels with just a levelTime would
    // drop the levels, extraTime and maxContinue set above.
    if (remote.is_object()) {
        values.update(remote);
    }
    ChallengePopups::Register(PopupTuning{});
    PopupManager::RegisterTemplate(std::string(PopupIDs::rewardAdFetching), RewardAdFetchingPopup::MakeTemplate());
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::challengeCompleteScreenID),
                                    Page(std::string(ScreenIDs::challengeCompleteScreenID), Fade(0.1f), Fade(0.1f)));
    plainChallengeOffer = false;
    BuildLevelEnd(values);
    engine::GameObject::Create("Back").AddComponent<UIBackButtonHandler>().hudBar = bar;
    // Added after the build, so moves holds just the states raised from here on.
    GameEvents::OnChallengeStateChanged.Add(&moves, &StateRecorder::OnState);
    app.RunFrames(1);
}

void ChallengePopupsFixture::ReachOffer() {
    CompleteLevel(1, 0, 0);
    ASSERT_TRUE(app.RunUntil([this] { return PopupOpen(PopupIDs::challengeTriggerPopup); }, 20.0)) << "the offer opens";
    Run(0.6);
}

void ChallengePopupsFixture::PlayOffer() {
    ChallengeTriggerPopup& offer = Offer();
    engine::GameObject& firstOverlay = Part(offer, "Panel/Explanation/FirstOverlay");
    // Taps once per explanation page and not at all when the overlay starts hidden. The limit of
    // five ends the loop if the overlay never goes away; the tap on play then reports the failure.
    for (int page = 0; page < 5 && firstOverlay.ActiveInHierarchy(); ++page) {
        TapWhenReady(firstOverlay);
    }
    TapWhenReady(Part(offer, "Panel/Buttons/btn_play"));
    ASSERT_TRUE(app.RunUntil([this] { return InChallenge() && screens->IsScreenActive(ScreenIDs::gameScreenID); }, 10.0))
        << "the challenge level is played";
}

void ChallengePopupsFixture::RunOutOfTime() {
    // Needs an active level, so PlayOffer must have succeeded before this.
    const ActiveLevel level = *controller->CurrentActiveLevel();
    level.Progress()->foundWords.push_back(level.Level()->Words().front().Word());
    // Raises the state directly instead of running the 60 s clock down. The found word goes in
    // first, so the level already has progress when the continue offer opens.
    GameEvents::ChangeChallengeState(ChallengeState::TimeUp);
    ASSERT_TRUE(app.RunUntil([this] { return PopupOpen(PopupIDs::challengeContinuePopup); }, 10.0))
        << "the continue offer opens";
    Run(0.6);
}

// Matches the id alone, so a popup found here is not necessarily open; check that with PopupOpen.
Popup& ChallengePopupsFixture::Find(std::string_view id) const {
    for (const PopupManager::PopupInfo& info : popups->popupInfos) {
        if (info.popupId == id) {
            return *info.popup;
        }
    }
    throw std::out_of_range("no popup " + std::string(id));
}

// The cast is unchecked here and in the three getters below: each id must stay registered with a
// template that builds the named type.
ChallengeTriggerPopup& ChallengePopupsFixture::Offer() const {
    return static_cast<ChallengeTriggerPopup&>(Find(PopupIDs::challengeTriggerPopup));
}

ChallengeContinuePopup& ChallengePopupsFixture::ContinueOffer() const {
    return static_cast<ChallengeContinuePopup&>(Find(PopupIDs::challengeContinuePopup));
}

ChallengeQuitPopup& ChallengePopupsFixture::QuitQuestion() const {
    return static_cast<ChallengeQuitPopup&>(Find(PopupIDs::challengeQuitPopup));
}

RewardAdFetchingPopup& ChallengePopupsFixture::AdWait() const {
    return static_cast<RewardAdFetchingPopup&>(Find(PopupIDs::rewardAdFetching));
}

engine::GameObject& ChallengePopupsFixture::Part(const Popup& popup, std::string_view path) const {
    engine::GameObject* part = popup.gameObject().FindChild(path);
    if (part == nullptr) {
        throw std::out_of_range("no part " + std::string(path));
    }
    return *part;
}

void ChallengePopupsFixture::TapWhenReady(const engine::GameObject& object) {
    ASSERT_TRUE(app.RunUntil([&] { return Tappable(object); }, 5.0)) << object.Name() << " takes a tap";
    Tap(object);
}

// The mode flag alone is not enough: the level being played must also be the challenge's own,
// en_c000. The null checks come before the id is read.
bool ChallengePopupsFixture::InChallenge() const {
    const auto& level = controller->CurrentActiveLevel();
    return GameConstants::isChallengeModeActive && level && level->Level() != nullptr &&
           level->Level()->Id() == "en_c000";
}

std::vector<std::string> ChallengePopupsFixture::Events(std::string_view name) const {
    std::vector<std::string> found;
    for (const std::string& line : heard.Starting(name)) {
        // Keeps whole names and drops longer ones sharing the prefix. For "challenge_quit_shown
        // challenge_id=dash_01", the name "challenge_quit_shown" has 20 characters and position 20
        // is a space, so it counts; "challenge_quit" meets an underscore at position 14 and does
        // not. An equal size accepts a line without parameters.
        if (line.size() == name.size() || line[name.size()] == ' ') {
            found.push_back(line);
        }
    }
    return found;
}

} // namespace PTQ
