#pragma once
#include <functional>
#include <string>
#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}

namespace PTQ {

// One panel of the cheat console: a title, an execute button and the cheat behind it, which
// tells its result through the message sink the console hands it.
class CheatConsoleItem : public engine::Component {
public:
    using MessageSink = std::function<void(const std::string&)>;

    MessageSink OnMsgShowCalled;
    engine::Button* btnExecute = nullptr;
    engine::Text* txtTitle = nullptr;

    void SetupCheat(const std::string& title, MessageSink sink);
    // On: the panel shows and gets ready; off: it hides.
    void Enable(bool enable);

    virtual void OnExecuteClicked() = 0;
    virtual void Showing() {}

protected:
    void Awake() override;
    void OnDestroy() override;
    void ShowMessage(const std::string& message) const;
};

} // namespace PTQ
