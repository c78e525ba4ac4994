/*
 * Builds and runs the waiting screen shown while a chapter's art downloads. MakeTemplate lays out
 * the parts and hands the popup pointers to those it moves or fills. Show resets them, picks the
 * chapter from the data passed in and listens for its unpacking, while a global event feeds the
 * bar. The awaited chapter's unpacked event closes the popup, and OnHiding releases what Show took
 * hold of. The chapter pointer is shared by all these steps, so the listener must come off the old
 * chapter before the pointer changes.
 */
#include "game/backgrounds/UIAssetLoadingPopup.h"
#include <any>
#include <fmt/format.h>
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/AppSleepHandler.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/PackInfo.h"
#include "game/gameplay/ChapterDownloadData.h"
#include "game/gameplay/GameController.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/ui/BannerService.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/Rotate.h"

namespace PTQ {

namespace {

using Tormelin::Localization::FontMaterialType;
using Tormelin::Localization::FontType;
using Tormelin::Localization::LocalizedTextScript;

// "autorenew" of the icon font: it turns while the art is on its way.
constexpr const char* kLoadingGlyph = "\xEE\xA1\xA3";
constexpr engine::Vec2 kPanelSize{880.0f, 640.0f};
constexpr engine::Vec2 kTitleSize{960.0f, 170.0f};
constexpr engine::Vec2 kBarSize{640.0f, 56.0f};

// The chapter the opener named, checked by its name so a rebuilt catalogue cannot mislead it.
PackInfo* ChapterOf(const UIData& data) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so foreign data
    // is turned away before ReadRecord sees it.
    if (!data || data->empty() || std::any_cast<ChapterDownloadData>(&data->front()) == nullptr) {
        return nullptr;
    }
    const ChapterDownloadData record = ReadRecord<ChapterDownloadData>(data);
    GameController* controller = GameController::Instance();
    // The sign is tested before the cast to size_t below, where a negative index would become a
    // huge one.
    if (controller == nullptr || record.chapterIndex < 0 ||
        record.chapterIndex >= static_cast<int>(controller->PackInfos().size())) {
        return nullptr;
    }
    PackInfo& chapter = controller->PackInfos()[static_cast<std::size_t>(record.chapterIndex)];
    return chapter.packName == record.packName ? &chapter : nullptr;
}

// The title breathes while the player waits.
void AddTitleClip(engine::Animator& animator) {
    // Both axes follow one curve, so the label keeps its proportions. The curve ends at the 1.0 it
    // began with, 1.6 seconds on, so a repeat starts without a jump.
    engine::AnimationClip pulse("TitlePulse", true);
    const engine::AnimationCurve curve{{0.0f, 1.0f}, {0.8f, 1.06f}, {1.6f, 1.0f}};
    pulse.AddTrack("Label", engine::AnimatedProperty::ScaleX, curve);
    pulse.AddTrack("Label", engine::AnimatedProperty::ScaleY, curve);
    animator.AddClip(std::move(pulse));
    animator.MapTrigger(UIAssetLoadingPopup::kTitleTrigger, "TitlePulse");
}

} // namespace

