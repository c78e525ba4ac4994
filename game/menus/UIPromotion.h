#pragma once
#include <optional>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/menus/PromotionPicture.h"

namespace engine {
class Canvas;
class GameObject;
class CanvasGroup;
class ScrollRect;
}

namespace PTQ {

class PromotionItem;

// A paged carousel of promotion items that pops in, turns its pages by itself and records the
// page shown. Kinds of carousel fill it in OnAwake and let go in Dispose.
class UIPromotion : public engine::Component {
public:
    // Child 0 of each was made from the template beside it, and more are made from it.
    engine::GameObject* promotionItemsParent = nullptr;
    engine::GameObject* paginationParent = nullptr;
    engine::Template itemTemplate;
    engine::Template dotTemplate;
    // The pager's object; its scroll view stays off: only the auto-scroll turns pages.
    engine::GameObject* promotionScrollView = nullptr;
    engine::GameObject* animationContent = nullptr;

    void StartAutoScroll(float seconds);
    void StopAutoScroll();
    int CurrentIndex() const { return currentIndex; }
    const std::vector<PromotionItem*>& Items() const { return listOfPromotionItems; }

protected:
    virtual void OnAwake() {}
    virtual void Dispose() {}
    // The dot of the page shown stands out from the others.
    void MarkPage(int page);

    engine::ScrollRect* simpleScrollSnap = nullptr;
    engine::Canvas* canvas = nullptr;
    // Takes touches only while shown.
    engine::CanvasGroup* graphicRaycaster = nullptr;
    std::vector<PromotionItem*> listOfPromotionItems;
    std::vector<std::optional<PromotionPicture>> promotionTextures;
    int currentIndex = 0;

private:
    void Awake() override;
    void OnDestroy() override;
    engine::Routine AutoScroll(float seconds);

    engine::RoutineHandle autoScroll;
    std::size_t pageListener = 0;
};

} // namespace PTQ
