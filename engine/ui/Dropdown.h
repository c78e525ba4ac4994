#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;
class Text;

// A choice among texts: it shows the chosen one, and a tap opens the list of every option over
// the page (under its topmost canvas, in front of everything there). A tap on an option chooses
// it and closes the list; a tap anywhere else only closes it.
class Dropdown : public Component, public PointerClickHandler {
public:
    UIEvent<int> onValueChanged;
    // Design units of one row of the open list; longer lists scroll.
    float itemHeight = 110.0f;
    int maxVisibleItems = 7;

    const std::vector<std::string>& Options() const { return options; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& added);

    // The chosen index; -1 with no options.
    int Value() const { return value; }
    // Clamped into the options; tells the listeners only when the choice changes.
    void SetValue(int index);
    // The same without telling anyone.
    void SetValueWithoutNotify(int index);
    // The chosen option's text, empty with no options.
    std::string_view ValueText() const;

    // The text that shows the choice; the builder sets it.
    void SetCaption(Text* caption);

    bool IsExpanded() const;
    void Show();
    void Hide();
    // The open list's row for an option, or none when closed.
    GameObject* ListItem(int index) const;

    void OnPointerClick(const PointerEvent& event) override;
    bool Interactable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }

private:
    void OnDisable() override;
    void Apply(int index, bool notify);
    void ShowCaption();
    void Choose(int index);
    GameObject& CanvasRoot();

    std::vector<std::string> options;
    int value = -1;
    bool interactable = true;
    Text* caption = nullptr;
    LifetimeToken captionToken;
    GameObject* list = nullptr;
    LifetimeToken listToken;
    std::vector<GameObject*> listItems;
};

} // namespace engine
