/*
 * Runs the home page as a chain of steps: Show shrinks the title and play button to nothing and
 * refreshes the texts, OnShowing scales the title in, and the end of that tween calls
 * OnTitleShown, which brings in the button and, after the tutorial, the points panel and the HUD.
 * Leaving goes through PlayMainScreenOutroAnim, reached from the play button or from an event,
 * with the caller's callback run once the button has shrunk away. The page's parts may be missing,
 * so they are checked for null before use.
 */
#include "game/menus/UIMainScreen.h"
#include <algorithm>
#include <fmt/format.h>
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/Debugger.h"
#include "game/core/EventValues.h"
#include "game/core/GameConstants.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/gameplay/RemoteValue.h"
#include "game/menus/ButtonWithTag.h"
#include "game/save/SaveManager.h"
#include "game/ui/HudKeys.h"
#include "game/ui/ScreenIDs.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

constexpr float kIntroSeconds = 0.5f;
constexpr float kTitleShownScale = 1.5f;
constexpr float kTitleOutroY = 630.0f;
constexpr float kNeedleFreezeSeconds = 1.0f;

const GameEvents::Keys& BackKey() {
    static const GameEvents::Keys keys{HudKeys::kBack};
    return keys;
}

// What each way out of the page leaves on the HUD: the game needs none of the menu buttons,
// the chapter list and the store keep the coin counter.
const GameEvents::Keys* KeysHiddenFor(const std::string& target) {
    // Function statics, so the pointers handed out stay valid after the return. Null for other
    // targets means the caller leaves the HUD as it is.
    static const GameEvents::Keys towardsGame{HudKeys::kAchievements, HudKeys::kChapter, HudKeys::kCoins,
                                              HudKeys::kSettings};
    static const GameEvents::Keys towardsMenus{HudKeys::kAchievements, HudKeys::kChapter, HudKeys::kSettings};
    if (target == ScreenIDs::gameScreenID) {
        return &towardsGame;
    }
    if (target == ScreenIDs::chapterScreenID || target == ScreenIDs::storeScreenID) {
        return &towardsMenus;
    }
    return nullptr;
}

void SetTrigger(engine::Animator* animator, const char* trigger) {
    if (animator != nullptr) {
        animator->SetTrigger(trigger);
    }
}

} // namespace

// Looks up the transforms and the tag component once and joins the four events that refresh the
// page or send it away. OnDestroy has to undo each Add made here, or an event could call into a
// destroyed page.
void UIMainScreen::Awake() {
    titleRect = titleAnimator != nullptr ? &titleAnimator->transform() : nullptr;
    btnRect = btnPlay != nullptr ? &btnPlay->transform() : nullptr;
    btnPlayWithTag = btnPlay != nullptr ? btnPlay->GetComponent<ButtonWithTag>() : nullptr;
    enableButtons = {HudKeys::kCoins, HudKeys::kChapter, HudKeys::kSettings, HudKeys::kAchievements};
    disableButtons = {HudKeys::kBack, HudKeys::kTitle};
    GameEvents::OnProgressReset.Add(this, &UIMainScreen::RefreshUI);
    GameEvents::OnProgressFetched.Add(this, &UIMainScreen::RefreshUI);
    GameEvents::OnMainScreenOutroCalled.Add(this, &UIMainScreen::PlayMainScreenOutroAnim);
    GameEvents::OnLanguageChanged.Add(this, &UIMainScreen::TranslateText);
    if (btnPlay != nullptr) {
        btnPlay->onClick.AddListener(Token(), [this] { OnPlayButtonClicked(); });
    }
}

void UIMainScreen::OnDestroy() {
    GameEvents::OnProgressReset.Remove(this, &UIMainScreen::RefreshUI);
    GameEvents::OnProgressFetched.Remove(this, &UIMainScreen::RefreshUI);
    GameEvents::OnMainScreenOutroCalled.Remove(this, &UIMainScreen::PlayMainScreenOutroAnim);
    GameEvents::OnLanguageChanged.Remove(this, &UIMainScreen::TranslateText);
    if (btnPlay != nullptr) {
        btnPlay->onClick.RemoveAllListeners();
    }
}

