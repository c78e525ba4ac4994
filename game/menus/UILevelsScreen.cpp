/*
 * Lists the levels of one chapter as tiles and starts the level the player taps. Show resolves the
 * chapter from the data it is given or from the shared GameConstants::selectedPack, RebuildTiles
 * fills the list from it, and a tap comes back through the tile's callback into OnLevelSelected. A
 * tile's Index ties these together: it is the position in both levelItems and the chapter's level
 * data. Initialize has to run before Show, because the tile pool does not exist until then.
 */
#include "game/menus/UILevelsScreen.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/PackInfo.h"
#include "game/gameplay/GameController.h"
#include "game/menus/LevelItemUI.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

namespace {

// Returns a pointer into the controller's own vector, so it stays good only while that vector is
// not resized. With five chapters, 0 to 4 give a chapter; -1 and 5 give null, as does a missing
// controller.
PackInfo* ChapterAt(int index) {
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        return nullptr;
    }
    std::vector<PackInfo>& chapters = controller->PackInfos();
    return index >= 0 && index < static_cast<int>(chapters.size()) ? &chapters[static_cast<std::size_t>(index)]
                                                                    : nullptr;
}

// The chapter list hands over the chapter itself; the way back from a level hands over the
// selected chapter's place in the catalogue.
PackInfo* ChosenChapter(const UIData& data) {
    if (data) {
        // A list that is present but empty means no chapter. It does not fall back to the last
        // selection, which serves only when no data came at all.
        if (data->empty()) {
            return nullptr;
        }
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
        // entry is tried first as a chapter, then as an index, and anything else ends as null.
        if (PackInfo* const* chapter = std::any_cast<PackInfo*>(&data->front())) {
            return *chapter;
        }
        const int* index = std::any_cast<int>(&data->front());
        return index != nullptr ? ChapterAt(*index) : nullptr;
    }
    return GameConstants::selectedPack ? ChapterAt(*GameConstants::selectedPack) : nullptr;
}

} // namespace

void UILevelsScreen::Initialize() {
    Screen::Initialize();
    engine::GameObject& container = ObjectPool::CreatePoolContainer(&gameObject(), "level_item_pool_container");
    container.SetActive(false);
    levelItemUIPool.emplace(levelItemUIPrefab, 1, &container);
}

void UILevelsScreen::Show(bool back, bool immediate, const UIData& data) {
    Screen::Show(back, immediate, data);
    selectedPackInfo = ChosenChapter(data);
    // Runs before the null check so that the tiles of the chapter shown earlier are cleared even
    // when there is no new one.
    RebuildTiles();
    if (selectedPackInfo == nullptr) {
        // Nothing to list: back to the chapters, once this switch is over.
        Debugger::LogError("[UILevelsScreen] No chapter to show the levels of");
        StartRoutine(ShowChaptersNextFrame());
        return;
    }
    GameEvents::ChangePageTitle(selectedPackInfo->displayName);
    GameEvents::DisableHudButtons({"title_cg"}, true);
    GameEvents::ChangeHudButtonsInteractions({"btn_coins"}, true);
    GameEvents::BreakStreak();

    if (scrollRect != nullptr) {
        scrollRect->SetVelocity({});
        scrollRect->StopMovement();
        // Vertical 1 is the top here: the list opens on its first row.
        scrollRect->SetNormalizedPosition({0.0f, 1.0f});
    }
    ScreenManager* screens = ScreenManager::Instance();
    GameEvents::LogAnalyticsEvent("level_select_screen_shown",
                                  GameEvents::TextParameters{{"chapter_name", selectedPackInfo->packName},
                                                             {"chapter_num", std::to_string(selectedPackInfo->PackNumber())},
                                                             {"screen_name", screens != nullptr ? screens->CurrentScreenId() : ""}});
}

engine::Routine UILevelsScreen::ShowChaptersNextFrame() {
    co_await engine::NextFrame();
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show(ScreenIDs::chapterScreenID);
    }
}

void UILevelsScreen::RebuildTiles() {
    levelItemUIPool->ReturnAllObjectsToPool();
    levelItems.clear();
    if (selectedPackInfo == nullptr) {
        return;
    }
    const std::vector<LevelData>& levels = selectedPackInfo->LevelDatas();
    for (std::size_t index = 0; index < levels.size(); ++index) {
        LevelItemUI* tile = levelItemUIPool->GetObject<LevelItemUI>(*levelListContainer);
        // A reused tile may still sit elsewhere in the list; moving each one to the end as it is
        // handed out puts them in level order.
        tile->gameObject().SetAsLastSibling();
        tile->Setup(levels[index]);
        levelItems.push_back(tile);
        tile->Index = static_cast<int>(index);
        tile->OnListItemClicked = [this](int tapped, const std::any& tileData) { OnLevelSelected(tapped, tileData); };
    }
}

void UILevelsScreen::OnLevelSelected(int index, const std::any&) {
    // levelItems holds one tile per level in the same order, so this range check covers the lookup
    // in LevelDatas below too.
    if (selectedPackInfo == nullptr || index < 0 || index >= static_cast<int>(levelItems.size())) {
        return;
    }
    if (levelItems[static_cast<std::size_t>(index)]->IsLocked()) {
        GameEvents::ShowToast(GetLocalizedString("msg_locked_level"));
        return;
    }
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        return;
    }
    const LevelData& level = selectedPackInfo->LevelDatas()[static_cast<std::size_t>(index)];
    // With 12 levels completed, level_num is 13; a tap on level 9 is logged as a replay, since 9
    // <= 12, and a tap on level 13 as regular.
    const int lastCompleted = controller->LastCompletedLevelNumber();
    GameEvents::LogAnalyticsEvent(
        "level_selected",
        GameEvents::TextParameters{{"level_num", std::to_string(lastCompleted + 1)},
                                   {"selected_level_num", std::to_string(level.GameLevelNumber())},
                                   {"game_type", level.GameLevelNumber() <= lastCompleted ? "replay" : "regular"}});
    GameConstants::StartLevelFrom = std::string(ScreenIDs::levelScreenID);
    // Set for any level started here, a new one included; UIMainScreen::Show clears it again.
    GameConstants::isReplayingFromLevelSelect = true;
    controller->StartLevel(*selectedPackInfo, index, false);
}

} // namespace PTQ
