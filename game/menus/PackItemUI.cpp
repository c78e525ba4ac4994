/*
 * Shows one chapter in the chapter list and can be set up again for another. Setup moves the
 * subscription to the new chapter, fills in the texts and picture, then derives the lock state
 * from the next level's number and plays the matching entrance. When the chapter reports its
 * assets unpacked, UpdateAssetBundle swaps the loading panel for the thumbnail. Taps go out
 * through OnPackSelected with the current chapter.
 */
#include "game/menus/PackItemUI.h"
#include <fmt/format.h>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PackInfo.h"
#include "game/menus/ChapterThumbnail.h"
#include "game/ui/AuthoredPart.h"

namespace PTQ {

namespace {

constexpr float kEntranceDelay = 0.5f;

} // namespace

void PackItemUI::Start() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener(Token(), [this] { OnPackItemClicked(); });
    }
}

// The catalogue keeps its chapters in place for the controller's life, so the last one is still
// there to leave.
void PackItemUI::Setup(PackInfo& chapter, int nextLevelNumber) {
    // The old subscription goes before currentPack changes; otherwise an earlier chapter would
    // still update this item, and setting up the same chapter twice would subscribe twice.
    if (currentPack != nullptr) {
        currentPack->OnAssetUnpacked.Remove(this, &PackItemUI::UpdateAssetBundle);
    }
    gameObject().SetName("PackItem_" + chapter.packName);
    displayNameText->SetText(chapter.displayName);
    // Set before the thumbnail is shown, because ShowThumbnail dereferences it without a check.
    currentPack = &chapter;
    chapter.OnAssetUnpacked.Add(this, &PackItemUI::UpdateAssetBundle);

    const std::vector<LevelData>& levels = chapter.LevelDatas();
    if (levels.empty()) {
        numberOfLevelsText->SetText("THERE ARE NO LEVELS IN THIS CHAPTER!");
    } else {
        // The pattern is localized text known only at run time, hence fmt::runtime. It receives
        // the chapter's first and last level numbers, and a malformed pattern makes fmt throw.
        numberOfLevelsText->SetText(fmt::format(fmt::runtime(GetLocalizedString("chapter_levels_collection")),
                                                levels.front().GameLevelNumber(), levels.back().GameLevelNumber()));
    }

    const bool loading = !chapter.CanLoadChapter();
    AuthoredPart::SetActive(loadingPanel, loading);
    ShowThumbnail(!loading && chapter.HasThumbnail());
    SetupChapterLockState(nextLevelNumber, chapter);
}

void PackItemUI::SetupChapterLockState(int nextLevelNumber, PackInfo& chapter) {
    transform().SetLocalScale({0.0f, 0.0f});
    // Ends the tweens of an earlier setup, including the endless breathing, before a new entrance
    // starts from zero scale.
    engine::Tween::Kill(gameObject());
    State state = State::Active;
    const std::vector<LevelData>& levels = chapter.LevelDatas();
    // For levels 11 to 20, a next level of 10 means locked, 11 to 20 active and 21 completed. A
    // chapter without levels stays active.
    if (!levels.empty() && nextLevelNumber < levels.front().GameLevelNumber()) {
        state = State::Locked;
    } else if (!levels.empty() && nextLevelNumber > levels.back().GameLevelNumber()) {
        state = State::Completed;
    }
    ApplyState(state);
    PlayEntrance(state);
    // Covers a bundle whose thumbnail was there before this item subscribed.
    UpdateAssetBundle();
}

void PackItemUI::ApplyState(State state) {
    // A completed chapter leaves both flags false.
    isPackLocked = state == State::Locked;
    isPackActive = state == State::Active;
    for (engine::GameObject* panel : lockPanels) {
        AuthoredPart::SetActive(panel, isPackLocked);
    }
    AuthoredPart::SetActive(activePanel, isPackActive);
    AuthoredPart::SetActive(completedPanel, state == State::Completed);
    displayNameText->SetColor(isPackLocked ? lockedColorLevelText : engine::Color::White());
    numberOfLevelsText->SetColor(isPackLocked ? lockedColorLevelText : unlockedColorLevelText);
}

void PackItemUI::PlayEntrance(State state) {
    engine::GameObject& item = gameObject();
    if (state != State::Active) {
        engine::Tween::Scale(item, 1.0f, 0.5f).SetDelay(kEntranceDelay).SetEase(engine::Ease::OutBack);
        return;
    }
    // The chapter of the next level grows past its size, then breathes for as long as it shows.
    engine::Tween::Scale(item, 1.2f, 1.0f)
        .SetDelay(kEntranceDelay)
        .SetEase(engine::Ease::InOutSine)
        .SetLink(Token())
        .OnComplete([&item] {
            // Starts when the growth ends, so it swings between 1.2 and 1.0, two seconds each way.
            engine::Tween::Scale(item, 1.0f, 2.0f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
        });
}

// Runs both from Setup and on the chapter's event, so it may be repeated; until the bundle has a
// thumbnail it changes nothing.
void PackItemUI::UpdateAssetBundle() {
    if (currentPack != nullptr && currentPack->IsAssetBundle() && !currentPack->thumbnailTexture.empty()) {
        ShowThumbnail(true);
        AuthoredPart::SetActive(loadingPanel, false);
    }
}

// A pooled item may have shown another chapter's picture: the art is always set afresh.
void PackItemUI::ShowThumbnail(bool shown) {
    if (thumbnailImg != nullptr) {
        ChapterThumbnail::Show(*thumbnailImg, *currentPack);
        thumbnailImg->gameObject().SetActive(shown);
    }
}

// The panel's own active flag is the loading state; without a panel the item never counts as
// loading.
bool PackItemUI::IsLoading() const {
    return loadingPanel != nullptr && loadingPanel->ActiveSelf();
}

void PackItemUI::OnPackItemClicked() {
    // A tap does nothing until a handler is set and Setup has given the item a chapter. Locked
    // chapters are passed on as well, so the handler has to decide about them.
    if (OnPackSelected && currentPack != nullptr) {
        OnPackSelected(*currentPack);
    }
}

} // namespace PTQ
