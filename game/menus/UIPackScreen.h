#pragma once
#include <optional>
#include <vector>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Template.h"
#include "engine/core/Vector2.h"
#include "game/core/LanguageType.h"
#include "game/core/ObjectPool.h"
#include "game/ui/Screen.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class VerticalLayoutGroup;
}

namespace PTQ {

class PackInfo;
class PackItemUI;

// The page "chapter": the chapters of the language in force after the tutorial, one pooled item
// each, in a list that scrolls to the chapter of the next level. An open chapter opens its
// level list; a locked one only says so.
class UIPackScreen : public Screen {
public:
    engine::Template packItemUIPrefab;
    engine::GameObject* packListContainer = nullptr;
    engine::VerticalLayoutGroup* contentLayoutGroup = nullptr;
    engine::ScrollRect* scrollRect = nullptr;

    void Initialize() override;
    void Show(bool back, bool immediate, const UIData& data) override;

    // Position i holds the item of chapter i of the catalogue; position 0 (the tutorial) is empty.
    const std::vector<PackItemUI*>& PacksList() const { return packsList; }
    // One content position per listed chapter, which scrolling to that chapter settles on.
    const std::vector<engine::Vec2>& StoppingPositions() const { return stoppingPositions; }
    // The listed chapter (0-based among them) the last show scrolled to.
    int ScrollTarget() const { return scrollTarget; }

private:
    void SetupPacks();
    void UpdatePackState();
    void ComputeStoppingPositions();
    int FindScrollTarget() const;
    engine::Routine ScrollToPosition(int position);
    void OnPackSelected(PackInfo& chapter);

    std::vector<PackItemUI*> packsList;
    std::optional<ObjectPool> packItemUIPool;
    engine::RectTransform* content = nullptr;
    std::vector<engine::Vec2> stoppingPositions;
    Tormelin::Localization::LanguageType lastLanguage = Tormelin::Localization::LanguageType::English;
    int scrollTarget = 0;
    engine::RoutineHandle scrolling;
};

} // namespace PTQ
