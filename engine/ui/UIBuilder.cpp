/*
 * Creates objects and components and dresses them with values from the active theme. A builder is
 * only a pointer to one object: placement calls change its transform and return the builder for
 * chaining, Child moves on to a new object, and the Add calls return the component they made.
 * Larger widgets are put together from the smaller calls. Place and size the object before adding
 * a switch or text input, since these read its height while being built.
 */
#include "engine/ui/UIBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LogView.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// Asked anew on each call, so a widget gets the theme active when it is built. Setting another
// theme later does not restyle what already stands, apart from a switch's track, which looks its
// colour up at each change.
const Theme& UIBuilder::Looks() {
    return Theme::Active();
}

UIBuilder UIBuilder::Root(std::string name, std::string sortingLayer, int sortingOrder) {
    GameObject& root = GameObject::Create(std::move(name));
    root.transform().StretchToParent();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingLayer(std::move(sortingLayer));
    canvas.SetSortingOrder(sortingOrder);
    return UIBuilder(root);
}

UIBuilder UIBuilder::Child(std::string name) const {
    return UIBuilder(object->CreateChild(std::move(name)));
}

const UIBuilder& UIBuilder::Anchor(Vec2 min, Vec2 max) const {
    object->transform().SetAnchors(min, max);
    return *this;
}

const UIBuilder& UIBuilder::Pivot(Vec2 pivot) const {
    object->transform().SetPivot(pivot);
    return *this;
}

const UIBuilder& UIBuilder::At(Vec2 anchoredPosition) const {
    object->transform().SetAnchoredPosition(anchoredPosition);
    return *this;
}

const UIBuilder& UIBuilder::Size(Vec2 size) const {
    object->transform().SetSize(size);
    return *this;
}

// Anchors at the parent's corners make the size delta relative to the parent. With left 32 and
// right 110 the width delta is -142 and the x position (32 - 110) / 2 = -39, which leaves exactly
// those margins when the pivot is centred. The y term is bottom minus top because y grows upwards.
const UIBuilder& UIBuilder::Stretch(Padding margins) const {
    RectTransform& transform = object->transform();
    transform.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    transform.SetSizeDelta({-(margins.left + margins.right), -(margins.top + margins.bottom)});
    transform.SetAnchoredPosition({(margins.left - margins.right) * 0.5f, (margins.bottom - margins.top) * 0.5f});
    return *this;
}

Canvas& UIBuilder::AddCanvas(std::string sortingLayer, int sortingOrder, bool overrideSorting) const {
    Canvas& canvas = object->AddComponent<Canvas>();
    canvas.SetSortingLayer(std::move(sortingLayer));
    canvas.SetSortingOrder(sortingOrder);
    canvas.SetOverrideSorting(overrideSorting);
    return canvas;
}

CanvasGroup& UIBuilder::AddGroup() const {
    return object->AddComponent<CanvasGroup>();
}

Image& UIBuilder::AddImage(Color color) const {
    Image& image = object->AddComponent<Image>();
    image.SetColor(color);
    return image;
}

// A gradient name the theme lacks shows magenta, and an unknown radius gives square corners.
Image& UIBuilder::AddPanel(std::string_view gradient, std::string_view radius) const {
    Image& image = object->AddComponent<Image>();
    image.SetCornerRadius(Looks().Radius(radius));
    image.SetGradient(Looks().GradientOf(gradient));
    const Theme::Shadow shadow = Looks().ShadowOf("panel");
    image.SetShadow(shadow.offset, shadow.color);
    return image;
}

Image& UIBuilder::AddCircle(Color color) const {
    Image& image = AddImage(color);
    image.SetShape(Image::Shape::Circle);
    return image;
}

Text& UIBuilder::AddLabel(std::string text, std::string_view style) const {
    Text& label = object->AddComponent<Text>();
    label.SetStyle(Looks().TextStyleOf(style));
    label.SetText(std::move(text));
    // Labels let the pointer through, so a tap on a button's text reaches the button behind it.
    label.SetRaycastTarget(false);
    return label;
}

Button& UIBuilder::AddButton(std::string label, std::string_view gradient, std::string_view labelStyle) const {
    Image& face = AddPanel(gradient, "pill");
    const Theme::Shadow shadow = Looks().ShadowOf("button");
    // Replaces the panel shadow that AddPanel has just set.
    face.SetShadow(shadow.offset, shadow.color);
    Button& button = object->AddComponent<Button>();
    Text& text = Child("Label").Stretch({24, 24, 8, 8}).AddLabel(std::move(label), labelStyle);
    text.SetAlignment(TextStyle::HorizontalAlign::Center, TextStyle::VerticalAlign::Middle);
    // A long label may shrink to half its style size: a 48 unit font can go down to 24 but never
    // grows past 48.
    text.SetBestFit(true, text.FontSize() * 0.5f, text.FontSize());
    return button;
}

