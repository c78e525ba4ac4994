/*
 * Turns typed text, Backspace and Return into edits of a UTF-8 value and shows it through a text,
 * a placeholder and a caret. At most one input holds the focus, kept in a shared slot with a
 * lifetime token; Update ignores the keyboard for the others. Edits run through Apply, which
 * enforces the limit, refreshes the parts and then notifies. A blinking routine runs from Focus
 * until Blur.
 */
#include "engine/ui/TextInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WaitForSecondsRealtime.h"
#include "engine/input/Input.h"
#include "engine/text/CodePoints.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The token tells whether the pointer may still be used, so an input destroyed while focused reads
// as no focus at all.
struct FocusSlot {
    TextInput* input = nullptr;
    LifetimeToken token;
};

FocusSlot& FocusSlotOf() {
    static FocusSlot slot;
    return slot;
}

bool IsContinuation(char byte) {
    // UTF-8 continuation bytes have the form 10xxxxxx; masking the top two bits picks them out.
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// Whole letters of typed that still fit under the limit; line breaks and controls are dropped.
std::string Fitting(std::string_view typed, std::size_t room) {
    // Walks by whole code points, so a cut never splits one. With room 2, "a", a line break, "b",
    // "c" gives "ab": the break is skipped without using room.
    std::string kept;
    std::size_t letters = 0;
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t length = 1;
        while (i + length < typed.size() && IsContinuation(typed[i + length])) {
            ++length;
        }
        const auto first = static_cast<unsigned char>(typed[i]);
        if (first >= 0x20u && first != 0x7Fu) {
            if (letters == room) {
                break;
            }
            kept.append(typed.substr(i, length));
            ++letters;
        }
        i += length;
    }
    return kept;
}

} // namespace

void TextInput::SetValue(std::string_view typed) {
    Apply(std::string(typed), true);
}

void TextInput::SetValueWithoutNotify(std::string_view typed) {
    Apply(std::string(typed), false);
}

// Each part may be null. The tokens are taken along with the pointers because the parts can be
// destroyed before this input, and each use checks both.
void TextInput::SetParts(Text* textPart, Text* placeholderPart, Graphic* caretPart) {
    text = textPart;
    textToken = textPart != nullptr ? textPart->Token() : LifetimeToken{};
    placeholder = placeholderPart;
    placeholderToken = placeholderPart != nullptr ? placeholderPart->Token() : LifetimeToken{};
    caret = caretPart;
    caretToken = caretPart != nullptr ? caretPart->Token() : LifetimeToken{};
    ShowText();
    ShowCaret(false);
}

bool TextInput::IsFocused() const {
    return Focused() == this;
}

TextInput* TextInput::Focused() {
    const FocusSlot& slot = FocusSlotOf();
    return slot.token.Alive() ? slot.input : nullptr;
}

void TextInput::Focus() {
    if (IsFocused() || !gameObject().ActiveInHierarchy()) {
        return;
    }
    // The other input must blur while it still owns the slot, since Blur does nothing for an input
    // that is not focused.
    if (TextInput* other = Focused()) {
        other->Blur();
    }
    FocusSlotOf() = {this, Token()};
    // The press that focused it must not count as a press elsewhere.
    focusedThisFrame = true;
    StopRoutine(blinking);
    blinking = StartRoutine(BlinkCaret());
}

void TextInput::Blur() {
    if (!IsFocused()) {
        return;
    }
    FocusSlotOf() = {};
    StopRoutine(blinking);
    ShowCaret(false);
}

void TextInput::OnPointerClick(const PointerEvent&) {
    if (CanvasGroup::InteractableAt(gameObject())) {
        Focus();
    }
}

