/*
 * Sets up the end of a challenge for tests: language tables, silent audio, ads, HUD, word list and
 * the end page, with helpers to get there and read the result. The constructor prepares the shared
 * services, and BuildChallengeEnd must follow before any helper that uses the page or the HUD. A
 * test can then play through StartChallenge, Spell and TimeUp, or jump to the page with
 * ShowPayload. The reading helpers look at what the player would see or hear. Global settings
 * changed here are put back by the destructor.
 */
#include "tests/game/challenge/ChallengeEndFixture.h"
#include <cmath>
#include <optional>
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/net/NetworkReachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/challenge/ChallengeEndscreenTitleUI.h"
#include "game/challenge/ChallengeLevelCompleteLayout.h"
#include "game/challenge/UIChallengeCoins.h"
#include "game/core/InputHandler.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/LevelStarter.h"
#include "game/gameplay/WordBoardList.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/UIBackButtonHandler.h"
#include "game/rewards/UIStreak.h"
#include "game/sound/SoundCatalogue.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/CommonPopups.h"
#include "game/ui/ScreenIDs.h"
#include "tests/TestDataDir.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationCollection;
using Tormelin::Localization::LocalizationHandler;

} // namespace

ChallengeEndFixture::ChallengeEndFixture()
    : tables(LocalizationCollection::Load(DataDir() / "localization")),
      audio(std::make_shared<engine::SilentAudioBackend>(DataDir() / "sounds")) {
    engine::SortingLayers::Configure({"Background", "Default", "Screens", "Hud", "Popups", "Overlay"});
    // The theme is optional: if it does not load, the one already active stays.
    if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    }
    // The handler and the fixture share the same tables, so a later ChangeLanguage on them reaches
    // the handler too.
    engine::GameObject::Create("Localization").AddComponent<LocalizationHandler>(tables);
    tables->ChangeLanguage(LanguageType::English);
    if (const std::optional<SoundCatalogue> sounds = SoundCatalogue::Load(DataDir() / "config/sounds.json")) {
        engine::GameObject::Create("Sound").AddComponent<SoundHandler>(audio, *sounds);
    }
    engine::GameObject::Create("Input").AddComponent<InputHandler>();
    // Pinned online, so results do not depend on the machine's network; the destructor lifts the
    // override with nullopt.
    engine::NetworkReachability::Force(true);
    HudSceneFixture::ResetFlags();
    // Ads pay out by default; a test that needs another outcome calls UseAds again.
    UseAds(platform::AdsBehaviour::Rewarded::Grant);
}

ChallengeEndFixture::~ChallengeEndFixture() {
    // The ads go before the flags are reset, so a flag they might touch on their way out still
    // ends up reset.
    ads.reset();
    engine::NetworkReachability::Force(std::nullopt);
    HudSceneFixture::ResetFlags();
    engine::SortingLayers::Configure({"Default"});
}

void ChallengeEndFixture::BuildChallengeEnd(const nlohmann::json& trigger) {
    // Level 2 is the trigger, which is the level StartChallenge plays. With maxContinue at 0 no
    // continue is on offer, so time up leads on to the end page.
    nlohmann::json challenges = {{"levels", {{{"challengeID", "ch_2"}, {"powerPlay", "none"}, {"levelNumber", 2}}}},
                                 {"levelTime", 60},
                                 {"extraTime", 30},
                                 {"maxContinue", 0},
                                 {"multiplierButton", true},
                                 {"rewardMultiplier", 2}};
    // Replaces whole top-level keys: passing {"maxContinue": 1} changes that value alone, while
    // passing "levels" replaces the entire list.
    challenges.update(trigger);
    // Registered before Build, so that the page can be found among the screens further down.
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::challengeCompleteScreenID), ChallengeLevelCompleteLayout::Page());
    CommonPopups::Register();
    Build({{"coins_per_level", 10}, {"challenge_level_experiment", true}, {"challenge_trigger_levels", challenges}},
          {"main", "game", "level_complete"});
    bar = UIHudBar::MakeTemplate().Instantiate(nullptr).GetComponent<UIHudBar>();
    // Lets the screens show or hide the bar; the bar's token ties the callback to its lifetime.
    screens->SetHud(bar->Token(), [this](bool shown) { bar->ShowHUD(shown); });
    engine::GameObject::Create("BackButton").AddComponent<UIBackButtonHandler>().hudBar = bar;
    UIStreak::MakeTemplate().Instantiate(nullptr);
    UIChallengeCoins::MakeTemplate().Instantiate(nullptr);
    // The game page's word list, whose coin cells fly into the challenge coins panel.
    engine::GameObject& board = engine::GameObject::Create("WordBoardList");
    board.transform().SetSizeDelta({1000, 800});
    controller->wordBoardList = &board.AddComponent<WordBoardList>();
    // Cells appear in place at once, so tests need not wait for them to animate in.
    controller->wordBoardList->animateInCells = false;
    // Runs after the list is assigned and its animation is off, so the boards are set up with both
    // in effect.
    controller->Starter().SetUpBoards();
    // The cast relies on the template registered above under this same id.
    page = static_cast<ChallengeLevelCompleteScreen*>(screens->FindScreen(ScreenIDs::challengeCompleteScreenID));
    // The balance and the HUD label are separate, so both are set to start from the same number.
    controller->SetCoins(kBalance);
    CoinController::Instance()->SetCoinsText(kBalance);
    app.RunFrames(1);
}

