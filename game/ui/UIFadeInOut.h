#pragma once
#include <cstddef>
#include <optional>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/core/GameEvents.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class CanvasGroup;
class Template;
}

namespace PTQ {

// A full-screen cover for changes the player should not watch: on GameEvents::DoFadeInOut it
// fades in, runs the caller's change while the screen is covered, and fades out again. One
// instance lives across scene loads; a copy that arrives with a later scene removes itself.
class UIFadeInOut : public UIControlBase {
public:
    static constexpr float fadeSeconds = 0.5f;
    static constexpr int sortingOrder = 500;

    engine::CanvasGroup* fadeOutImage = nullptr;
    // The cover starts down and lifts as the overlay first appears.
    bool fadeOnAwake = false;

    static UIFadeInOut* Instance() { return instance; }
    // The cover over the whole design canvas, clear and letting touches through; make it a root.
    static engine::Template MakeTemplate();

    // From fully covered to clear; touches pass again once it is clear.
    void DoFadeOutAwake();

private:
    void Awake() override;
    void OnDestroy() override;
    void ListenToTheHub();
    void OnFadeInOutStarted(const GameEvents::Callback& onCovered);
    engine::Routine FadingInOut(GameEvents::Callback onCovered);
    void FadeCover(float alpha);
    void BlockInput(bool block);

    engine::RoutineHandle E_StartFadingInOut;
    std::optional<std::size_t> sceneLoadedListener;

    static inline UIFadeInOut* instance = nullptr;
};

} // namespace PTQ
