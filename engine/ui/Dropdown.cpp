/*
 * Keeps a list of texts and a chosen index, and builds the open list from scratch each time it is
 * shown. Every change of choice by index runs through Apply, which clamps, refreshes the caption
 * and optionally notifies. Show hangs a full-page cover with its own canvas under the outermost
 * canvas, and Hide destroys that cover with everything in it. The caption and the list are plain
 * pointers paired with lifetime tokens, so the token has to be checked before either is used.
 */
#include "engine/ui/Dropdown.h"
#include <algorithm>
#include <array>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"

namespace engine {

namespace {

// In front of the page it opens over, whatever that page's own order.
constexpr int kListOrderAbovePage = 1000;

} // namespace

// Closes the list first, so no open row is left for a removed option. The listeners are not told
// that the value fell to -1.
void Dropdown::ClearOptions() {
    Hide();
    options.clear();
    value = -1;
    ShowCaption();
}

// The first options ever added select index 0 without notifying; a choice already made is kept.
void Dropdown::AddOptions(const std::vector<std::string>& added) {
    options.insert(options.end(), added.begin(), added.end());
    if (value < 0 && !options.empty()) {
        value = 0;
    }
    ShowCaption();
}

void Dropdown::SetValue(int index) {
    Apply(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Apply(index, false);
}

std::string_view Dropdown::ValueText() const {
    return value >= 0 && value < static_cast<int>(options.size()) ? std::string_view(options[static_cast<std::size_t>(value)])
                                                                   : std::string_view();
}

void Dropdown::SetCaption(Text* text) {
    caption = text;
    captionToken = text != nullptr ? text->Token() : LifetimeToken{};
    ShowCaption();
}

// The token is tested before the pointer is followed, because the list may have been destroyed
// from outside, for example along with its canvas.
bool Dropdown::IsExpanded() const {
    return list != nullptr && listToken.Alive() && !list->IsDestroyed();
}

GameObject* Dropdown::ListItem(int index) const {
    if (!IsExpanded() || index < 0 || index >= static_cast<int>(listItems.size())) {
        return nullptr;
    }
    return listItems[static_cast<std::size_t>(index)];
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!interactable || !CanvasGroup::InteractableAt(gameObject()) || IsExpanded()) {
        return;
    }
    Show();
}

void Dropdown::OnDisable() {
    Hide();
}

// With 5 options, index 9 becomes 4 and -3 becomes 0; with none, the result is -1. An unchanged
// result returns before the caption and the event. The value and caption are already new when
// listeners run, so they can read them back.
void Dropdown::Apply(int index, bool notify) {
    const int clamped = options.empty() ? -1 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (clamped == value) {
        return;
    }
    value = clamped;
    ShowCaption();
    if (notify) {
        onValueChanged.Invoke(value);
    }
}

void Dropdown::ShowCaption() {
    if (caption != nullptr && captionToken.Alive()) {
        caption->SetText(ValueText());
    }
}

// Closes before notifying, so a listener finds the dropdown collapsed and may open it again.
void Dropdown::Choose(int index) {
    Hide();
    SetValue(index);
}

// Climbs to the very top instead of stopping at the first canvas, so the outermost one wins.
// Without any canvas the dropdown's own object is returned, and Show falls back to the default
// layer and order 0.
GameObject& Dropdown::CanvasRoot() {
    GameObject* root = &gameObject();
    for (GameObject* at = &gameObject(); at != nullptr; at = at->Parent()) {
        if (at->GetComponent<Canvas>() != nullptr) {
            root = at;
        }
    }
    return *root;
}

// Does not look at interactable; only a click does, so code can open a disabled dropdown.
void Dropdown::Show() {
    if (IsExpanded() || options.empty()) {
        return;
    }
    const Theme& theme = Theme::Active();
    GameObject& root = CanvasRoot();
    const Canvas* rootCanvas = root.GetComponent<Canvas>();

    // A clear cover over the whole page takes the taps beside the list.
    const UIBuilder cover = UIBuilder(root).Child("Dropdown List");
    cover.Stretch();
    cover.AddCanvas(rootCanvas != nullptr ? rootCanvas->SortingLayer() : "Default",
                    (rootCanvas != nullptr ? rootCanvas->SortingOrder() : 0) + kListOrderAbovePage);
    cover.AddImage(Color::Clear());
    const LifetimeToken self = Token();
    Button& closer = cover.Object().AddComponent<Button>();
    closer.transition = Button::Transition::None;
    closer.onClick.AddListener(self, [this] { Hide(); });
    // Recorded before the rows are built, since IsExpanded and Hide go by this pointer and token.
    list = &cover.Object();
    listToken = list->Token();

    // As used here, corner 0 is the bottom left, 1 the top left and 2 the top right, with y up.
    const std::array<Vec2, 4> corners = transform().DesignCorners();
    const float width = corners[2].x - corners[1].x;
    // At least one row shows even if maxVisibleItems is 0 or less. Ten options with the defaults
    // give 7 rows, 770 units high.
    const int visible = std::min(static_cast<int>(options.size()), std::max(1, maxVisibleItems));
    const float height = static_cast<float>(visible) * itemHeight;
    // Below the control, or above it when the screen ends first.
    const bool below = corners[0].y - height >= 0.0f;
    const UIBuilder panel = cover.Child("Panel");
    // The pivot is the edge that touches the control: the panel's top when it opens below, its
    // bottom when above. A 770 high panel under a control whose bottom is at 600 would reach -170,
    // so it opens upwards.
    panel.Anchor({0.0f, 0.0f}).Pivot({0.0f, below ? 1.0f : 0.0f}).Size({width, height});
    panel.Object().transform().SetDesignPosition(below ? corners[0] : corners[1]);
    panel.AddImage(theme.Palette("surface")).SetOutline(3.0f, theme.Palette("outline"));

    ScrollRect& scroll = panel.Child("Scroll").Stretch().AddScroll(true);
    const UIBuilder content(scroll.Content()->gameObject());
    content.AddColumn(0.0f);
    listItems.clear();
    for (std::size_t i = 0; i < options.size(); ++i) {
        const UIBuilder row = content.Child("Item " + std::to_string(i));
        row.Size({width, itemHeight});
        row.Object().AddComponent<LayoutElement>().preferredHeight = itemHeight;
        const bool chosen = static_cast<int>(i) == value;
        const Color rowColor = theme.Palette(chosen ? "primary" : "surface");
        row.AddImage(rowColor);
        // A copy for the lambda, which must keep this row's number after the loop moves on.
        const int index = static_cast<int>(i);
        Button& choice = row.Object().AddComponent<Button>();
        // The tint sets the row's colour, so its resting colour is the row's own.
        choice.transition = Button::Transition::ColorTint;
        choice.normalColor = rowColor;
        choice.pressedColor = theme.Palette("primaryPressed");
        choice.onClick.AddListener(self, [this, index] { Choose(index); });
        Text& label = row.Child("Label").Stretch({24.0f, 24.0f, 0.0f, 0.0f}).AddLabel(options[i], "body");
        label.SetAlignment(TextStyle::HorizontalAlign::Left, TextStyle::VerticalAlign::Middle);
        label.SetColor(theme.Palette(chosen ? "textOnPrimary" : "textDark"));
        label.SetBestFit(true, label.FontSize() * 0.5f, label.FontSize());
        listItems.push_back(&row.Object());
    }
    scroll.SetNormalizedPosition({0.0f, 1.0f});
}

void Dropdown::Hide() {
    if (IsExpanded()) {
        GameObject::Destroy(*list);
    }
    list = nullptr;
    listToken = {};
    listItems.clear();
}

} // namespace engine