// Takes the real route: level 1 counts as done, level 2 is solved and its completion page awaited,
// and only then does the challenge start. Each wait is an ASSERT, which on failure leaves this
// helper but not the calling test.
void ChallengeEndFixture::StartChallenge() {
    controller->SetLastCompletedLevelNumber(1);
    controller->StartLevel(2);
    FindEveryWord();
    ASSERT_TRUE(app.RunUntil([this] { return screens->IsScreenActive(ScreenIDs::levelCompletedScreenID); }, 10.0));
    // The level's page has counted its coins up on the HUD.
    CoinController::Instance()->SetCoinsText(controller->Coins());
    controller->StartChallengeLevel(false);
    ASSERT_TRUE(app.RunUntil([this] { return screens->IsScreenActive(ScreenIDs::gameScreenID); }, 10.0));
    ASSERT_EQ(controller->CurrentActiveLevel()->Level()->Id(), "en_c000") << "the challenge level plays";
}

void ChallengeEndFixture::Spell(const std::vector<const char*>& words) {
    for (const char* word : words) {
        controller->OnWordSelected(word);
        // Waits for the letters to settle before the next word, so no word is selected in the
        // middle of an animation. The word is printed if the wait times out.
        ASSERT_TRUE(app.RunUntil([this] { return !controller->IsAnimatingLetters(); }, 5.0)) << word;
    }
}

void ChallengeEndFixture::TimeUp() {
    // Sets the state directly, which spares the test from running the 60 s clock down.
    GameEvents::ChangeChallengeState(ChallengeState::TimeUp);
    ASSERT_TRUE(app.RunUntil([this] { return PageUp(); }, 10.0)) << "the end page opens";
}

// Opens the page with made-up results and no challenge played, for tests of the page alone.
void ChallengeEndFixture::ShowPayload(const ChallengeCompletePayload& payload) {
    screens->Show(ScreenIDs::challengeCompleteScreenID, RecordData(payload));
    app.RunFrames(1);
}

// Returns false if the page is still animating when the time is up.
bool ChallengeEndFixture::WaitForSequence(double timeoutSeconds) {
    return app.RunUntil([this] { return !page->IsAnimating(); }, timeoutSeconds);
}

bool ChallengeEndFixture::Tappable(const engine::GameObject& object) const {
    const engine::Button* button = object.GetComponent<engine::Button>();
    // A button that is still growing or fading in does not count: its scale must be within 0.001
    // of 1 and the alpha it gets from its groups above 0.99.
    return object.ActiveInHierarchy() && std::abs(object.transform().LocalScale().x - 1.0f) < 0.001f &&
           button != nullptr && button->IsInteractable() && engine::CanvasGroup::AlphaAt(object) > 0.99f;
}

void ChallengeEndFixture::Tap(const engine::GameObject& object) {
    const engine::RectTransform& rect = object.transform();
    // The tap lands on the centre of the rectangle, taken from local to design to screen
    // coordinates. The two frames after it let the tap be handled and its effects appear.
    engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen(rect.LocalToDesign(rect.GetRect().Center())));
    app.RunFrames(2);
}

void ChallengeEndFixture::PressBackKey() {
    engine::Input::InjectKeyPress(engine::Key::Escape);
    app.RunFrames(2);
}

bool ChallengeEndFixture::PageUp() const {
    return screens->IsScreenActive(ScreenIDs::challengeCompleteScreenID);
}

int ChallengeEndFixture::HudBalance() const {
    // Reads the label, not the controller's balance, so during a count-up this is the number on
    // show at that moment. The text must begin with a number for stoi to accept it.
    return std::stoi(CoinController::Instance()->coinsText->GetText());
}

int ChallengeEndFixture::Played(SoundType type) const {
    // Counts only the type's first clip, index 0.
    return audio->PlayCount(SoundHandler::GetClip(type, 0).value_or(""));
}

std::string ChallengeEndFixture::Music() const {
    // Empty when nothing plays, so the name of a track that has stopped is not reported.
    return audio->IsMusicPlaying() ? audio->MusicClip() : std::string();
}

int ChallengeEndFixture::SleepTimeout() const {
    return engine::Device::SleepTimeout();
}

std::string ChallengeEndFixture::TitleClip() const {
    return page->titleUI->anim->CurrentClip();
}

} // namespace PTQ
