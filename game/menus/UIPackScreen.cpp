/*
 * Lists the chapters, scrolls to the one that matters now and opens the level page for the one
 * tapped. Show builds the items through SetupPacks on the first visit or after a language change
 * and otherwise refreshes their lock state, then starts ScrollToPosition. packsList carries a null
 * in slot 0, so loops over it start at 1 or test for null, and list position i maps to scroll stop
 * i - 1. Initialize has to come before Show, since it makes the item pool.
 */
#include "game/menus/UIPackScreen.h"
#include <algorithm>
#include <string>
#include "engine/anim/Tween.h"
#include "engine/core/EndOfFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/PackInfo.h"
#include "game/gameplay/GameController.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/PackItemUI.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LocalizationHandler;

// The stops end where the last this many items fill the view.
constexpr int kItemsInLastView = 3;

int NextLevelNumber(const GameController& controller) {
    return controller.LastCompletedLevelNumber() + 1;
}

} // namespace

void UIPackScreen::Initialize() {
    stoppingPositions.clear();
    content = contentLayoutGroup != nullptr ? &contentLayoutGroup->gameObject().transform() : nullptr;
    Screen::Initialize();
    engine::GameObject& container = ObjectPool::CreatePoolContainer(&gameObject(), "pack_item_pool_container");
    container.SetActive(false);
    packItemUIPool.emplace(packItemUIPrefab, 1, &container);
}

void UIPackScreen::Show(bool back, bool immediate, const UIData& data) {
    Screen::Show(back, immediate, data);
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        Debugger::LogError("[UIPackScreen] No gameplay controller; there are no chapters to list");
        return;
    }
    // After the first build the list holds at least its null slot, so not being empty means that
    // SetupPacks has run. A changed language needs the full rebuild, because the other branch
    // touches only the lock state.
    if (!packsList.empty() && lastLanguage == LocalizationHandler::GetLanguageType()) {
        UpdatePackState();
    } else {
        SetupPacks();
    }

    const GameEvents::Keys hudParts{"btn_back", "title_cg", "btn_coins"};
    GameEvents::DisableHudButtons(hudParts, true);
    GameEvents::ChangeHudButtonsInteractions(hudParts, true);
    GameEvents::ChangePageTitle(GetLocalizedString("txt_chapters_title"));

    Debugger::Log("LastCompleteLevel:" + std::to_string(controller->LastCompletedLevelNumber()));
    Debugger::Log("ActivePackIndex:" + std::to_string(controller->ActiveChapterIndex()));
    scrollTarget = FindScrollTarget();
    Debugger::Log("Index:ActivePackIndex:" + std::to_string(scrollTarget));
    // Stops the routine of an earlier visit, which could otherwise still wake up and head for its
    // old target.
    StopRoutine(scrolling);
    scrolling = StartRoutine(ScrollToPosition(scrollTarget));

    if (std::any_of(packsList.begin(), packsList.end(), [](const PackItemUI* item) {
            return item != nullptr && item->IsLoading();
        })) {
        GameEvents::LogAnalyticsEvent("chapter_screen_buffering");
    }
    const PackInfo& active = controller->GetActivePackInfo();
    GameEvents::SwitchBackground(active.packName, active.bgPrefab);
}

void UIPackScreen::SetupPacks() {
    GameController& controller = *GameController::Instance();
    packItemUIPool->ReturnAllObjectsToPool();
    lastLanguage = LocalizationHandler::GetLanguageType();
    // Slot 0 stands for chapter 0, which gets no item.
    packsList.assign(1, nullptr);
    std::vector<PackInfo>& chapters = controller.PackInfos();
    const int next = NextLevelNumber(controller);
    for (std::size_t i = 1; i < chapters.size(); ++i) {
        PackInfo& chapter = chapters[i];
        if (chapter.LevelDatas().empty()) {
            continue;
        }
        PackItemUI* item = packItemUIPool->GetObject<PackItemUI>(*packListContainer);
        item->gameObject().SetAsLastSibling();
        item->Setup(chapter, next);
        packsList.push_back(item);
        item->OnPackSelected = [this](PackInfo& selected) { OnPackSelected(selected); };
    }
    // Comes last because the stops are worked out from the items just placed.
    ComputeStoppingPositions();
}

void UIPackScreen::ComputeStoppingPositions() {
    stoppingPositions.clear();
    if (content == nullptr) {
        return;
    }
    // The height read below must be up to date, and items just added may not have been through a
    // layout pass yet.
    engine::LayoutPass::Resolve();
    const std::vector<engine::GameObject*> children = content->gameObject().Children();
    if (children.empty()) {
        return;
    }
    // The first child's height stands for all of them, so the stops fit only items of equal
    // height.
    const float step = contentLayoutGroup->spacing + children.front()->transform().Size().y;
    // With six children of height 300 and a spacing of 20, step is 320 and scrolling is 3, which
    // gives the stops 0, 320, 640, 960, 960, 960. With three children or fewer, scrolling is at
    // most 0 and the stops all stay at 0.
    const int scrolling = static_cast<int>(children.size()) - kItemsInLastView;
    float stop = 0.0f;
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        stoppingPositions.push_back({0.0f, stop});
        if (i < scrolling) {
            stop += step;
        }
    }
}

