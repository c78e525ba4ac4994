#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

// A one-line text field. A tap focuses it; while focused it takes the typed text of the frame,
// Backspace takes back one letter, Return submits and lets go, and a press elsewhere lets go.
// A blinking caret follows the last letter while focused; the placeholder shows while empty.
// One field is focused at a time.
class TextInput : public Component, public PointerClickHandler {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onSubmit;
    // Letters (code points) the field holds at most; 0 for no limit.
    std::size_t characterLimit = 0;
    float caretBlinkSeconds = 0.5f;

    const std::string& Value() const { return value; }
    // Tells the listeners only when the text changes.
    void SetValue(std::string_view text);
    void SetValueWithoutNotify(std::string_view text);

    // The builder sets the parts; each may be left out. The caret is a child of the text,
    // anchored at its left edge.
    void SetParts(Text* text, Text* placeholder, Graphic* caret);

    bool IsFocused() const;
    void Focus();
    void Blur();
    // The field that takes the typing now, or none.
    static TextInput* Focused();

    void OnPointerClick(const PointerEvent& event) override;

private:
    void Update() override;
    void OnDisable() override;
    void Apply(std::string text, bool notify);
    void Type(std::string_view typed);
    void Erase();
    void ShowText();
    void PlaceCaret();
    void ShowCaret(bool shown);
    Routine BlinkCaret();

    std::string value;
    Text* text = nullptr;
    LifetimeToken textToken;
    Text* placeholder = nullptr;
    LifetimeToken placeholderToken;
    Graphic* caret = nullptr;
    LifetimeToken caretToken;
    RoutineHandle blinking;
    bool focusedThisFrame = false;
};

} // namespace engine
