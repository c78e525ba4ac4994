#pragma once
#include <functional>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}

namespace PTQ {

// The coins a level paid, on the level-complete page: the level reward and the bonus-word coins
// in two counters joined by a plus sign, each flown to the HUD balance, and the multiplied
// reward once the player has watched the multiplier ad.
class LevelCompletePointsPanelUI : public engine::Component {
public:
    using EndAction = std::function<void()>;

    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kGrowSeconds = 0.5f;

    engine::Text* txtRegularCoins = nullptr;
    engine::RectTransform* regularCoinRect = nullptr;
    engine::GameObject* regularCoinPanel = nullptr;
    engine::Text* txtExtraCoins = nullptr;
    engine::RectTransform* extraCoinRect = nullptr;
    engine::GameObject* extraCoinPanel = nullptr;
    engine::GameObject* plusIcon = nullptr;
    engine::Text* txtCoinLabel = nullptr;
    engine::CanvasGroup* panelCG = nullptr;

    void ResetPanel();
    void Init(bool isChapterCompleted, bool isAlreadyCompleted, int regularCoins, int regularFrom, int regularTo,
              int extraCoins, int extraFrom, int extraTo);
    void EnableRegularCoinsPanel(bool enable);
    void EnablePlusIcon(bool enable);
    void EnableExtraWordPanel(bool enable);

    // After a first completion that did not end the chapter: both counters, then both flights.
    engine::Routine AnimateCoins();
    // On a replay and at a chapter end: the bonus-word coins alone.
    engine::Routine AnimateExtraCoins();
    // Pays the multiplied reward the ad earned and shows it.
    void ShowMultipliedCoins();

    // One flight at a time: a new flight drops the end action of the one before.
    void AnimateCoins(engine::RectTransform* source, int count, int startBalance, int endBalance, EndAction endAction);
    void StopAnimatingCoins();

private:
    engine::Routine Flight(engine::RectTransform* source, int count, int startBalance, int endBalance,
                           EndAction endAction);
    void GrowIn(engine::GameObject* panel);
    void FadeIn();

    int regularCoins = 0;
    int regularFrom = 0;
    int regularTo = 0;
    int extraCoins = 0;
    int extraFrom = 0;
    int extraTo = 0;
    engine::RoutineHandle coinFlight;
};

} // namespace PTQ
