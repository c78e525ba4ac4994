/*
 * Joins a cheat panel to its console: the button's click runs the derived class's
 * OnExecuteClicked, and the text it reports goes out through the sink given in SetupCheat.
 */
#include "game/devtools/CheatConsoleItem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace PTQ {

void CheatConsoleItem::Awake() {
    if (btnExecute != nullptr) {
        btnExecute->onClick.AddListener(Token(), [this] { OnExecuteClicked(); });
    }
}

void CheatConsoleItem::OnDestroy() {
    if (btnExecute != nullptr) {
        btnExecute->onClick.RemoveAllListeners();
    }
}

void CheatConsoleItem::SetupCheat(const std::string& title, MessageSink sink) {
    if (txtTitle != nullptr) {
        txtTitle->SetText(title);
    }
    OnMsgShowCalled = std::move(sink);
}

void CheatConsoleItem::Enable(bool enable) {
    gameObject().SetActive(enable);
    // Only opening calls Showing, so an override can refill its widgets each time.
    if (enable) {
        Showing();
    }
}

void CheatConsoleItem::ShowMessage(const std::string& message) const {
    // Calling an empty std::function throws, so a message sent before SetupCheat is dropped.
    if (OnMsgShowCalled) {
        OnMsgShowCalled(message);
    }
}

} // namespace PTQ