Toggle& UIBuilder::AddSwitch(bool on) const {
    Image& track = AddImage(Looks().Palette(on ? "toggleOn" : "toggleOff"));
    track.SetCornerRadius(Looks().Radius("pill"));
    Toggle& toggle = object->AddComponent<Toggle>();
    // Read once, here, so the height has to be set before this call; the knob keeps its size if
    // the track's height changes later.
    const float height = object->transform().Size().y;
    UIBuilder knob = Child("Knob");
    // The knob is 16 units smaller than the track's height: a track 80 high gets a knob of 64.
    knob.Anchor({0.0f, 0.5f}).Size({height - 16.0f, height - 16.0f});
    Image& knobImage = knob.AddCircle(Looks().Palette("knob"));
    const Theme::Shadow shadow = Looks().ShadowOf("button");
    knobImage.SetShadow(shadow.offset, shadow.color);
    knobImage.SetRaycastTarget(false);
    GameObject& knobObject = knob.Object();
    const LifetimeToken knobAlive = knobObject.Token();
    // Recolours the track and moves the knob, measured from the track's left edge. With height 80
    // and width 160 the knob sits at 40 when off and 120 when on. The width is read at each
    // change, so a later resize is picked up at the next flip.
    const auto show = [&track, &knobObject, knobAlive, height](bool isOn) {
        const Theme& theme = Theme::Active();
        track.SetColor(theme.Palette(isOn ? "toggleOn" : "toggleOff"));
        // The knob is an object of its own and may be destroyed before the switch, so its token is
        // checked before it is moved.
        if (!knobAlive.Alive())
            return;
        const float width = track.transform().Size().x;
        knobObject.transform().SetAnchoredPosition({isOn ? width - height * 0.5f : height * 0.5f, 0.0f});
    };
    // The switch owns both the track and the knob, so its own token covers them.
    toggle.onValueChanged.AddListener(toggle.Token(), show);
    // This tells no listeners, so show is called by hand to put the knob in its starting place.
    toggle.SetIsOnWithoutNotify(on);
    show(on);
    return toggle;
}

// Children get their width and height from the column and are stretched across it, but not along
// it. AddRow does the same with the axes swapped.
VerticalLayoutGroup& UIBuilder::AddColumn(float spacing, Padding padding) const {
    VerticalLayoutGroup& column = object->AddComponent<VerticalLayoutGroup>();
    column.spacing = spacing;
    column.padding = padding;
    column.controlChildWidth = true;
    column.controlChildHeight = true;
    column.childForceExpandWidth = true;
    return column;
}

HorizontalLayoutGroup& UIBuilder::AddRow(float spacing, Padding padding) const {
    HorizontalLayoutGroup& row = object->AddComponent<HorizontalLayoutGroup>();
    row.spacing = spacing;
    row.padding = padding;
    row.controlChildWidth = true;
    row.controlChildHeight = true;
    row.childForceExpandHeight = true;
    return row;
}

GridLayoutGroup& UIBuilder::AddGrid(int columns, Vec2 cellSize, Vec2 spacing) const {
    GridLayoutGroup& grid = object->AddComponent<GridLayoutGroup>();
    grid.columns = columns;
    grid.cellSize = cellSize;
    grid.spacing = spacing;
    grid.childAlignment = ChildAlignment::UpperCenter;
    return grid;
}

ScrollRect& UIBuilder::AddScroll(bool vertical) const {
    // The view takes the pointer everywhere, also between the content's children.
    object->AddComponent<Image>().SetColor(Color::Clear());
    object->AddComponent<Mask>();
    ScrollRect& scroll = object->AddComponent<ScrollRect>();
    scroll.vertical = vertical;
    scroll.horizontal = !vertical;
    UIBuilder content = Child("Content");
    // The content spans the view across the scroll axis and is pinned to the edge where reading
    // starts, top or left. With the pivot on that edge it grows down or to the right, so its start
    // stays put as children are added.
    if (vertical)
        content.Anchor({0.0f, 1.0f}, {1.0f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, 0.0f});
    else
        content.Anchor({0.0f, 0.0f}, {0.0f, 1.0f}).Pivot({0.0f, 0.5f}).At({0.0f, 0.0f});
    RectTransform& moved = content.Object().transform();
    // With stretched anchors a zero delta means exactly as wide, or for a horizontal list as high,
    // as the view.
    moved.SetSizeDelta({0.0f, 0.0f});
    ContentSizeFitter& fitter = content.Object().AddComponent<ContentSizeFitter>();
    (vertical ? fitter.verticalFit : fitter.horizontalFit) = ContentSizeFitter::Fit::PreferredSize;
    scroll.SetContent(content.Object());
    return scroll;
}

