#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/ui/Padding.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class Dropdown;
class GameObject;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class Image;
class LogView;
class ScrollRect;
class Text;
class TextInput;
class Theme;
class Toggle;
class VerticalLayoutGroup;

// Builds UI trees in code with the looks of the active theme: place an object, then give it
// what it is (a panel, a label, a button, a list). Screens and popups are made with it.
//   UIBuilder popup = UIBuilder::Root("Popup", "Popups").Child("Panel").Size({900, 1100});
//   popup.AddPanel("panel", "large");
//   popup.Child("Title").Anchor({0.5f, 1}).At({0, -120}).Size({800, 120}).AddLabel("Hi", "title");
class UIBuilder {
public:
    explicit UIBuilder(GameObject& object) : object(&object) {}
    // A root object with a canvas, filling the design canvas.
    static UIBuilder Root(std::string name, std::string sortingLayer = "Default", int sortingOrder = 0);

    UIBuilder Child(std::string name) const;
    GameObject& Object() const { return *object; }

    // Placement, in design units: anchors, pivot, anchored position and size.
    const UIBuilder& Anchor(Vec2 min, Vec2 max) const;
    const UIBuilder& Anchor(Vec2 both) const { return Anchor(both, both); }
    const UIBuilder& Pivot(Vec2 pivot) const;
    const UIBuilder& At(Vec2 anchoredPosition) const;
    const UIBuilder& Size(Vec2 size) const;
    // Fills the parent, keeping margins free.
    const UIBuilder& Stretch(Padding margins = {}) const;

    Canvas& AddCanvas(std::string sortingLayer, int sortingOrder, bool overrideSorting = true) const;
    CanvasGroup& AddGroup() const;
    Image& AddImage(Color color) const;
    // A rounded panel: a theme gradient, a theme corner radius and the panel shadow.
    Image& AddPanel(std::string_view gradient, std::string_view radius) const;
    Image& AddCircle(Color color) const;
    Text& AddLabel(std::string text, std::string_view style) const;
    // A rounded button in a theme gradient with a centred label; it shrinks a little when pressed.
    Button& AddButton(std::string label, std::string_view gradient = "primaryButton",
                      std::string_view labelStyle = "button") const;
    // A switch: a rounded track and a knob that sits left when off and right when on.
    Toggle& AddSwitch(bool on) const;
    VerticalLayoutGroup& AddColumn(float spacing, Padding padding = {}) const;
    HorizontalLayoutGroup& AddRow(float spacing, Padding padding = {}) const;
    GridLayoutGroup& AddGrid(int columns, Vec2 cellSize, Vec2 spacing) const;
    // A clipped view with a "Content" child that scrolls; the content grows with its children.
    ScrollRect& AddScroll(bool vertical) const;
    // A rounded field with the chosen option's text and an arrow; a tap opens the list.
    Dropdown& AddDropdown(const std::vector<std::string>& options) const;
    // A rounded one-line field with a caret and a grey placeholder.
    TextInput& AddTextInput(std::string placeholder) const;
    // A dark scrolling panel of log lines in the caption style.
    LogView& AddLogView() const;

private:
    static const Theme& Looks();

    GameObject* object;
};

} // namespace engine
