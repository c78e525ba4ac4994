#pragma once
#include <vector>
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "game/menus/LevelPreviewSetting.h"
#include "game/ui/ClickableListItem.h"

namespace engine {
class GameObject;
class Image;
class Text;
}

namespace PTQ {

class LevelData;
class LevelPreviewText;

// One tile of the level list: the level's number, its letters on a circle and whether it is
// locked, completed or the next to play (pulsing). Its index is the level's within the chapter.
class LevelItemUI : public ClickableListItem {
public:
    engine::Text* txtLevelNum = nullptr;
    LevelPreviewText* levelPreview = nullptr;
    // Preview looks by letter count; counts without one keep the tile's own.
    std::vector<LevelPreviewSetting> letterPreviewSettings;
    engine::Image* bgImage = nullptr;
    engine::Gradient spriteCompleted;
    engine::Gradient spriteActive;
    engine::Gradient spriteLocked;
    engine::GameObject* lockedObject = nullptr;
    engine::GameObject* completedObject = nullptr;
    engine::GameObject* activeObject = nullptr;
    engine::Color lockedLevelTxtColor{150, 150, 150, 255};
    engine::Color unlockedLevelTxtColor = engine::Color::White();

    void Setup(const LevelData& level);
    // nullptr when no setting has that many letters.
    const LevelPreviewSetting* GetLevelPreviewSetting(int letterCount) const;
    // After the entrance: the next level to play pulses, the others rest.
    void LoopScalingAnim();

    bool IsLocked() const { return isLocked; }
    bool IsActive() const { return isActive; }

private:
    void ApplyState(bool completed);
    void ShowPreview(const LevelData& level);

    bool initialized = false;
    float defaultRadius = 0.0f;
    int defaultFontSize = 0;
    bool isLocked = false;
    bool isActive = false;
};

} // namespace PTQ
