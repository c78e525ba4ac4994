/*
 * Assembles the cheat page in code and hands it out as a template. Build adds the canvas and
 * background, then the screen component, then three panels stacked in the same place, and stores
 * pointers to the made widgets in the screen and the panels. Those pointers are what the screen
 * and panels work through later, so a widget left out here shows up there as a null. Child order
 * matters as well, because later children draw over earlier ones: the drop-down follows the
 * panels, and the log view comes last.
 */
#include "game/devtools/CheatConsoleLayout.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/LogLevel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LogView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/devtools/CheatAddCoins.h"
#include "game/devtools/CheatChooseLevel.h"
#include "game/devtools/CheatConsoleScreen.h"
#include "game/devtools/CheatSoundOptions.h"
#include "game/ui/LayoutText.h"
#include "game/ui/ScreenIDs.h"

namespace PTQ {

namespace {

using HAlign = engine::TextStyle::HorizontalAlign;

// The HUD takes the top of the page.
constexpr float kTop = -300.0f;
constexpr float kWidth = 900.0f;
constexpr float kFieldHeight = 120.0f;

// Anchor and pivot both sit at the parent's top centre, so top is the offset of the child's upper
// edge and goes negative downwards. A top of -300 with a height of 120 fills the band from 300 to
// 420 below the parent's top.
engine::UIBuilder FromTop(const engine::UIBuilder& parent, std::string name, float top, engine::Vec2 size) {
    const engine::UIBuilder child = parent.Child(std::move(name));
    child.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, top}).Size(size);
    return child;
}

// A panel with its title on top and its execute button at the foot.
template <typename Cheat>
Cheat& Panel(const engine::UIBuilder& page, std::string name) {
    const engine::Theme& theme = engine::Theme::Active();
    // Each panel gets this same rectangle, so the screen must keep just one active at a time. It
    // starts at -300 - 180 = -480, 60 below the foot of the drop-down, and ends at -1040, 40 above
    // the result line at -1080.
    const engine::UIBuilder panel = FromTop(page, std::move(name), kTop - 180.0f, {kWidth, 560.0f});
    panel.AddPanel("panel", "large").SetOutline(4.0f, theme.Palette("outline"));
    Cheat& cheat = panel.Object().AddComponent<Cheat>();
    cheat.txtTitle = &LayoutText::Label(FromTop(panel, "Title", -30.0f, {kWidth - 80.0f, 90.0f}), "", "subtitle");
    cheat.txtTitle->SetColor(theme.Palette("text"));
    const engine::UIBuilder execute = panel.Child("btn_execute");
    execute.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 40.0f}).Size({500.0f, 130.0f});
    cheat.btnExecute = &execute.AddButton("Execute");
    return cheat;
}

engine::TextInput& NumberField(const engine::UIBuilder& panel, std::string placeholder) {
    engine::TextInput& input = FromTop(panel, "input", -160.0f, {kWidth - 120.0f, kFieldHeight}).AddTextInput(std::move(placeholder));
    // A minus sign uses up one of the ten characters, which leaves nine digits for a negative
    // number.
    input.characterLimit = 10;
    return input;
}

void Build(engine::GameObject& root) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder page(root);
    page.Stretch();
    page.AddCanvas("Default", 0, true);
    page.Child("Background").Stretch().AddImage(engine::Color::White()).SetGradient(theme.GradientOf("background"));

    CheatConsoleScreen& screen = root.AddComponent<CheatConsoleScreen>();
    screen.id = std::string(ScreenIDs::cheatScreenID);

    CheatAddCoins& coins = Panel<CheatAddCoins>(page, "AddCoins");
    // Wrapping the panel's own object in a new builder makes the field a child of that panel, so
    // it hides and shows together with it.
    coins.inputLevel = &NumberField(engine::UIBuilder(coins.gameObject()), "Coins, e.g. 250 or -40");
    CheatChooseLevel& level = Panel<CheatChooseLevel>(page, "ChooseLevel");
    level.inputLevel = &NumberField(engine::UIBuilder(level.gameObject()), "Last completed level");
    CheatSoundOptions& sounds = Panel<CheatSoundOptions>(page, "SoundOptions");
    const engine::UIBuilder soundPanel(sounds.gameObject());
    // Both lists start empty; CheatSoundOptions fills them from the sound table each time its
    // panel is shown.
    sounds.soundTypeDropDown = &FromTop(soundPanel, "sound_type", -140.0f, {kWidth - 120.0f, kFieldHeight}).AddDropdown({});
    sounds.clipDropDown = &FromTop(soundPanel, "clip", -280.0f, {kWidth - 120.0f, kFieldHeight}).AddDropdown({});
    // The order here is the order of the drop-down entries, and the screen matches a chosen index
    // against it: entry 1 is "Choose Level".
    screen.cheatOptions = {{"Add Coins", &coins}, {"Choose Level", &level}, {"Sound Options", &sounds}};

    // After the panels, so its open list is the latest child and draws over them too.
    screen.dropdown = &FromTop(page, "dropdown", kTop, {kWidth, kFieldHeight}).AddDropdown({});

    engine::Text& message = LayoutText::Label(FromTop(page, "txt_info", kTop - 780.0f, {kWidth, 160.0f}), "", "body");
    message.SetColor(theme.Palette("text"));
    message.SetWrap(true);
    screen.txtInfoMsg = &message;

    const engine::UIBuilder logs = page.Child("btn_logs");
    logs.Anchor({0.5f, 0.0f}).At({-230.0f, 260.0f}).Size({420.0f, 130.0f});
    // The lambda holds a reference to the screen, so the listener is registered with the screen's
    // token, not the button's.
    logs.AddButton("Show logs", "secondaryButton").onClick.AddListener(screen.Token(), [&screen] { screen.ShowLogs(); });
    const engine::UIBuilder prompt = page.Child("btn_pns");
    prompt.Anchor({0.5f, 0.0f}).At({230.0f, 260.0f}).Size({420.0f, 130.0f});
    prompt.AddButton("Notification prompt", "secondaryButton").onClick.AddListener(screen.Token(), [&screen] { screen.ShowPNSPopup(); });

    const engine::UIBuilder reporter = page.Child("Reporter");
    reporter.Stretch({30.0f, 30.0f, 260.0f, 60.0f});
    engine::LogView& view = reporter.AddLogView();
    view.FollowLog(engine::LogLevel::Info);
    const engine::UIBuilder close = reporter.Child("btn_close");
    close.Anchor({1.0f, 1.0f}).Pivot({1.0f, 1.0f}).At({-20.0f, -20.0f}).Size({220.0f, 100.0f});
    close.AddButton("Close").onClick.AddListener(screen.Token(), [&screen] { screen.HideLogs(); });
    screen.reporter = &view;
    // The log view starts hidden. Its close button is a child of it, so the two appear and vanish
    // together through ShowLogs and HideLogs.
    reporter.Object().SetActive(false);
}

} // namespace

engine::Template CheatConsoleLayout::Page() {
    return engine::Template(std::string(ScreenIDs::cheatScreenID), [](engine::GameObject& root) { Build(root); });
}

} // namespace PTQ
