/*
 * Builds a level-complete page in a small running game and drives it as a player would, for the
 * tests of this screen. The constructor sets up the shared layers, theme and language, and
 * BuildLevelEnd then creates the screens, popups and bar and fills in the page pointer that nearly
 * all the other helpers rely on. CompleteLevel plays up to the page, and the remaining helpers
 * wait for it, tap it or read it. Progress is made by running frames until a condition holds or a
 * time limit passes. Static settings are reset on the way in and on the way out.
 */
#include "tests/game/rewards/LevelEndFixture.h"
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScratchImage.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/gameplay/CoinController.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/ButtonWithTag.h"
#include "game/rewards/LevelCompleteLayout.h"
#include "game/rewards/RegularPanelUI.h"
#include "game/rewards/ReplayPanelUI.h"
#include "game/rewards/ScratchCardUI.h"
#include "game/rewards/UIStreak.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/ScreenIDs.h"
#include "tests/TestDataDir.h"
#include "tests/game/rewards/ScratchStrokes.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationCollection;
using Tormelin::Localization::LocalizationHandler;

} // namespace

LevelEndFixture::LevelEndFixture() : tables(LocalizationCollection::Load(DataDir() / "localization")) {
    engine::SortingLayers::Configure({"Background", "Default", "Screens", "Hud", "Popups", "Overlay"});
    // If the theme file cannot be loaded, the theme already active stays in place and the setup
    // goes on.
    if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    }
    // The handler gets the tables before the language is changed, so it is already there when they
    // switch to English.
    engine::GameObject::Create("Localization").AddComponent<LocalizationHandler>(tables);
    tables->ChangeLanguage(LanguageType::English);
    // These flags and counters are static, so values left by an earlier test would otherwise
    // decide which prompts appear here.
    HudSceneFixture::ResetFlags();
    GameConstants::GameplayCount = 0;
    GameConstants::hasRateUsShown = false;
}

// Undoes the static changes, including the chapter reward that a level end may have set, and
// leaves a single sorting layer for the tests that follow.
LevelEndFixture::~LevelEndFixture() {
    HudSceneFixture::ResetFlags();
    GameConstants::GameplayCount = 0;
    GameConstants::hasRateUsShown = false;
    GameConstants::chapterCompleteReward = 0;
    engine::SortingLayers::Configure({"Default"});
}

// Has to run before any helper that uses the page or the bar. Values in remote replace the
// defaults key by key: a nested object is replaced whole and not merged.
void LevelEndFixture::BuildLevelEnd(const nlohmann::json& remote, bool assetPopup) {
    nlohmann::json values = {{"coins_per_level", 10},
                             {"extra_word_coins", 2},
                             {"scratch_card_rewards_range", {{"minNum", 25}, {"maxNum", 25}}},
                             {"rate_us_gameplay_num", 0},
                             {"notification_gameplay_num", 0}};
    // A caller's plain {} arrives as a JSON null, and update() throws on anything but an object,
    // so such a value means no changes.
    if (remote.is_object()) {
        values.update(remote);
    }
    // The template is registered ahead of Build, so that the page can be looked up among the
    // screens afterwards.
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::levelCompletedScreenID), LevelCompleteLayout::Page());
    // The ids are passed on as C strings, so each must end in a null character, which data() alone
    // does not promise.
    std::vector<const char*> plain{PopupIDs::rateusPopupID.data(), PopupIDs::pnsPopup.data()};
    if (plainChallengeOffer) {
        plain.push_back(PopupIDs::challengeTriggerPopup.data());
    }
    if (assetPopup) {
        plain.push_back(PopupIDs::assetProgressPopup.data());
    }
    Build(values, {"main", "game", "chapter"}, plain);
    bar = UIHudBar::MakeTemplate().Instantiate(nullptr).GetComponent<UIHudBar>();
    // The callback reads the bar through this fixture, so the bar is assigned first and the
    // fixture must outlive the calls.
    screens->SetHud(bar->Token(), [this](bool shown) { bar->ShowHUD(shown); });
    UIStreak::MakeTemplate().Instantiate(nullptr);
    // The cast is unchecked; it holds because the template registered under this id is the
    // level-complete page.
    page = static_cast<LevelCompleteScreen*>(screens->FindScreen(ScreenIDs::levelCompletedScreenID));
    controller->SetCoins(100);
    CoinController::Instance()->SetCoinsText(100);
    app.RunFrames(1);
}

// Bonus words and a score of 12 are written into the level's progress before it starts, instead of
// being played. A last completed level at or past this one makes it a replay. A page that fails to
// open is a fatal failure, which callers must pass on themselves.
void LevelEndFixture::CompleteLevel(int level, int lastCompleted, int bonusWords) {
    controller->SetLastCompletedLevelNumber(lastCompleted);
    Progress(level).extraWords = bonusWords;
    Progress(level).currentScore = 12;
    controller->StartLevel(level);
    FindEveryWord();
    ASSERT_TRUE(app.RunUntil([this] { return screens->IsScreenActive(ScreenIDs::levelCompletedScreenID); }, 10.0))
        << "the page opens";
}

