/*
 * Builds the scratch card on a bare page and drives it the way a player would, so that tests can
 * read its state frame by frame. The constructor installs the process-wide services, BuildGame
 * makes the controller, HUD and card, FinishChapter plays a level to get a payload, and StartCard
 * runs the card's routine over that payload. The calls must come in that order, since the card,
 * host and HUD pointers are null until BuildGame has run. Strokes and taps go in as injected
 * input, while the small accessors read texts, sounds and analytics lines back.
 */
#include "tests/game/rewards/ScratchCardFixture.h"
#include <cmath>
#include <cstdlib>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/net/NetworkReachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScratchImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/InputHandler.h"
#include "game/core/TimerHandler.h"
#include "game/gameplay/CoinController.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/UIHudBar.h"
#include "game/monetization/ScratchCardDoubleRewardButton.h"
#include "game/rewards/ScratchCardLayout.h"
#include "game/sound/SoundCatalogue.h"
#include "game/sound/SoundHandler.h"
#include "tests/TestDataDir.h"
#include "tests/game/rewards/ScratchStrokes.h"

namespace PTQ {

namespace {

// Runs the card's routine, as the level-complete page does.
class PageHost : public engine::Component {};

// Goes through the transform, so the point follows the object's present position and scale.
engine::Vec2 ScreenCentre(const engine::GameObject& object) {
    const engine::RectTransform& rect = object.transform();
    return rect.LocalToScreen(rect.GetRect().Center());
}

} // namespace

ScratchCardFixture::ScratchCardFixture()
    : fonts(std::make_shared<engine::FontLibrary>(DataDir() / "fonts")),
      tables(Tormelin::Localization::LocalizationCollection::Load(DataDir() / "localization")),
      audio(std::make_shared<engine::SilentAudioBackend>(DataDir() / "sounds")) {
    // The font library is a static setting that outlives this object, so the destructor clears it.
    engine::Text::UseFonts(fonts);
    if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    }
    engine::GameObject::Create("Localization").AddComponent<Tormelin::Localization::LocalizationHandler>(tables);
    tables->ChangeLanguage(Tormelin::Localization::LanguageType::English);
    if (const std::optional<SoundCatalogue> sounds = SoundCatalogue::Load(DataDir() / "config/sounds.json")) {
        engine::GameObject::Create("Sound").AddComponent<SoundHandler>(audio, *sounds);
    }
    engine::GameObject::Create("TimerHandler").AddComponent<TimerHandler>();
    engine::GameObject::Create("Input").AddComponent<InputHandler>();
    // Forces the network to count as reachable for the fixture's lifetime; the destructor lifts
    // the override.
    engine::NetworkReachability::Force(true);
    UseAds(platform::AdsBehaviour::Rewarded::Grant);
}

// Undoes the static overrides, so that the next test does not inherit this one's fonts or forced
// network state. The ad service is released while the network override still holds.
ScratchCardFixture::~ScratchCardFixture() {
    ads.reset();
    engine::NetworkReachability::Force(std::nullopt);
    engine::Text::UseFonts(nullptr);
}

// The reward range runs from 25 to 25, so the chapter reward is fixed at 25 and tests can check
// exact balances.
void ScratchCardFixture::BuildGame(const nlohmann::json& remote) {
    nlohmann::json values = {{"coins_per_level", 10},
                             {"extra_word_coins", 2},
                             {"scratch_card_rewards_range", {{"minNum", 25}, {"maxNum", 25}}}};
    // The merge is shallow: a remote key replaces the whole default under that key, so a new
    // rewards range must give both of its ends.
    values.update(remote);
    Build(values, {"main", "game", "level_complete"});
    hud = UIHudBar::MakeTemplate().Instantiate(nullptr).GetComponent<UIHudBar>();
    // The callback runs during Instantiate and fills in host and card, which is why both can be
    // used as soon as this statement ends.
    engine::Template("LevelComplete", [this](engine::GameObject& root) {
        const engine::UIBuilder page(root);
        page.Stretch();
        page.AddCanvas("Screens", 0, true);
        host = &root.AddComponent<PageHost>();
        card = &ScratchCardLayout::Build(page);
    }).Instantiate(nullptr);
    app.RunFrames(1);
}

