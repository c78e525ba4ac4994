#pragma once
#include <string>
#include "game/ui/UIControlBase.h"

namespace engine {
class CanvasGroup;
class Template;
class Text;
}

namespace PTQ {

// The full-screen wait while an ad is fetched, raised through GameEvents::ShowAdBuffer with the
// id of its message. It follows the state asked for last: asking again for the same state only
// replaces the message. It takes touches at once when shown and lets them through at once when
// hidden, whatever its fade.
class UIAdBuffer : public UIControlBase {
public:
    static constexpr float fadeSeconds = 0.5f;
    // Just above the loading screen.
    static constexpr int sortingOrder = 210;

    engine::CanvasGroup* cg = nullptr;
    engine::Text* txtLoadingMsg = nullptr;

    // A dimmed screen with a centred message, hidden; make it a child of the scene's root.
    static engine::Template MakeTemplate();

    void ShowHide(bool show, const std::string& key);
    // The state asked for last.
    bool IsShown() const { return shown; }

private:
    void Awake() override;
    void OnDestroy() override;

    bool shown = false;
};

} // namespace PTQ