void TextInput::Update() {
    // Read and cleared before the focus check, so the exemption lasts for one update only.
    const bool justFocused = focusedThisFrame;
    focusedThisFrame = false;
    if (!IsFocused()) {
        return;
    }
    if (!justFocused && Input::PointerPressedThisFrame() && !transform().ContainsScreenPoint(Input::PointerPosition())) {
        Blur();
        return;
    }
    if (!Input::TextThisFrame().empty()) {
        Type(Input::TextThisFrame());
    }
    if (Input::KeyDown(Key::Backspace)) {
        Erase();
    }
    if (Input::KeyDown(Key::Return)) {
        // Copied first because a listener may change the value while it is being invoked. Blurring
        // before the call also lets a listener focus this or another input without losing that
        // focus again.
        const std::string submitted = value;
        Blur();
        onSubmit.Invoke(submitted);
    }
}

void TextInput::OnDisable() {
    Blur();
}

void TextInput::Apply(std::string typed, bool notify) {
    if (characterLimit > 0 && CodePoints::Length(typed) > characterLimit) {
        typed = Fitting(typed, characterLimit);
    }
    // An unchanged value ends here without a notification, so a listener that sets the same value
    // again does not loop.
    if (typed == value) {
        return;
    }
    // Value and parts are updated before listeners run, so they see the new state.
    value = std::move(typed);
    ShowText();
    if (notify) {
        onValueChanged.Invoke(value);
    }
}

void TextInput::Type(std::string_view typed) {
    const std::size_t letters = CodePoints::Length(value);
    // Without a limit, the byte count serves as room, as there are never more letters than bytes.
    // With limit 10 and 8 letters present, 2 more fit; a value already at the limit leaves 0,
    // avoiding unsigned wrap-around.
    const std::size_t room = characterLimit == 0 ? typed.size() : (letters < characterLimit ? characterLimit - letters : 0);
    const std::string kept = Fitting(typed, room);
    if (!kept.empty()) {
        SetValue(value + kept);
    }
}

void TextInput::Erase() {
    if (value.empty()) {
        return;
    }
    // Steps back from the last byte to the start of its code point: for "aé", 3 bytes, end goes
    // from 2 to 1 and "a" remains.
    std::size_t end = value.size() - 1;
    while (end > 0 && IsContinuation(value[end])) {
        --end;
    }
    SetValue(std::string_view(value).substr(0, end));
}

void TextInput::ShowText() {
    if (text != nullptr && textToken.Alive()) {
        text->SetText(value);
    }
    if (placeholder != nullptr && placeholderToken.Alive()) {
        placeholder->SetEnabled(value.empty());
    }
    // Placed after SetText, because the caret's position is read from the layout of the new text.
    PlaceCaret();
}

// After the last letter, or at the text's left edge while it is empty; the caret hangs from
// that edge.
void TextInput::PlaceCaret() {
    if (caret == nullptr || !caretToken.Alive() || text == nullptr || !textToken.Alive()) {
        return;
    }
    const Rect box = text->transform().GetRect();
    float right = box.x;
    const std::size_t letters = CodePoints::Length(value);
    if (letters > 0) {
        if (const std::optional<Rect> last = text->GlyphRect(letters - 1)) {
            right = last->x + last->width;
        }
    }
    RectTransform& place = caret->transform();
    // Only x moves. With box.x = -100 and a last letter at x 20 of width 12, right is 32 and the
    // caret sits 132 from the text's left edge.
    place.SetAnchoredPosition({right - box.x, place.AnchoredPosition().y});
}

void TextInput::ShowCaret(bool shown) {
    if (caret != nullptr && caretToken.Alive()) {
        caret->SetEnabled(shown);
    }
}

Routine TextInput::BlinkCaret() {
    PlaceCaret();
    // Starts shown, so the caret appears at once on focus. The loop has no exit of its own; Blur
    // stops the routine and then hides the caret.
    for (bool shown = true;; shown = !shown) {
        ShowCaret(shown);
        co_await WaitForSecondsRealtime(caretBlinkSeconds);
    }
}

} // namespace engine
