#include "game/devtools/CheatConsoleItem.h"
#include <charconv>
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
    if (enable) {
        Showing();
    }
}

void CheatConsoleItem::ShowMessage(const std::string& message) const {
    if (OnMsgShowCalled) {
        OnMsgShowCalled(message);
    }
}

int CheatConsoleItem::ReadInteger(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return 0;
    }
    return value;
}

} // namespace PTQ