// The back routing sets the flag when the player leaves a level; it must outlive this run, and
// the quit handlers run before the settings store's last save.
void UIMainScreen::OnApplicationQuit() {
    // The GameConstants flag lives only in memory, while the Preferences one survives a restart.
    // OnPlayButtonClicked reads both, which is how it tells a level left in this session from one
    // left in an earlier one.
    if (GameConstants::IsMidLevelQuit) {
        Preferences::SetIsMidLevelQuit(true);
    }
}

void UIMainScreen::Show(bool back, bool immediate, const UIData& data) {
    Screen::Show(back, immediate, data);
    GameConstants::isReplayingFromLevelSelect = false;
    if (titleRect != nullptr) {
        // Zero scale is the starting point of the intro: the title grows from here in OnShowing,
        // the button later in OnTitleShown.
        titleRect->SetLocalScale({0.0f, 0.0f});
    }
    if (btnRect != nullptr) {
        btnRect->SetLocalScale({0.0f, 0.0f});
    }
    if (playBtnFX != nullptr) {
        playBtnFX->Stop();
    }
    GameEvents::DisableHudButtons(disableButtons, false);
    // Before the tutorial is done the menu buttons are hidden and locked here, and OnTitleShown
    // returns before the code that would bring them back.
    if (!Preferences::IsTutorialCompleted()) {
        GameEvents::DisableHudButtons(enableButtons, false);
        GameEvents::ChangeHudButtonsInteractions(enableButtons, false);
    }
    RefreshUI();
    GameEvents::BreakStreak();
    if (SaveManager* saves = SaveManager::Instance()) {
        saves->Save();
    }
}

// Runs from Show and also when progress is reset or fetched, so it reads the state afresh and may
// be called while another page is up. Without a controller the points show as 0.
void UIMainScreen::RefreshUI() {
    GameController* controller = GameController::Instance();
    if (gamePointsText != nullptr) {
        gamePointsText->SetText(std::to_string(controller != nullptr ? controller->GamePoints() : 0));
    }
    const bool tutorialCompleted = Preferences::IsTutorialCompleted();
    if (tutorialCompleted) {
        // A progress event can arrive while the page is hidden; the check keeps it from raising
        // the promotions over another page.
        if (screenActive) {
            GameEvents::ShowSocialPromotion(true);
            GameEvents::ShowAppPromotion(true);
        }
        if (btnRect != nullptr) {
            btnRect->SetAnchoredPosition({0.0f, regularPlayYPos});
        }
    } else {
        GameEvents::ShowSocialPromotion(false);
        GameEvents::ShowAppPromotion(false);
        if (btnRect != nullptr) {
            btnRect->SetAnchoredPosition({0.0f, tutorialPlayYPos});
        }
        PlayIntelligenceClip("IntelligenceHidden");
    }
    // The tag belongs to the level the play button leads to, hence last completed plus one, and is
    // set up only while the experiment is on.
    if (controller != nullptr && btnPlayWithTag != nullptr && RemoteValue::Experiment(kLevelDiffTagExperiment)) {
        btnPlayWithTag->Setup(controller->GetLevelTagData(controller->LastCompletedLevelNumber() + 1));
    }
    TranslateText(Tormelin::Localization::LocalizationHandler::GetLanguageType());
}

// The argument is not read, since the text lookups below work without it; it is there to fit the
// language event.
void UIMainScreen::TranslateText(Tormelin::Localization::LanguageType) {
    if (txtBtnPlay == nullptr) {
        return;
    }
    if (!Preferences::IsTutorialCompleted()) {
        txtBtnPlay->SetText(GameplayTexts::Localized("btn_play"));
        return;
    }
    const GameController* controller = GameController::Instance();
    // With 40 levels in the game and 12 completed the label says 13; with all 40 completed, next
    // is 41 and the label stays at 40. Without a controller it says 1.
    const int next = controller != nullptr ? controller->LastCompletedLevelNumber() + 1 : 1;
    // Past the last level the last one is played again, so the label never names a level that is not there.
    const int shown = controller != nullptr ? std::min(next, controller->GetLastLevelOfGame()) : next;
    txtBtnPlay->SetText(GameplayTexts::Fill("btn_level_num", shown));
}

