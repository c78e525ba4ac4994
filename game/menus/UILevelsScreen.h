#pragma once
#include <any>
#include <optional>
#include <vector>
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/core/ObjectPool.h"
#include "game/ui/Screen.h"

namespace engine {
class GameObject;
class ScrollRect;
}

namespace PTQ {

class LevelItemUI;
class PackInfo;

// The page "level": the levels of one chapter as a grid of pooled tiles. It is shown with the
// chapter (a PackInfo* into the gameplay controller's catalogue) or, without one, with the
// chapter last chosen on the chapter list. An open tile starts its level.
class UILevelsScreen : public Screen {
public:
    engine::Template levelItemUIPrefab;
    engine::GameObject* levelListContainer = nullptr;
    engine::ScrollRect* scrollRect = nullptr;

    void Initialize() override;
    void Show(bool back, bool immediate, const UIData& data) override;
    void OnLevelSelected(int index, const std::any& data);

    const PackInfo* SelectedPackInfo() const { return selectedPackInfo; }
    // In level order.
    const std::vector<LevelItemUI*>& LevelItems() const { return levelItems; }

private:
    void RebuildTiles();
    engine::Routine ShowChaptersNextFrame();

    std::optional<ObjectPool> levelItemUIPool;
    PackInfo* selectedPackInfo = nullptr;
    std::vector<LevelItemUI*> levelItems;
};

} // namespace PTQ