Dropdown& UIBuilder::AddDropdown(const std::vector<std::string>& options) const {
    Image& face = AddImage(Looks().Palette("surface"));
    face.SetCornerRadius(Looks().Radius("medium"));
    face.SetOutline(3.0f, Looks().Palette("outline"));
    Dropdown& dropdown = object->AddComponent<Dropdown>();
    Text& caption = Child("Label").Stretch({32, 110, 0, 0}).AddLabel("", "body");
    caption.SetAlignment(TextStyle::HorizontalAlign::Left, TextStyle::VerticalAlign::Middle);
    caption.SetColor(Looks().Palette("textDark"));
    caption.SetBestFit(true, caption.FontSize() * 0.5f, caption.FontSize());
    // The icon face's drop-down arrow.
    Text& arrow = Child("Arrow").Anchor({1.0f, 0.5f}).Pivot({1.0f, 0.5f}).At({-24, 0}).Size({80, 80}).AddLabel("\uE5C5", "icon");
    arrow.SetAlignment(TextStyle::HorizontalAlign::Center, TextStyle::VerticalAlign::Middle);
    arrow.SetColor(Looks().Palette("primary"));
    dropdown.SetCaption(&caption);
    dropdown.AddOptions(options);
    return dropdown;
}

TextInput& UIBuilder::AddTextInput(std::string placeholder) const {
    Image& face = AddImage(Looks().Palette("surface"));
    face.SetCornerRadius(Looks().Radius("medium"));
    face.SetOutline(3.0f, Looks().Palette("outline"));
    TextInput& input = object->AddComponent<TextInput>();
    const UIBuilder line = Child("Text");
    // Stretch returns a reference to the builder it was called on. The builder is therefore named
    // first and kept, as the caret is added to it further down; a reference taken from a chained
    // temporary would dangle.
    line.Stretch({32, 32, 0, 0});
    Text& typed = line.AddLabel("", "body");
    typed.SetAlignment(TextStyle::HorizontalAlign::Left, TextStyle::VerticalAlign::Middle);
    typed.SetColor(Looks().Palette("textDark"));
    // Same margins, style and alignment as the typed text, so the hint stands where the first
    // letters will appear.
    Text& hint = Child("Placeholder").Stretch({32, 32, 0, 0}).AddLabel(std::move(placeholder), "body");
    hint.SetAlignment(TextStyle::HorizontalAlign::Left, TextStyle::VerticalAlign::Middle);
    hint.SetColor(Looks().Palette("textMuted"));
    const float height = object->transform().Size().y;
    // A child of the text, anchored at its left edge, as SetParts asks. Its height is 60 percent
    // of the field's at this moment, so 60 for a field of 100.
    Image& caret = line.Child("Caret").Anchor({0.0f, 0.5f}).Pivot({0.0f, 0.5f}).Size({6.0f, height * 0.6f})
                       .AddImage(Looks().Palette("primary"));
    // Keeps the caret from catching taps meant for the field.
    caret.SetRaycastTarget(false);
    input.SetParts(&typed, &hint, &caret);
    return input;
}

LogView& UIBuilder::AddLogView() const {
    // The panel and line colours are fixed here rather than taken from the theme; only the corner
    // radius and the caption style come from it.
    Image& face = AddImage(Color{16, 20, 28, 250});
    face.SetCornerRadius(Looks().Radius("small"));
    LogView& view = object->AddComponent<LogView>();
    ScrollRect& scroll = Child("Scroll").Stretch({16, 16, 16, 16}).AddScroll(true);
    const UIBuilder content(scroll.Content()->gameObject());
    // The column gives the label the full width, which is what wrapping breaks the lines against.
    // The fitter that AddScroll put on the same object then takes the preferred height, so the
    // content grows as lines are added.
    content.AddColumn(0.0f);
    Text& lines = content.Child("Lines").AddLabel("", "caption");
    lines.SetAlignment(TextStyle::HorizontalAlign::Left, TextStyle::VerticalAlign::Top);
    lines.SetColor(Color{230, 230, 230, 255});
    lines.SetWrap(true);
    lines.SetRichText(true);
    view.SetParts(&lines, &scroll);
    return view;
}

} // namespace engine