void LevelEndFixture::ShowPayload(LevelCompletePayload payload) {
    screens->Show(ScreenIDs::levelCompletedScreenID, RecordData(std::move(payload)));
    app.RunFrames(1);
}

LevelCompletePayload LevelEndFixture::PayloadFor(int level, bool replay, bool chapterCompleted, bool lastLevel) const {
    // The accessors for levels and chapters are not const, so constness is cast away here; they
    // are used only to read.
    LevelFlowFixture& self = const_cast<LevelEndFixture&>(*this);
    LevelData& data = self.Level(level);
    LevelCompletePayload payload;
    payload.level = controller->ActiveLevelFor(self.Chapter(data.PackIndex()), data);
    payload.isLevelAlreadyCompleted = replay;
    payload.currentScore = controller->GamePoints();
    payload.awardedScore = replay ? 0 : 12;
    // The figures match the default economy, 100 + 10 = 110. A test that changes the coins per
    // level, or wants a chapter reward, has to adjust the payload itself.
    payload.rewardedCoinFrom = replay ? 0 : 100;
    payload.rewardedCoinTo = replay ? 0 : 110;
    payload.rewardedCoinAmount = replay ? 0 : 10;
    payload.isChapterCompleted = chapterCompleted;
    payload.isLastLevel = lastLevel;
    return payload;
}

bool LevelEndFixture::LeaveScratchCard() {
    ScratchCardUI& card = *page->scratchCardUI;
    // Strokes made while the card is still fading in would be lost, so the panel must be
    // interactable and fully opaque, and the image must accept touches.
    const auto shown = [&] {
        return card.panelCG->Interactable() && card.panelCG->Alpha() == 1.0f && card.scratchingImage->TakesTouches();
    };
    if (!app.RunUntil(shown, 20.0)) {
        return false;
    }
    ScratchRows(app, card.scratchingImage->transform(), 5);
    // The button becomes tappable only after the rubbing, so this wait also shows that enough of
    // the cover was removed.
    const engine::GameObject& noThanks = card.btnNoThanks->gameObject();
    if (!app.RunUntil([&] { return Tappable(noThanks); }, 5.0)) {
        return false;
    }
    Tap(noThanks);
    return true;
}

bool LevelEndFixture::WaitForSequence(double timeoutSeconds) {
    return app.RunUntil([this] { return !page->IsAnimating(); }, timeoutSeconds);
}

// Chooses by which panel is active, so it is meaningful only once the page has opened; with the
// regular panel hidden it returns the replay panel's button.
engine::GameObject& LevelEndFixture::ContinueButton() const {
    return page->regularPanelUI->gameObject().ActiveSelf() ? page->regularPanelUI->btnContinue->gameObject()
                                                           : page->replayPanelUI->btnNext->gameObject();
}

// A button still growing or fading in does not count: its scale must be within 0.001 of 1 and its
// combined opacity above 0.99. An object without a button component gives false.
bool LevelEndFixture::Tappable(const engine::GameObject& object) const {
    const engine::Button* button = object.GetComponent<engine::Button>();
    return object.ActiveInHierarchy() && std::abs(object.transform().LocalScale().x - 1.0f) < 0.001f &&
           button != nullptr && button->IsInteractable() && engine::CanvasGroup::AlphaAt(object) > 0.99f;
}

// Sends a real tap to the object's centre on the screen and not a call to its handler, so it works
// only on something visible and reachable. Two frames follow for the input to take effect.
void LevelEndFixture::Tap(const engine::GameObject& object) {
    const engine::RectTransform& rect = object.transform();
    engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen(rect.LocalToDesign(rect.GetRect().Center())));
    app.RunFrames(2);
}

// Parsing stops at the first character that is not a digit and throws if there is no number at
// all, so the counter must show plain digits; "1,000" would read as 1.
int LevelEndFixture::HudBalance() const {
    return std::stoi(CoinController::Instance()->coinsText->GetText());
}

std::string LevelEndFixture::ProgressText() const {
    return page->chapterProgressText->GetText();
}

float LevelEndFixture::ProgressFill() const {
    return page->chapterProgressSlider->FillAmount();
}

bool LevelEndFixture::PopupOpen(std::string_view id) const {
    for (const Popup* popup : popups->ActivePopups()) {
        if (popups->IdOf(*popup) == id) {
            return true;
        }
    }
    return false;
}

// The loop ends as soon as the popup is told to hide, since hiding may change the list being
// walked. The time afterwards lets it close, and it passes even when no popup matched.
void LevelEndFixture::ClosePopup(std::string_view id, bool cancelled) {
    for (Popup* popup : popups->ActivePopups()) {
        if (popups->IdOf(*popup) == id) {
            popup->Hide(cancelled);
            break;
        }
    }
    Run(0.6);
}

} // namespace PTQ