void UIMainScreen::OnShowing(const UIData& data) {
    Screen::OnShowing(data);
    if (btnPlay != nullptr) {
        // StartPlayOutro disables the button against a second tap, so it has to be enabled again
        // for the next visit.
        btnPlay->SetInteractable(true);
    }
    if (intelligenceObject != nullptr) {
        intelligenceObject->SetActive(false);
    }
    // Collected now and copied into the completion callback, so the event logged after the intro
    // reports the status at the time the page began to show.
    GameEvents::TextParameters parameters;
    parameters.Set("internet_status", std::string(EventValues::GetOnlineStatus()));
    parameters.Set("sign_in_state", std::string(EventValues::GetSignInState()));
    if (titleRect != nullptr) {
        // An outro still running from the last visit must not finish over this show.
        engine::Tween::Kill(titleRect->gameObject());
        if (btnRect != nullptr) {
            engine::Tween::Kill(btnRect->gameObject());
        }
        titleRect->SetAnchoredPosition({0.0f, titleEndPosY});
        // The rest of the intro hangs on this tween: when the outro kills it, OnTitleShown does
        // not follow.
        engine::Tween::Scale(titleRect->gameObject(), kTitleShownScale, kIntroSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetLink(Token())
            .OnComplete([this, parameters] { OnTitleShown(parameters); });
    }
    GameEvents::SwitchToActiveChapterBackground();
}

void UIMainScreen::OnTitleShown(const GameEvents::TextParameters& shownParameters) {
    SetTrigger(titleAnimator, "Start");
    // Hide sends the Stop trigger only if this is set, so a page left before its title settled
    // does not get a Stop without a Start.
    isTitleAnimPlaying = true;
    if (playBtnFX != nullptr) {
        playBtnFX->gameObject().SetActive(true);
        playBtnFX->Play();
    }
    if (btnRect != nullptr) {
        engine::Tween::Scale(btnRect->gameObject(), 1.0f, kIntroSeconds).SetEase(engine::Ease::OutBack).SetLink(Token());
    }
    GameEvents::TextParameters parameters = shownParameters;
    if (!Preferences::IsTutorialCompleted()) {
        GameEvents::LogAnalyticsEvent("tutorial_main_screen_shown", parameters);
        return;
    }
    if (intelligenceObject != nullptr) {
        intelligenceObject->SetActive(true);
    }
    PlayIntelligenceClip("Intro");
    SetTrigger(needleAnimator, "Freeze");
    // A quick return to the page could leave an earlier wait running, whose Idle trigger would cut
    // the new freeze short.
    StopRoutine(needleIdling);
    needleIdling = StartRoutine(IdleNeedleAfterFreeze());
    // Left before its title settled, the page leaves the HUD to the page shown now.
    if (ScreenActive()) {
        GameEvents::DisableHudButtons(enableButtons, true);
        GameEvents::ChangeHudButtonsInteractions(enableButtons, true);
    }
    parameters.Set("user_type", std::string(EventValues::GetUserType()));
    GameEvents::LogAnalyticsEvent("main_screen_shown", parameters);
}

engine::Routine UIMainScreen::IdleNeedleAfterFreeze() {
    co_await engine::WaitForSeconds(kNeedleFreezeSeconds);
    SetTrigger(needleAnimator, "Idle");
}

void UIMainScreen::Hide(bool back, bool immediate) {
    GameEvents::ShowSocialPromotion(false);
    GameEvents::ShowAppPromotion(false);
    Screen::Hide(back, immediate);
    Debugger::Log("Hiding Main Screen");
    if (playBtnFX != nullptr) {
        playBtnFX->Stop();
        playBtnFX->gameObject().SetActive(false);
    }
    if (btnPlayWithTag != nullptr) {
        btnPlayWithTag->StopFX();
    }
    if (isTitleAnimPlaying) {
        SetTrigger(titleAnimator, "Stop");
        isTitleAnimPlaying = false;
    }
}

// No banner before the tutorial is over.
void UIMainScreen::ShowBannerAds() {
    if (Preferences::IsTutorialCompleted()) {
        Screen::ShowBannerAds();
    }
}

void UIMainScreen::OnAdManagerInitialized() {
    if (Preferences::IsTutorialCompleted()) {
        Screen::OnAdManagerInitialized();
    }
}

void UIMainScreen::OnPlayButtonClicked() {
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        Debugger::LogError("[MainScreen] no gameplay controller to start a level");
        return;
    }
    const bool tutorialCompleted = Preferences::IsTutorialCompleted();
    const int next = controller->LastCompletedLevelNumber() + 1;
    // The tutorial is logged as level 0; afterwards it is the level the button leads to, 13 when
    // 12 are completed.
    const platform::AnalyticsParameter levelNumber("level_num", tutorialCompleted ? next : 0);
    GameEvents::LogAnalyticsEvent("main_screen_play_clicked", &levelNumber);
    // Both flags are cleared once logged, so a level left midway is not reported again by the next
    // press of Play.
    if (GameConstants::IsMidLevelQuit) {
        GameEvents::LogAnalyticsEvent("main_play_click_pending_same_sess");
        GameConstants::IsMidLevelQuit = false;
    }
    if (Preferences::IsMidLevelQuit()) {
        GameEvents::LogAnalyticsEvent("main_play_click_pending_new_sess");
        Preferences::SetIsMidLevelQuit(false);
    }
    // Comes after the logging, so presses that end here are counted too.
    if (controller->NotConnectedToInternet(next)) {
        return;
    }
    PackInfo& chapter = controller->GetActivePackInfo();
    const bool available = controller->IsCurrentLevelAssetAvailable();
    Debugger::Log("[" + chapter.packName + "]:isCurrentPackAvailable:" + (available ? "True" : "False"));
    if (available) {
        StartPlayOutro();
        return;
    }
    GameConstants::AssetLoadingFrom = std::string(EventValues::LOADING_FROM_PLAY_BUTTON);
    GameEvents::ChangeHudButtonsInteractions(BackKey(), false);
    // The page may be destroyed before the download ends, so the callback holds a token next to
    // the raw this and tests it first. After a cancelled download it does nothing.
    controller->ShowDownloadingScreen(chapter, [this, alive = Token()](bool cancelled, const UIData&) {
        if (alive.Alive() && !cancelled) {
            PlayMainScreenOutroAnim([] { GameEvents::PlayButtonClicked(); }, std::string(ScreenIDs::gameScreenID));
        }
    });
}