engine::Template UIAssetLoadingPopup::MakeTemplate(const PopupTuning& tuning) {
    // The tuning is captured by value because the builder runs later, when the caller's object may
    // be gone.
    return engine::Template(std::string(PopupIDs::assetProgressPopup), [tuning](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        UIAssetLoadingPopup& popup = root.AddComponent<UIAssetLoadingPopup>();
        // The back routing closes it, cancelled, and takes the player home.
        popup.canAndroidBackClosePopup = false;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, kPanelSize);
        // Applied after the frame and the back setting above, so whatever the tuning writes to the
        // popup has the last word over them.
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kLoadingGlyph);
        // The badge's glyph spins while the player waits.
        panel.Object().FindChild("Badge/Icon")->AddComponent<Rotate>();
        PopupLayout::Message(panel, "asset_loading_msg", 150.0f);

        // Above the card, dropping in from the top of the screen.
        const engine::UIBuilder title = engine::UIBuilder(root).Child("Title");
        // Anchored to the root's top edge: the start height of +500 lies above the screen, and the
        // tween in Show brings it down to -500.
        title.Anchor({0.5f, 1.0f}).Size(kTitleSize).At({0.0f, kTitleStartY});
        engine::Text& label = title.Child("Label").Stretch().AddLabel("asset_loading_title", "title");
        label.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        label.SetBestFit(true, label.FontSize() * 0.6f, label.FontSize() * 1.2f);
        label.gameObject().AddComponent<LocalizedTextScript>("asset_loading_title", FontType::Bold,
                                                             FontMaterialType::DropShadow);
        // The animator sits on the title while its clip scales the child named Label, so that name
        // must match the tracks in AddTitleClip. Initialize also finds the title's transform
        // through this pointer.
        popup.titleAnimator = &title.Object().AddComponent<engine::Animator>();
        AddTitleClip(*popup.titleAnimator);

        const engine::UIBuilder line = panel.Child("Status");
        line.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 200.0f}).Size({kBarSize.x, 60.0f});
        engine::Text& status = line.AddLabel("", "body");
        status.SetColor(theme.Palette("textMuted"));
        status.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        popup.txtMsg = &status;

        const engine::UIBuilder track = panel.Child("ProgressBar");
        track.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 110.0f}).Size(kBarSize);
        engine::Image& trough = track.AddImage(theme.Palette("backgroundDeep"));
        trough.SetCornerRadius(kBarSize.y / 2.0f);
        trough.SetOutline(4.0f, theme.Palette("outline"));
        engine::Image& fill = track.Child("Fill").Stretch({6.0f, 6.0f, 6.0f, 6.0f}).AddImage(engine::Color::White());
        // The fill is inset by 6 on each side, so its height is 56 - 12 = 44 and its radius 22,
        // against 28 for the trough; the two curves stay parallel.
        fill.SetCornerRadius((kBarSize.y - 12.0f) / 2.0f);
        fill.SetGradient(theme.GradientOf("secondaryButton"));
        fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
        fill.SetFillAmount(0.0f);
        popup.progressBar = &track.Object().transform();
        popup.progressSlider = &fill;
    });
}

// The progress listener is added once for the popup's whole life, not per show, and comes off in
// OnDestroy. OnProgressUpdated sorts out the reports that do not concern the current chapter.
void UIAssetLoadingPopup::Initialize() {
    if (titleAnimator != nullptr) {
        titleRect = &titleAnimator->gameObject().transform();
    }
    Popup::Initialize();
    GameEvents::OnDownloadProgressUpdated.Add(this, &UIAssetLoadingPopup::OnProgressUpdated);
}

// Both events hold a pointer to this popup, so each must let go of it before it is destroyed. The
// pack listener may still be on if the popup is destroyed without hiding first.
void UIAssetLoadingPopup::OnDestroy() {
    GameEvents::OnDownloadProgressUpdated.Remove(this, &UIAssetLoadingPopup::OnProgressUpdated);
    if (packInfo != nullptr) {
        packInfo->OnAssetUnpacked.Remove(this, &UIAssetLoadingPopup::OnPackDownloaded);
    }
}