// The three bonus words at 2 coins each lift the 100 set here to 106, the balance the card counts
// from.
LevelCompletePayload ScratchCardFixture::FinishChapter() {
    controller->SetCoins(100);
    controller->SetLastCompletedLevelNumber(3);
    LevelSaveData& progress = Progress(4);
    progress.extraWords = 3;
    controller->StartLevel(4);
    FindEveryWord();
    // If no payload arrives within 5 s, a default one is returned, so the test fails on its
    // amounts instead of reading an empty optional.
    app.RunUntil([this] { return controller->LastLevelCompletePayload().has_value(); }, 5.0);
    return controller->LastLevelCompletePayload().value_or(LevelCompletePayload{});
}

void ScratchCardFixture::StartCard(const LevelCompletePayload& payload, bool lastLevel) {
    // The page has flown the bonus coins by now.
    hud->coinController->SetCoinsText(payload.rewardedCoinFrom);
    // The handle is kept so that tests can tell whether the card is still waiting for the player
    // or has ended.
    running = host->StartRoutine(
        card->StartAnimation(payload.rewardedCoinAmount, payload.rewardedCoinFrom, payload.rewardedCoinTo, lastLevel));
    Run(0.5);
}

void ScratchCardFixture::ScratchRows(int rows) {
    // The qualification is needed: inside the class the member of the same name hides the free
    // function.
    PTQ::ScratchRows(app, card->scratchingImage->transform(), rows);
}

// A button counts as usable only when it is active, at rest, at full size to within 0.001, and
// interactable. The tween check comes first, so a button that merely passes through full size
// while animating is not accepted.
bool ScratchCardFixture::Usable(const engine::GameObject& button) const {
    if (!button.ActiveInHierarchy() || engine::Tween::IsTweening(button)) {
        return false;
    }
    const auto* tap = button.GetComponent<engine::Button>();
    return std::fabs(button.transform().LocalScale().x - 1.0f) < 1e-3f && tap != nullptr && tap->IsInteractable();
}

// A button that is already usable is tapped without running extra frames first. False means it did
// not become usable in time and nothing was injected; true says only that the tap went in, not
// that the button acted on it.
bool ScratchCardFixture::Tap(const engine::GameObject& button, double timeoutSeconds) {
    if (!Usable(button) && !app.RunUntil([&] { return Usable(button); }, timeoutSeconds)) {
        return false;
    }
    engine::Input::InjectTap(ScreenCentre(button));
    app.RunFrames(2);
    return true;
}

// Unlike Tap, this neither waits nor looks for a button, so it can touch bare parts of the page at
// an exact moment.
void ScratchCardFixture::TapAt(float designX, float designY) {
    engine::Input::InjectTap(ScreenPoint(designX, designY));
    app.RunFrames(1);
}

const engine::GameObject& ScratchCardFixture::NoThanks() const {
    return card->btnNoThanks->gameObject();
}

const engine::GameObject& ScratchCardFixture::Double() const {
    return card->btnDouble->gameObject();
}

const engine::GameObject& ScratchCardFixture::Continue() const {
    return card->btnContinue->gameObject();
}

const engine::GameObject& ScratchCardFixture::CoinPanel() const {
    return card->coinPanelCG->gameObject();
}

std::string ScratchCardFixture::Title() const {
    return card->txtTitle->GetText();
}

std::string ScratchCardFixture::Counter() const {
    return hud->coinController->coinsText->GetText();
}

// Looks only at the clip with index 0 of the type, so plays of another variant would not be
// counted.
int ScratchCardFixture::Played(SoundType type) const {
    return audio->PlayCount(SoundHandler::GetClip(type, 0).value_or(""));
}

// Keeps the order in which the events were logged, so callers can compare whole sequences.
std::vector<std::string> ScratchCardFixture::Events(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : hub.events) {
        if (line.starts_with(prefix)) {
            found.push_back(line);
        }
    }
    return found;
}

} // namespace PTQ
