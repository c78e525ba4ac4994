#pragma once
#include <string>
#include "game/ui/UIControlBase.h"

namespace engine {
class CanvasGroup;
class Template;
class Text;
}

namespace PTQ {

class RotateAroundScript;

// The full-screen wait shown while the game checks the player's progress, raised through
// GameEvents::ShowHideLoading. It follows the state asked for last: asking again for the same
// state only replaces the message. It takes touches only once fully shown and keeps them until
// it has fully faded out.
class UILoadingScreen : public UIControlBase {
public:
    static constexpr float fadeSeconds = 0.5f;
    // Above popups, the generic dialog and the toast; below the scene fade.
    static constexpr int sortingOrder = 200;

    engine::CanvasGroup* cg = nullptr;
    engine::Text* txtLoadingMsg = nullptr;
    RotateAroundScript* rotatingObject = nullptr;
    // Authored with the look; every request brings its own message.
    std::string defaultLoadingMsg;

    // A dimmed screen with a spinner over a centred message, hidden; make it a child of the
    // scene's root.
    static engine::Template MakeTemplate();

    // An empty text shows "checking your progress" in the language in force.
    void ShowHide(bool show, const std::string& text);
    // The state asked for last.
    bool IsShown() const { return shown; }

private:
    void Awake() override;
    void OnDestroy() override;
    void OnFadeEnded(bool show);

    bool shown = false;
};

} // namespace PTQ