void UIAssetLoadingPopup::Show(const UIData& inputData, PopupClosed closeCallback) {
    AppSleepHandler::ShouldNotSleep();
    BannerService::SetBannerVisibility(false);
    if (titleRect != nullptr) {
        // A tween left from an earlier show would go on moving the title away from the start
        // position set here.
        engine::Tween::Kill(titleRect->gameObject());
        titleRect->SetAnchoredPosition({0.0f, kTitleStartY});
    }
    if (progressBar != nullptr) {
        engine::Tween::Kill(progressBar->gameObject());
        progressBar->SetLocalScale({0.0f, 0.0f});
    }
    // Each wait starts from an empty bar; the download's next report fills it.
    if (progressSlider != nullptr) {
        progressSlider->SetFillAmount(0.0f);
    }
    GameEvents::ChangeHudSortingOrder(true);
    Popup::Show(inputData, std::move(closeCallback));
    GameEvents::RetryFailedAssets();

    GameEvents::DisableHudButtons(
        {HudKeys::kAchievements, HudKeys::kSettings, HudKeys::kChapter, HudKeys::kCoins, HudKeys::kTitle}, false);
    GameEvents::DisableHudButtons({HudKeys::kBack}, true);
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kBack}, false);
    // A timer left from an earlier show would make the back button usable before this show's own
    // delay is over.
    StopRoutine(enablingBack);
    enablingBack = StartRoutine(EnableBackLater());

    // A show without data keeps the chapter of the show before. With data, the listener leaves the
    // old chapter first; otherwise that chapter's unpacking would close a popup waiting for
    // another one. ChapterOf may give null, and then the popup neither follows progress nor closes
    // by itself.
    if (inputData) {
        if (packInfo != nullptr) {
            packInfo->OnAssetUnpacked.Remove(this, &UIAssetLoadingPopup::OnPackDownloaded);
        }
        packInfo = ChapterOf(inputData);
    }
    if (txtMsg != nullptr) {
        txtMsg->SetText("");
    }
    if (titleAnimator != nullptr) {
        titleAnimator->SetTrigger(kTitleTrigger);
    }
    if (packInfo != nullptr) {
        Debugger::Log("showing download for pack:" + packInfo->packName + ":bgPrefab:" +
                      Debugger::ToText(packInfo->bgPrefab.empty()));
        // A second show must not close it twice.
        packInfo->OnAssetUnpacked.Remove(this, &UIAssetLoadingPopup::OnPackDownloaded);
        packInfo->OnAssetUnpacked.Add(this, &UIAssetLoadingPopup::OnPackDownloaded);
    }
    if (titleRect != nullptr) {
        // After a wait of 0.5 seconds the drop takes another 0.5, so the title rests one second
        // after the show. OutBack carries it slightly past the end height before it settles.
        engine::Tween::AnchoredPositionY(titleRect->gameObject(), kTitleEndY, kIntroSeconds)
            .SetDelay(kIntroDelay)
            .SetEase(engine::Ease::OutBack)
            .SetLink(Token());
    }
    if (progressBar != nullptr) {
        // Same delay, length and easing as the title, so both arrive together.
        engine::Tween::Scale(progressBar->gameObject(), {1.0f, 1.0f}, kIntroSeconds)
            .SetDelay(kIntroDelay)
            .SetEase(engine::Ease::OutBack)
            .SetLink(Token());
    }
    const GameController* controller = GameController::Instance();
    // The level the player is waiting to play: 41 completed gives 42, and without a controller it
    // is 1.
    const int next = (controller != nullptr ? controller->LastCompletedLevelNumber() : 0) + 1;
    GameEvents::LogAnalyticsEvent("asset_loading_screen_shown",
                                  {{"coming_from", GameConstants::AssetLoadingFrom}, {"level_num", std::to_string(next)}});
}

float UIAssetLoadingPopup::Progress() const {
    return progressSlider != nullptr ? progressSlider->FillAmount() : 0.0f;
}

// Show makes the back button unresponsive and this gives it back after kBackDelay, 0.3 seconds.
engine::Routine UIAssetLoadingPopup::EnableBackLater() {
    co_await engine::WaitForSeconds(kBackDelay);
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kBack}, true);
}

void UIAssetLoadingPopup::OnProgressUpdated(const std::string& packName, float progress) {
    // Reports arrive for other packs too. The name they carry is compared with the chapter's
    // assetBundleName, not with its packName, despite the parameter's name.
    if (packInfo != nullptr && packName == packInfo->assetBundleName && progressSlider != nullptr) {
        progressSlider->SetFillAmount(progress);
    }
}

// The chapter is set whenever this runs: the listener is added only to a non-null chapter and is
// removed before the pointer changes.
void UIAssetLoadingPopup::OnPackDownloaded() {
    Debugger::Log(packInfo->packName + ":OnPackDownloaded" + Debugger::ToText(packInfo->IsAssetBundle()) + " " +
                  Debugger::ToText(packInfo->bgPrefab.empty()));
    // Taken off before hiding, so another unpacked event cannot close the popup a second time.
    packInfo->OnAssetUnpacked.Remove(this, &UIAssetLoadingPopup::OnPackDownloaded);
    Hide(false);
}

// Gives back the HUD order and the hold on sleep taken in Show, for a finished download and a
// cancelled wait alike. The chapter pointer itself stays, so Chapter still answers and a later
// show without data waits for the same one.
void UIAssetLoadingPopup::OnHiding() {
    GameEvents::ChangeHudSortingOrder(false);
    AppSleepHandler::ShouldSleep();
    Popup::OnHiding();
    if (packInfo != nullptr) {
        packInfo->OnAssetUnpacked.Remove(this, &UIAssetLoadingPopup::OnPackDownloaded);
    }
}

} // namespace PTQ
