#pragma once
#include <string>
#include <vector>
#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}

namespace PTQ {

// The explanation pages over the first challenge offers: one message a tap, and on the last
// page a pulsing hand that points at the play button. Its fading group is on its own object.
class ChallengeTriggerFTUE : public engine::Component {
public:
    engine::CanvasGroup* cg = nullptr;
    engine::Text* txtMsg = nullptr;
    // Localization keys, one a page, in order.
    std::vector<std::string> ftueMsgs;
    engine::RectTransform* handRect = nullptr;
    // Dims the offer under its buttons, which stay in reach.
    engine::GameObject* ftueOverlay = nullptr;
    // Covers the whole offer while the first pages show; a tap anywhere turns the page.
    engine::GameObject* firstFTUEOverlay = nullptr;

    // Fades in on the first page.
    void Show();
    // The next page's message.
    void ShowFTUE();
    // A tap on the explanation.
    void SkipFTUE();
    void ShowHandRect();
    // Fades out, then switches off.
    void Hide();
    // Back to the first page, switched off.
    void ResetFTUE();
    // Gone at once.
    void HideFTUE();

    int PagesShown() const { return ftueCounter; }

private:
    bool IsHandShowing() const;
    void Log(const std::string& eventName) const;

    int ftueCounter = 0;
};

} // namespace PTQ