void UIPackScreen::UpdatePackState() {
    GameController& controller = *GameController::Instance();
    const int next = NextLevelNumber(controller);
    Debugger::Log("currentLevelNum:::" + std::to_string(next));
    std::vector<PackInfo>& chapters = controller.PackInfos();
    for (std::size_t i = 1; i < packsList.size() && i < chapters.size(); ++i) {
        if (!chapters[i].LevelDatas().empty()) {
            packsList[i]->SetupChapterLockState(next, chapters[i]);
        }
    }
}

// Prefers the active item, then the chapter last opened, then the top. The result is an index into
// stoppingPositions, so an item in slot 4 gives 3.
int UIPackScreen::FindScrollTarget() const {
    for (std::size_t i = 1; i < packsList.size(); ++i) {
        if (packsList[i]->IsPackActive()) {
            return static_cast<int>(i) - 1;
        }
    }
    if (GameConstants::selectedPack) {
        // selectedPack must be an index within the catalogue, as at() throws otherwise. The item
        // is then found by address, so it has to point at the catalogue's own chapter, not at a
        // copy.
        const PackInfo& selected = GameController::Instance()->PackInfos().at(
            static_cast<std::size_t>(*GameConstants::selectedPack));
        for (std::size_t i = 1; i < packsList.size(); ++i) {
            if (packsList[i]->CurrentPack() == &selected) {
                return static_cast<int>(i) - 1;
            }
        }
    }
    return 0;
}

engine::Routine UIPackScreen::ScrollToPosition(int position) {
    co_await engine::EndOfFrame();
    if (scrollRect != nullptr) {
        scrollRect->StopMovement();
        scrollRect->SetVelocity({});
    }
    co_await engine::EndOfFrame();
    if (content == nullptr || stoppingPositions.empty()) {
        co_return;
    }
    // Clamps the index, so a target past the end lands on the last stop; an empty list was ruled
    // out above.
    const auto stop = [this](int at) {
        return stoppingPositions[static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(stoppingPositions.size()) - 1))];
    };
    // Starts three stops short and glides the rest. With stops of 0, 320, 640, 960, 960, 960,
    // position 5 jumps to 640 and then moves to 960; positions up to 3 start from the top.
    content->SetAnchoredPosition(stop(std::max(position - kItemsInLastView, 0)));
    co_await engine::EndOfFrame();
    engine::Tween::Kill(content->gameObject());
    engine::Tween::AnchoredPosition(content->gameObject(), stop(position), 1.0f).SetEase(engine::Ease::OutBack);
}

void UIPackScreen::OnPackSelected(PackInfo& chapter) {
    // The first null test skips slot 0. The match is by pack name, and a chapter that is not
    // listed is ignored.
    const auto listed = std::find_if(packsList.begin(), packsList.end(), [&chapter](const PackItemUI* item) {
        return item != nullptr && item->CurrentPack() != nullptr && item->CurrentPack()->packName == chapter.packName;
    });
    if (listed == packsList.end()) {
        return;
    }
    const GameEvents::TextParameters parameters{{"chapter_num", std::to_string(chapter.PackNumber())},
                                                {"chapter_name", chapter.packName}};
    GameEvents::LogAnalyticsEvent("chapter_clicked", parameters);
    // A tap on a locked chapter is logged twice, as chapter_clicked above and as
    // chapter_locked_clicked here.
    if ((*listed)->IsPackLocked()) {
        GameEvents::ShowToast(GetLocalizedString("msg_locked_chapter"));
        GameEvents::LogAnalyticsEvent("chapter_locked_clicked", parameters);
        return;
    }
    if (!chapter.CanLoadChapter()) {
        // The background download brings the art; the item shows its loading panel until then.
        Debugger::Log("[UIPackScreen] The chapter's art is not here yet: " + chapter.packName);
        return;
    }
    // Position i of the list holds chapter i of the catalogue.
    GameConstants::selectedPack = static_cast<int>(listed - packsList.begin());
    GameEvents::SwitchBackground(chapter.packName, chapter.bgPrefab);
    if (ScreenManager* screens = ScreenManager::Instance()) {
        // The entry must be a plain PackInfo pointer: UILevelsScreen reads it with an any_cast to
        // exactly that type, which a pointer to const would not match.
        screens->Show(ScreenIDs::levelScreenID, UIData{std::vector<std::any>{&chapter}});
    }
}

} // namespace PTQ
