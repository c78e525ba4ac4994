/*
 * Builds the debug console's widget tree and the templates for its repeated parts. Build creates
 * the manager, copies the settings into it, then lays out the tab row, the log view, the two pages
 * and the handle, storing each in the manager's fields. Tabs and rows are not made here: the
 * manager and the pages receive templates and containers to make them from at run time. The canvas
 * is left inactive, and GameDebugManager switches it on when debugging is enabled.
 */
#include "game/devtools/DebugConsoleLayout.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LogView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/devtools/AdsConsoleItem.h"
#include "game/devtools/GameDebugManager.h"
#include "game/devtools/IAPConsoleItem.h"
#include "game/devtools/IAPTestButton.h"
#include "game/devtools/TabItem.h"
#include "game/ui/LayoutText.h"

namespace PTQ::MobileTools {

namespace {

using HAlign = engine::TextStyle::HorizontalAlign;

constexpr engine::Color kPanel{16, 20, 28, 235};
constexpr engine::Color kLine{230, 230, 230, 255};
constexpr float kTabHeight = 100.0f;
constexpr float kRowHeight = 70.0f;

engine::Text& Line(const engine::UIBuilder& at, std::string text) {
    engine::Text& line = LayoutText::Label(at, std::move(text), "caption", HAlign::Left);
    line.SetColor(kLine);
    line.SetRichText(true);
    return line;
}

// The child spans its parent's width: with anchors at both sides, a size delta of -40 makes it 40
// narrower than the parent, 20 on each side. As top is measured from the upper edge, it goes
// negative downwards.
engine::UIBuilder FromTop(const engine::UIBuilder& parent, std::string name, float top, float height) {
    const engine::UIBuilder child = parent.Child(std::move(name));
    child.Anchor({0.0f, 1.0f}, {1.0f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, top});
    child.Object().transform().SetSizeDelta({-40.0f, height});
    return child;
}

// A page's scrolling column below its header lines.
engine::GameObject& Column(const engine::UIBuilder& page, float top) {
    const engine::UIBuilder view = page.Child("List");
    // The third inset is the room kept free above the list for the page's header lines.
    view.Stretch({20.0f, 20.0f, top, 20.0f});
    engine::ScrollRect& scroll = view.AddScroll(true);
    engine::UIBuilder(scroll.Content()->gameObject()).AddColumn(10.0f);
    // Rows must be added to the scroll's content, which holds the column layout, so that object is
    // returned and not the view.
    return scroll.Content()->gameObject();
}

IAPConsoleItem& IAPPage(const engine::UIBuilder& container) {
    const engine::UIBuilder page = container.Child("IAP");
    page.Stretch();
    IAPConsoleItem& item = page.Object().AddComponent<IAPConsoleItem>();
    item.enabledText = &Line(FromTop(page, "txt_enabled", -10.0f, kRowHeight), "");
    // The first line fills 10 to 80 below the page's top and this one 80 to 150. The list then
    // begins at 20 + 2 * 70 = 160, which leaves a gap of 10.
    item.initializedText = &Line(FromTop(page, "txt_initialized", -10.0f - kRowHeight, kRowHeight), "");
    item.iapTestButtonTemplate = DebugConsoleLayout::ProductRowTemplate();
    item.iapTestButtonContainer = &Column(page, 20.0f + 2.0f * kRowHeight);
    return item;
}

AdsConsoleItem& AdsPage(const engine::UIBuilder& container) {
    const engine::UIBuilder page = container.Child("Ads");
    page.Stretch();
    AdsConsoleItem& item = page.Object().AddComponent<AdsConsoleItem>();
    item.textTemplate = DebugConsoleLayout::StatusRowTemplate();
    item.textContainer = &Column(page, 10.0f);
    return item;
}

void Build(engine::GameObject& root, const DevToolsSettings& settings) {
    root.transform().StretchToParent();
    GameDebugManager& console = root.AddComponent<GameDebugManager>();
    // The manager's Awake reads enableDebugging to decide whether to show the canvas and listen
    // for exceptions, so the settings must be in place before it runs.
    console.enableDebugging = settings.enableDebugging;
    console.enableTextColor = settings.enableTextColor;

    const engine::UIBuilder canvas = engine::UIBuilder(root).Child("Canvas");
    canvas.Stretch();
    canvas.AddCanvas("Overlay", 500);
    console.canvas = &canvas.Object();

    const engine::UIBuilder body = canvas.Child("Body");
    body.Stretch({20.0f, 20.0f, 240.0f, 760.0f});
    body.AddImage(kPanel).SetCornerRadius(16.0f);

    const engine::UIBuilder tabs = FromTop(body, "Tabs", -10.0f, kTabHeight);
    tabs.AddRow(10.0f).childForceExpandWidth = true;
    console.tabContainer = &tabs.Object();
    console.tabItemTemplate = DebugConsoleLayout::TabTemplate();

    const engine::UIBuilder logs = body.Child("Logs");
    // The tab row covers 10 to 110 below the body's top, so the log starts at 20 + 100 = 120,
    // again 10 lower.
    logs.Stretch({10.0f, 10.0f, 20.0f + kTabHeight, 10.0f});
    console.logText = &logs.AddLogView();

    const engine::UIBuilder pages = body.Child("Pages");
    // Same rectangle as the log view. The pages are built later and have their own background, so
    // they cover the log when active; the manager only switches this container and never hides the
    // log itself.
    pages.Stretch({10.0f, 10.0f, 20.0f + kTabHeight, 10.0f});
    pages.AddImage(kPanel);
    console.debugConsoleItemContainer = &pages.Object();
    // The position in this list sets the tab number, with 0 taken by "Logs": IAP is tab 1 and Ads
    // is tab 2.
    console.debugConsoleItems = {&IAPPage(pages), &AdsPage(pages)};

    // The console covers the top of the game; the handle puts it away and back.
    const engine::UIBuilder handle = canvas.Child("btn_console");
    // The handle is a child of the canvas, not of the body, so it stays on screen to bring the
    // body back.
    handle.Anchor({0.0f, 0.0f}).Pivot({0.0f, 0.0f}).At({20.0f, 20.0f}).Size({220.0f, 90.0f});
    engine::GameObject& bodyObject = body.Object();
    // The lambda touches only the body object, so the listener is registered with that object's
    // token.
    handle.AddButton("Console", "secondaryButton", "caption").onClick.AddListener(bodyObject.Token(), [&bodyObject] {
        bodyObject.SetActive(!bodyObject.ActiveSelf());
    });
    canvas.Object().SetActive(false);
}

} // namespace

engine::Template DebugConsoleLayout::MakeTemplate(DevToolsSettings settings) {
    // The settings are captured by value, so the template can be used after the caller's copy is
    // gone.
    return engine::Template("GameDebugManager", [settings](engine::GameObject& root) { Build(root, settings); });
}

engine::Template DebugConsoleLayout::TabTemplate() {
    return engine::Template("Tab", [](engine::GameObject& root) {
        const engine::UIBuilder tab(root);
        tab.Size({200.0f, kTabHeight});
        TabItem& item = root.AddComponent<TabItem>();
        item.bkgImage = &tab.AddImage(item.normalColor);
        item.bkgImage->SetCornerRadius(12.0f);
        item.button = &root.AddComponent<engine::Button>();
        item.tabText = &LayoutText::Label(tab.Child("Label").Stretch(), "", "caption");
        item.tabText->SetColor(kLine);
    });
}

engine::Template DebugConsoleLayout::ProductRowTemplate() {
    return engine::Template("IAPTestButton", [](engine::GameObject& root) {
        const engine::UIBuilder row(root);
        // Room for six lines of 70, or 420. The five slots used below end at 10 + 5 * 70 = 360,
        // which leaves 60 at the foot.
        row.Size({1000.0f, 6.0f * kRowHeight});
        // The size set on the row is repeated as a preferred height, which is what the column
        // layout asks for when it stacks the rows.
        root.AddComponent<engine::LayoutElement>().preferredHeight = 6.0f * kRowHeight;
        row.AddImage(engine::Color{40, 46, 60, 255}).SetCornerRadius(12.0f);
        root.AddComponent<engine::Button>().transition = engine::Button::Transition::None;
        IAPTestButton& button = root.AddComponent<IAPTestButton>();
        // Turns a slot number into an offset from the row's top: slot 2 gives -10 - 2 * 70 = -150.
        const auto line = [&row](const char* name, int at) {
            return &Line(FromTop(row, name, -10.0f - static_cast<float>(at) * kRowHeight, kRowHeight), "");
        };
        button.idText = line("txt_id", 0);
        button.errorText = line("txt_error", 1);
        button.errorText->SetColor(engine::Color{255, 90, 90, 255});
        // Shares slot 1 with the error line, so the two would overlap if both held text.
        button.nameText = line("txt_name", 1);
        button.descText = line("txt_desc", 2);
        button.priceText = line("txt_price", 3);
        button.consumableText = line("txt_type", 4);
    });
}

engine::Template DebugConsoleLayout::StatusRowTemplate() {
    return engine::Template("AdsStatus", [](engine::GameObject& root) {
        const engine::UIBuilder row(root);
        row.Size({1000.0f, kRowHeight});
        root.AddComponent<engine::LayoutElement>().preferredHeight = kRowHeight;
        // The text is put on the row object itself, not on a child as in the product row.
        Line(row, "");
    });
}

} // namespace PTQ::MobileTools
