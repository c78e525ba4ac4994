#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}

namespace PTQ {

// The bonus-words button of the game screen with its counter, and the panel it opens that
// lists this level's bonus words (from the gameplay controller). Rows stay and are reused
// between showings; more are made from rowTemplate when the list outgrows them.
class ExtraWords : public engine::Component {
public:
    engine::Text* extraWordsText = nullptr;
    engine::GameObject* extraWordsPanel = nullptr;
    engine::Text* txtExtraWordsPanelTitle = nullptr;
    // The panel's box, scaled in and out.
    engine::GameObject* containerPanel = nullptr;
    // The list's content; its children are the rows.
    engine::GameObject* extraWordsContentParent = nullptr;
    // Builds one row (an object with an ExtraWordPanelElement).
    engine::Template rowTemplate;
    // Looked up (or added) on the panel at its first showing when not set.
    engine::CanvasGroup* panelCG = nullptr;

    void SetNumExtraWordsFound(int count);
    void ShowPanel();
    void HidePanel();
    // Small effects of the button, for clip events.
    void Shake();
    void ScaleUp(bool up);

private:
    void BuildList();
    engine::CanvasGroup& PanelGroup();
};

} // namespace PTQ
