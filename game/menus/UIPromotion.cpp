/*
 * Runs the page turning that the kinds of carousel share. The auto-scroll routine asks the scroll
 * view for the next page, and the view's page event writes back the index and recolours the dots,
 * so the routine goes on from the page really shown.
 */
#include "game/menus/UIPromotion.h"
#include "engine/core/GameObject.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Theme.h"

namespace PTQ {

void UIPromotion::Awake() {
    canvas = gameObject().GetComponent<engine::Canvas>();
    graphicRaycaster = gameObject().GetComponent<engine::CanvasGroup>();
    if (promotionScrollView != nullptr) {
        simpleScrollSnap = promotionScrollView->GetComponent<engine::ScrollRect>();
    }
    if (simpleScrollSnap != nullptr) {
        pageListener = simpleScrollSnap->onPageChanged.AddListener(Token(), [this](int page) {
            currentIndex = page;
            MarkPage(page);
        });
    }
    // Comes last, so a kind's own setup finds the canvas, the scroll view and the page listener in
    // place.
    OnAwake();
}

void UIPromotion::OnDestroy() {
    if (simpleScrollSnap != nullptr) {
        simpleScrollSnap->onPageChanged.RemoveListener(pageListener);
    }
    Dispose();
}

void UIPromotion::MarkPage(int page) {
    if (paginationParent == nullptr) {
        return;
    }
    const engine::Theme& theme = engine::Theme::Active();
    for (std::size_t i = 0; i < paginationParent->ChildCount(); ++i) {
        if (auto* dot = paginationParent->Child(i).GetComponent<engine::Image>()) {
            dot->SetColor(theme.Palette(static_cast<int>(i) == page ? "primary" : "textMuted"));
        }
    }
}

void UIPromotion::StartAutoScroll(float seconds) {
    // Ends a running routine first; two at once would turn pages at twice the pace.
    StopAutoScroll();
    autoScroll = StartRoutine(AutoScroll(seconds));
}

void UIPromotion::StopAutoScroll() {
    StopRoutine(autoScroll);
}

engine::Routine UIPromotion::AutoScroll(float seconds) {
    while (true) {
        const int count = static_cast<int>(listOfPromotionItems.size());
        // Wraps round: with 3 items, 2 becomes (2 + 1) % 3 = 0. An empty list gives 0 and avoids a
        // modulo by zero.
        currentIndex = count > 0 ? (currentIndex + 1) % count : 0;
        if (simpleScrollSnap != nullptr) {
            simpleScrollSnap->GoToPage(currentIndex);
        }
        co_await engine::WaitForSeconds(seconds);
    }
}

} // namespace PTQ
