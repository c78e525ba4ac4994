#pragma once
#include <functional>
#include <vector>
#include "engine/render/Color.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
}

namespace PTQ {

class PackInfo;

// One chapter of the chapter list: its name, its level range, its thumbnail (or a loading panel
// while its art is still to come) and whether it is locked, the chapter of the next level
// (pulsing) or completed. A tap hands the chapter to the list.
class PackItemUI : public UIControlBase {
public:
    engine::Text* displayNameText = nullptr;
    engine::Text* numberOfLevelsText = nullptr;
    std::vector<engine::GameObject*> lockPanels;
    engine::GameObject* activePanel = nullptr;
    engine::GameObject* completedPanel = nullptr;
    engine::Image* thumbnailImg = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    engine::Color lockedColorLevelText{150, 150, 150, 255};
    engine::Color unlockedColorLevelText = engine::Color::White();
    std::function<void(PackInfo&)> OnPackSelected;

    // nextLevelNumber: the game-wide number of the next level to play.
    void Setup(PackInfo& chapter, int nextLevelNumber);
    void SetupChapterLockState(int nextLevelNumber, PackInfo& chapter);
    // Swaps the loading panel for the thumbnail once a downloaded chapter's art is there.
    void UpdateAssetBundle();
    void OnPackItemClicked();

    PackInfo* CurrentPack() const { return currentPack; }
    bool IsPackActive() const { return isPackActive; }
    bool IsPackLocked() const { return isPackLocked; }
    bool IsLoading() const;

private:
    enum class State { Locked, Active, Completed };

    void Start() override;
    void ApplyState(State state);
    void PlayEntrance(State state);
    void ShowThumbnail(bool shown);

    PackInfo* currentPack = nullptr;
    bool isPackActive = false;
    bool isPackLocked = false;
};

} // namespace PTQ