void UIMainScreen::StartPlayOutro() {
    if (btnPlay != nullptr) {
        btnPlay->SetInteractable(false);
    }
    PlayMainScreenOutroAnim([] { GameEvents::PlayButtonClicked(); }, std::string(ScreenIDs::gameScreenID));
}

void UIMainScreen::PlayMainScreenOutroAnim(const GameEvents::Callback& onOutroEnd, const std::string& targetScreenId) {
    if (targetScreenId == ScreenIDs::gameScreenID) {
        GameConstants::StartLevelFrom = std::string(ScreenIDs::gameScreenID);
    }
    if (const GameEvents::Keys* hidden = KeysHiddenFor(targetScreenId)) {
        GameEvents::DisableHudButtons(*hidden, false);
    }
    if (titleRect != nullptr) {
        // The intro must not bring the HUD back once the player is leaving.
        engine::Tween::Kill(titleRect->gameObject());
        engine::Tween::AnchoredPositionY(titleRect->gameObject(), kTitleOutroY, kIntroSeconds)
            .SetEase(engine::Ease::InBack)
            .SetLink(Token());
    }
    PlayIntelligenceClip("IntelligenceHidden");
    if (playBtnFX != nullptr) {
        playBtnFX->Stop();
    }
    // Normally the button's tween carries the callback. Without a button there is nothing to wait
    // for, so it runs at once and the player still gets to the target.
    if (btnRect == nullptr) {
        if (onOutroEnd) {
            onOutroEnd();
        }
        return;
    }
    // Replaces a scale-in that may still be running, as both tweens work on the button's scale.
    engine::Tween::Kill(btnRect->gameObject());
    // The callback is captured by value because the reference parameter may be gone by the time
    // the tween completes, half a second later.
    engine::Tween::Scale(btnRect->gameObject(), 0.0f, kIntroSeconds)
        .SetEase(engine::Ease::InBack)
        .SetLink(Token())
        .OnComplete([onOutroEnd] {
            if (onOutroEnd) {
                onOutroEnd();
            }
        });
}

void UIMainScreen::PlayIntelligenceClip(const char* clip) {
    if (intelligenceObject == nullptr) {
        return;
    }
    if (auto* animator = intelligenceObject->GetComponent<engine::Animator>()) {
        animator->Play(clip);
    }
}

} // namespace PTQ
