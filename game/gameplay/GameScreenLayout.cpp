/*
 * Builds the widget tree of the game page in code and stores pointers to its pieces in
 * UIGameScreen and its views, so that the gameplay reaches them without searching by name. Page
 * wraps Build in a template; Build adds the screen component, then runs the Add helpers, which
 * create children and fill in the screen's fields. Siblings created later are drawn over earlier
 * ones, so the order of the calls is part of the design. AddButtons must also come before
 * AddExtraWordsPanel, which uses the ExtraWords component made there. The templates at the end
 * describe pieces that are created later, during play.
 */
#include "game/gameplay/GameScreenLayout.h"
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/gameplay/CongratulatoryTextHandler.h"
#include "game/gameplay/ExtraWordPanelElement.h"
#include "game/gameplay/ExtraWords.h"
#include "game/gameplay/LetterWheel.h"
#include "game/gameplay/PowerupButtonGameplay.h"
#include "game/gameplay/RewardAdButton.h"
#include "game/gameplay/SelectedLetters.h"
#include "game/gameplay/UIGameScreen.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "game/localization/LocalizedTextScript.h"

namespace PTQ {

namespace {

using HAlign = engine::TextStyle::HorizontalAlign;
using VAlign = engine::TextStyle::VerticalAlign;

// Material Icons glyphs.
constexpr const char* coinIcon = "\uE263";
constexpr const char* hintIcon = "\uE0F0";
constexpr const char* fireworksIcon = "\uEA65";
constexpr const char* bullseyeIcon = "\uE39E";
constexpr const char* shuffleIcon = "\uE043";
constexpr const char* lockIcon = "\uE897";
constexpr const char* playIcon = "\uE037";
constexpr const char* closeIcon = "\uE5CD";
constexpr const char* bookIcon = "\uE865";
constexpr const char* handIcon = "\uE913";

// The scene's HUD bar covers this much of the top of the page.
constexpr float hudHeight = 170.0f;
// Design units from the bottom of the page.
constexpr float wheelCentre = 470.0f;
// The tutorial toast and two of the introduction panels are placed relative to this height, so
// changing it moves them along with the selected letters.
constexpr float selectedLettersY = 925.0f;
constexpr engine::Vec2 boardSize{1000.0f, 640.0f};
constexpr float buttonSize = 130.0f;
constexpr float buttonSideX = 88.0f;
constexpr float buttonRowSpacing = 290.0f;
constexpr float rowHeight = 96.0f;

// A size of 0 keeps the font size the style brings. The returned reference lets callers go on to
// set a colour or shadow, or to store the label's address in a component.
engine::Text& Label(const engine::UIBuilder& at, std::string text, std::string_view style, float size = 0.0f) {
    engine::Text& label = at.AddLabel(std::move(text), style);
    label.SetAlignment(HAlign::Center, VAlign::Middle);
    if (size > 0.0f) {
        label.SetFontSize(size);
    }
    return label;
}

// Icons are characters of a font, so they are coloured, shadowed and resized like any other text.
engine::Text& Icon(const engine::UIBuilder& at, std::string_view glyph, float size) {
    return Label(at, std::string(glyph), "icon", size);
}

// The key goes to a component on the label's own object; the text the label was created with
// stands until that component replaces it.
void Localize(engine::Text& text, std::string key) {
    text.gameObject().AddComponent<Tormelin::Localization::LocalizedTextScript>(std::move(key));
}

// A wrapped message that shrinks to fit its box.
engine::Text& Message(const engine::UIBuilder& at, std::string_view style) {
    engine::Text& text = Label(at, "", style);
    text.SetWrap(true);
    // The style has to be applied first, because both limits are derived from its font size: a
    // style of 50 may shrink to 30 but does not grow beyond 50.
    text.SetBestFit(true, text.FontSize() * 0.6f, text.FontSize());
    return text;
}

} // namespace

engine::Template GameScreenLayout::Page(LetterWheelData wheel, std::filesystem::path praiseFile,
                                        engine::Template::Builder extraParts) {
    // Captured by value, since the template can run this builder after Page has returned, when
    // references to its parameters would dangle.
    return engine::Template("game", [wheel, praiseFile, extraParts](engine::GameObject& root) {
        Build(root, wheel, praiseFile);
        // The default argument is an empty function, which must not be called. Running it after
        // Build puts its parts last among the siblings and lets them find UIGameScreen already on
        // the root.
        if (extraParts) {
            extraParts(root);
        }
    });
}

// Sibling order is drawing order: the board over the grid highlight, the flights over the
// board, and the introduction overlay and its panels over everything. The page sorts on the
// default layer at order 0, under the generic dialog and the toast that share that layer.
void GameScreenLayout::Build(engine::GameObject& root, const LetterWheelData& wheel,
                             const std::filesystem::path& praiseFile) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder page(root);
    page.Stretch();
    page.AddCanvas("Default", 0, true);
    // Added before any widgets because the helpers below write straight into its fields.
    UIGameScreen& screen = root.AddComponent<UIGameScreen>();
    screen.id = "game";

    AddWheel(page, screen, wheel);
    // Stretched over the whole page, so the positions passed to RoundButton count from the page's
    // own edges.
    const engine::UIBuilder buttons = page.Child("GameplayButtons");
    buttons.Stretch();
    screen.gameplayButtonsContainer = &buttons.Object();
    AddButtons(buttons, screen);

    // Created after the wheel and the buttons but before the boards: when shown, it covers the
    // former with the overlay colour and leaves the boards clear on top.
    const engine::UIBuilder gridOverlay = page.Child("GridOverlay");
    gridOverlay.Stretch();
    gridOverlay.AddImage(theme.Palette("overlay"));
    screen.gridBGOverlay = &gridOverlay.Object();
    gridOverlay.Object().SetActive(false);

    AddBoards(page, screen, praiseFile);
    const engine::UIBuilder highlight = page.Child("PowerupUseHighlight");
    highlight.Stretch();
    screen.powerupUseHighlightContainer = &highlight.Object();

    AddTutorial(page, screen);
    AddFlights(page, screen);
    AddExtraWordsPanel(page, screen);
    AddOverlay(page, screen);

    const engine::UIBuilder bullseyeHand = page.Child("BullseyeHand");
    // The pivot is the point that lands on a target when this transform is positioned. Here it
    // lies 42% across and 88% up, about 71 and 150 units into the 170-unit box, so the hand hangs
    // below its target instead of covering it.
    bullseyeHand.Pivot({0.42f, 0.88f}).Size({170.0f, 170.0f});
    Icon(bullseyeHand, handIcon, 160.0f).SetShadow(true, {0, 6}, theme.ShadowOf("text").color);
    screen.bullseyeGridHandRect = &bullseyeHand.Object().transform();
    bullseyeHand.Object().SetActive(false);

    const engine::UIBuilder confetti = page.Child("Confetti");
    confetti.Anchor({0.5f, 1.0f}).At({0.0f, -300.0f}).Size({10.0f, 10.0f});
    engine::ParticleSystem& particles = confetti.Object().AddComponent<engine::ParticleSystem>();
    particles.burstCount = 120;
    particles.duration = 0.6f;
    particles.gravity = 900.0f;
    particles.direction = 90.0f;
    particles.spread = 120.0f;
    particles.minLifetime = 1.4f;
    particles.maxLifetime = 2.4f;
    particles.startSize = 26.0f;
    particles.endSize = 14.0f;
    particles.startColor = theme.Palette("primary");
    particles.endColor = theme.Palette("accent");
    // The particles are drawn above the page and must not catch taps meant for the widgets under
    // them.
    particles.SetRaycastTarget(false);
    screen.confettiFX = &particles;
}

void GameScreenLayout::AddBoards(const engine::UIBuilder& page, UIGameScreen& screen,
                                 const std::filesystem::path& praiseFile) {
    // The boards and the praise share one rectangle that hangs from the top of the page. The
    // offset is -170 - 10 = -180, so with a height of 640 it reaches from 180 to 820 units below
    // the top edge; on a 1920-unit page that ends 175 units above selectedLettersY.
    const auto board = [&page](std::string name) {
        const engine::UIBuilder made = page.Child(std::move(name));
        made.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -hudHeight - 10.0f}).Size(boardSize);
        return made;
    };
    // The builder returned here is a temporary handle. The object behind it belongs to the page's
    // tree, so the stored component pointer outlives this statement.
    screen.views.wordBoardGrid = &board("WordBoardGrid").Object().AddComponent<WordBoardGrid>();
    screen.views.wordBoardList = &board("WordBoardList").Object().AddComponent<WordBoardList>();
    // Made last of the three, so the praise is drawn over whichever board is in use.
    screen.views.congratulatoryTextHandler = &CongratulatoryTextHandler::Create(board("Praise").Object(), praiseFile);
}

void GameScreenLayout::AddWheel(const engine::UIBuilder& page, UIGameScreen& screen, const LetterWheelData& data) {
    SelectedLetters& letters = SelectedLetters::Create(page.Object());
    // Anchoring to the bottom centre makes the height count from the bottom edge. On a page taller
    // than the design, the letters and the wheel keep their distance from the bottom while the
    // boards keep theirs from the top.
    letters.transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    letters.transform().SetAnchoredPosition({0.0f, selectedLettersY});
    screen.views.selectedLetters = &letters;

    LetterWheel& wheel = LetterWheel::Create(page.Object(), data);
    wheel.transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    wheel.transform().SetAnchoredPosition({0.0f, wheelCentre});
    screen.views.letterWheel = &wheel;
}

// Takes a position in design units, with x from the left edge of a 1080-unit page and y from the
// bottom, and returns the builder so that callers can hang badges and components on the button.
engine::UIBuilder GameScreenLayout::RoundButton(const engine::UIBuilder& parent, std::string name, engine::Vec2 at,
                                                std::string_view icon, std::string_view gradient) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder button = parent.Child(std::move(name));
    // The button is anchored to the nearer side edge, so it stays at that edge when the page is
    // wider than the design. An x of 88 is under 540 and stays 88 from the left; an x of 992
    // becomes 992 - 1080 = -88 from the right. Exactly 540 counts as right.
    button.Anchor({at.x < 540.0f ? 0.0f : 1.0f, 0.0f}).At({at.x < 540.0f ? at.x : at.x - 1080.0f, at.y});
    button.Size({buttonSize, buttonSize});
    engine::Image& face = button.AddCircle(engine::Color::White());
    face.SetGradient(theme.GradientOf(gradient));
    face.SetOutline(5.0f, theme.Palette("outline"));
    const engine::Theme::Shadow shadow = theme.ShadowOf("button");
    face.SetShadow(shadow.offset, shadow.color);
    // Callers get the builder and not this component, so those that need it fetch it with
    // GetComponent. Without this line they would store a null button.
    button.Object().AddComponent<engine::Button>();
    engine::Text& glyph = Icon(button.Child("Icon").Stretch(), icon, 78.0f);
    glyph.SetColor(theme.Palette("textOnPrimary"));
    return button;
}

// Stacks every look of the button at once, with "0" as its starting texts, and hands the pieces to
// PowerupButtonGameplay. The glow starts switched off; the count, the price and the lock are all
// left active here, so which of them shows is up to that component.
PowerupButtonGameplay& GameScreenLayout::AddPowerup(const engine::UIBuilder& buttons, std::string name, engine::Vec2 at,
                                                    std::string_view icon) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder button = RoundButton(buttons, std::move(name), at, icon, "primaryButton");
    PowerupButtonGameplay& powerup = button.Object().AddComponent<PowerupButtonGameplay>();
    powerup.btnPowerup = button.Object().GetComponent<engine::Button>();

    powerup.particleFXObject = &AddGlow(button);

    // The stock badge, the price tag and the lock share the lower right of the button.
    const engine::UIBuilder count = button.Child("Count");
    // Same anchor, offset and size as the lock below: both sit on the top right corner, where the
    // lock, added later, covers the count if both are active. The price hangs at the bottom centre
    // instead.
    count.Anchor({1.0f, 1.0f}).At({-12.0f, -12.0f}).Size({64.0f, 64.0f});
    count.AddCircle(theme.Palette("accent"));
    powerup.txtCount = &Label(count.Child("Text").Stretch(), "0", "body", 38.0f);
    powerup.countObject = &count.Object();

    const engine::UIBuilder price = button.Child("Price");
    price.Anchor({0.5f, 0.0f}).At({0.0f, -6.0f}).Size({130.0f, 52.0f});
    price.AddPanel("panel", "pill");
    const engine::UIBuilder priceIcon = price.Child("Coin");
    priceIcon.Anchor({0.0f, 0.5f}).At({26.0f, 0.0f}).Size({40.0f, 40.0f});
    Icon(priceIcon, coinIcon, 36.0f).SetColor(theme.Palette("coin"));
    // The left inset leaves room for the coin: its 36-unit glyph is centred 26 units from the edge
    // and so ends at 26 + 18 = 44.
    powerup.txtCoins = &Label(price.Child("Text").Stretch({44.0f, 8.0f, 0.0f, 0.0f}), "0", "body", 34.0f);
    powerup.coinsObject = &price.Object();

    const engine::UIBuilder lock = button.Child("Lock");
    lock.Anchor({1.0f, 1.0f}).At({-12.0f, -12.0f}).Size({64.0f, 64.0f});
    lock.AddCircle(theme.Palette("disabled"));
    Icon(lock.Child("Icon").Stretch(), lockIcon, 40.0f);
    powerup.lockObject = &lock.Object();
    return powerup;
}

RewardAdButton& GameScreenLayout::AddFreeCoins(const engine::UIBuilder& buttons, engine::Vec2 at) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder button = RoundButton(buttons, "FreeCoinsButton", at, playIcon, "coin");
    RewardAdButton& freeCoins = button.Object().AddComponent<RewardAdButton>();
    freeCoins.btn = button.Object().GetComponent<engine::Button>();

    // A ring of light says the coins are there for the taking.
    const engine::UIBuilder ray = button.Child("Ray");
    // 166 units against the button's 130, so the ring stands out by 18 on each side.
    ray.Size({buttonSize + 36.0f, buttonSize + 36.0f});
    // A local copy, so that changing its alpha leaves the theme's coin colour untouched.
    engine::Color glow = theme.Palette("coin");
    glow.a = 170;
    // The clear fill leaves just the outline, and the button shows through the middle. The ring is
    // drawn over the button and is larger than it, so it must let taps through.
    engine::Image& ring = ray.AddCircle(engine::Color::Clear());
    ring.SetOutline(10.0f, glow);
    ring.SetRaycastTarget(false);
    freeCoins.rayObject = &ray.Object();

    const engine::UIBuilder free = button.Child("Free");
    free.Anchor({0.5f, 0.0f}).At({0.0f, -6.0f}).Size({130.0f, 52.0f});
    free.AddPanel("panel", "pill");
    const engine::UIBuilder coin = free.Child("Coin");
    coin.Anchor({0.0f, 0.5f}).At({26.0f, 0.0f}).Size({40.0f, 40.0f});
    Icon(coin, coinIcon, 36.0f).SetColor(theme.Palette("coin"));
    freeCoins.txtCoin = &Label(free.Child("Text").Stretch({44.0f, 8.0f, 0.0f, 0.0f}), "0", "body", 34.0f);
    freeCoins.freePanel = &free.Object();

    // Takes the same place as the free pill and is 20 units wider. Both are left active here;
    // RewardAdButton holds the two panels and has to switch between them, or the timer covers the
    // coin amount.
    const engine::UIBuilder timer = button.Child("Timer");
    timer.Anchor({0.5f, 0.0f}).At({0.0f, -6.0f}).Size({150.0f, 52.0f});
    timer.AddPanel("panel", "pill");
    freeCoins.txtTimer = &Label(timer.Child("Text").Stretch({8.0f, 8.0f, 0.0f, 0.0f}), "00:00", "body", 34.0f);
    freeCoins.timerPanel = &timer.Object();
    return freeCoins;
}

// Returns the object and not the particle system, because switching the object on and off is all
// that callers need to do.
engine::GameObject& GameScreenLayout::AddGlow(const engine::UIBuilder& button) {
    const engine::UIBuilder particles = button.Child("Glow");
    particles.Size({10.0f, 10.0f});
    engine::ParticleSystem& glow = particles.Object().AddComponent<engine::ParticleSystem>();
    // Looping together with playOnEnable makes activation enough to start the effect. With no
    // burst, the particles come as a steady stream of 24 a second.
    glow.loop = true;
    glow.playOnEnable = true;
    glow.burstCount = 0;
    glow.ratePerSecond = 24.0f;
    glow.minSpeed = 90.0f;
    glow.maxSpeed = 160.0f;
    glow.startSize = 18.0f;
    glow.startColor = engine::Theme::Active().Palette("coin");
    glow.SetRaycastTarget(false);
    // Shown only while the button is being introduced.
    particles.Object().SetActive(false);
    return particles.Object();
}

void GameScreenLayout::AddButtons(const engine::UIBuilder& buttons, UIGameScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    // The rows are spaced evenly around the wheel's centre: 470 + 290 = 760, 470 itself, and 470 -
    // 290 = 180. The columns lie at x = 88 and x = 1080 - 88 = 992, which RoundButton turns into
    // equal distances from the two edges.
    const float top = wheelCentre + buttonRowSpacing;
    const float bottom = wheelCentre - buttonRowSpacing;
    const float left = buttonSideX;
    const float right = 1080.0f - buttonSideX;

    const engine::UIBuilder extra = RoundButton(buttons, "ExtraWordsButton", {left, top}, bookIcon, "secondaryButton");
    // The component lives on the round button and not on the panel it opens, so hiding the panel
    // does not switch it off.
    ExtraWords& extraWords = extra.Object().AddComponent<ExtraWords>();
    const engine::UIBuilder counter = extra.Child("Counter");
    counter.Anchor({1.0f, 1.0f}).At({-12.0f, -12.0f}).Size({64.0f, 64.0f});
    counter.AddCircle(theme.Palette("accent"));
    extraWords.extraWordsText = &Label(counter.Child("Text").Stretch(), "0", "body", 38.0f);
    screen.btnExtraWords = &extra.Object();
    screen.views.extraWords = &extraWords;

    const engine::UIBuilder shuffle = RoundButton(buttons, "ShuffleButton", {left, wheelCentre}, shuffleIcon, "secondaryButton");
    screen.btnShuffle = shuffle.Object().GetComponent<engine::Button>();
    screen.shuffleParticle = &AddGlow(shuffle);

    screen.btnRewardedAd = &AddFreeCoins(buttons, {left, bottom});

    screen.btnHint = &AddPowerup(buttons, "HintButton", {right, top}, hintIcon);
    screen.btnFireworksPowerup = &AddPowerup(buttons, "FireworksButton", {right, wheelCentre}, fireworksIcon);
    // Reads the pointer set on the line above, so the two must stay in this order.
    screen.views.fireworksUIItem = &screen.btnFireworksPowerup->transform();
    screen.btnBullseyePowerup = &AddPowerup(buttons, "BullseyeButton", {right, bottom}, bullseyeIcon);
}

void GameScreenLayout::AddExtraWordsPanel(const engine::UIBuilder& page, UIGameScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder panel = page.Child("ExtraWordsPanel");
    panel.Stretch();
    // A tap on the shade closes the panel; the box is its sibling, so taps on the list stay there.
    const engine::UIBuilder shade = panel.Child("Shade");
    shade.Stretch();
    shade.AddImage(theme.Palette("overlay"));
    // This button covers the whole page behind the box; its listener is added further down, once
    // the ExtraWords component has been fetched.
    engine::Button& dismiss = shade.Object().AddComponent<engine::Button>();

    const engine::UIBuilder box = panel.Child("Box");
    box.Size({880.0f, 1100.0f}).At({0.0f, 60.0f});
    box.AddPanel("panel", "large").SetOutline(6.0f, theme.Palette("outline"));
    const engine::UIBuilder heading = box.Child("Icon");
    heading.Anchor({0.5f, 1.0f}).At({0.0f, -90.0f}).Size({120.0f, 120.0f});
    Icon(heading, bookIcon, 110.0f);
    engine::Text& title = Label(box.Child("Title").Anchor({0.0f, 1.0f}, {1.0f, 1.0f}).Pivot({0.5f, 1.0f})
                                    .At({0.0f, -160.0f}).Size({620.0f, 100.0f}),
                                "", "title");
    Localize(title, "txt_extrawords_title");
    const engine::UIBuilder close = box.Child("Close");
    close.Anchor({1.0f, 1.0f}).At({-70.0f, -70.0f}).Size({100.0f, 100.0f});
    close.AddCircle(theme.Palette("danger"));
    engine::Button& closeButton = close.Object().AddComponent<engine::Button>();
    Icon(close.Child("Icon").Stretch(), closeIcon, 64.0f);

    // The list starts under the title, so no word hides behind the heading.
    const engine::UIBuilder list = box.Child("List");
    // The title starts 160 below the top of the box and is 100 high, so it ends at 260, 20 units
    // above the list. The list is 1100 - 280 - 50 = 770 high, which holds seven rows: 7 * 96 plus
    // six gaps of 16 make 768. Changing the row height or the spacing changes how many words show
    // without scrolling.
    list.Stretch({50.0f, 50.0f, 280.0f, 50.0f});
    engine::ScrollRect& scroll = list.AddScroll(true);
    engine::GameObject& content = scroll.Content()->gameObject();
    // The column goes on the scroll content, the same object that is given to ExtraWords as the
    // parent for its rows, so rows added there are stacked without being positioned by hand.
    engine::UIBuilder(content).AddColumn(16.0f);

    ExtraWords& extraWords = *screen.views.extraWords;
    extraWords.extraWordsPanel = &panel.Object();
    extraWords.txtExtraWordsPanelTitle = &title;
    extraWords.containerPanel = &box.Object();
    extraWords.extraWordsContentParent = &content;
    extraWords.rowTemplate = ExtraWordRow();
    // The listeners sit on the panel's buttons, but the lambda refers to a component on another
    // object, which may be destroyed first. The token ties the listeners to that component and is
    // checked again before the reference is used.
    const engine::LifetimeToken life = extraWords.Token();
    const auto hide = [&extraWords, life] {
        if (life.Alive()) {
            extraWords.HidePanel();
        }
    };
    dismiss.onClick.AddListener(life, hide);
    closeButton.onClick.AddListener(life, hide);
    // Switched off once everything in it is built and wired, so the page starts with the panel
    // closed.
    panel.Object().SetActive(false);
}

void GameScreenLayout::AddTutorial(const engine::UIBuilder& page, UIGameScreen& screen) {
    const engine::UIBuilder overlay = page.Child("TutorialOverlay");
    // The overlay has no image and stays active; the toast inside it is what gets switched off.
    // Showing a tutorial text therefore means activating the toast.
    overlay.Stretch();
    screen.tutorialOverlay = &overlay.Object();
    const engine::UIBuilder toast = overlay.Child("TutorialToast");
    // Anchored to the bottom like the selected letters, at 925 + 115 = 1040, which keeps the toast
    // between them and the boards.
    toast.Anchor({0.5f, 0.0f}).At({0.0f, selectedLettersY + 115.0f}).Size({900.0f, 110.0f});
    toast.AddPanel("panel", "medium");
    screen.tutorialToastPanel = &toast.Object();
    screen.txtTutorial = &Message(toast.Child("Text").Stretch({40.0f, 40.0f, 16.0f, 16.0f}), "body");
    toast.Object().SetActive(false);
    // Stores localization keys, not finished texts. Steps count from 1 but the list from 0, so
    // index 0 holds "txt_tutorial_step_1" and index 2 holds "txt_tutorial_step_3". Raising
    // tutorialStepCount calls for a matching key in the localization data.
    for (int step = 1; step <= tutorialStepCount; ++step) {
        screen.tutorialStrings.push_back(fmt::format("txt_tutorial_step_{}", step));
    }
}

void GameScreenLayout::AddOverlay(const engine::UIBuilder& page, UIGameScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder overlay = page.Child("HintOverlay");
    overlay.Stretch();
    // Uses the same layer and order as the page's canvas, so the overlay does not rise above the
    // dialog and the toast that the page has to stay under.
    overlay.AddCanvas("Default", 0, true);
    overlay.AddImage(theme.Palette("overlay"));
    screen.hintOverlayObject = &overlay.Object();

    const engine::UIBuilder ray = overlay.Child("Ray");
    ray.Size({320.0f, 320.0f});
    engine::Color glow = theme.Palette("primary");
    glow.a = 90;
    // The disc is a highlight with nothing to press, so taps pass through it.
    ray.AddCircle(glow).SetRaycastTarget(false);
    screen.raySpriteObject = &ray.Object();
    ray.Object().SetActive(false);

    const engine::UIBuilder regular = overlay.Child("RegularIntroPanel");
    regular.Anchor({0.5f, 0.0f}).At({0.0f, selectedLettersY + 260.0f}).Size({900.0f, 380.0f});
    regular.AddPanel("panel", "large").SetOutline(6.0f, theme.Palette("outline"));
    screen.txtHintOverlay = &Message(regular.Child("Text").Anchor({0.0f, 1.0f}, {1.0f, 1.0f}).Pivot({0.5f, 1.0f})
                                         .At({0.0f, -30.0f}).Size({820.0f, 190.0f}),
                                     "body");
    screen.regularIntroPanel = &regular.Object();
    regular.Object().SetActive(false);

    // A child of the panel that was just switched off, so it appears and disappears with that
    // panel and needs no switch of its own.
    const engine::UIBuilder okay = regular.Child("OkayButton");
    okay.Anchor({0.5f, 0.0f}).At({0.0f, 85.0f}).Size({340.0f, 120.0f});
    engine::Button& okayButton = okay.AddButton("OK");
    // Relies on AddButton naming its text child "Label"; renaming it there has to be matched here.
    // The "OK" passed above is what the button is created with.
    Localize(*okay.Object().FindChild("Label")->GetComponent<engine::Text>(), "generic_btn_ok");
    screen.hintOkayButton = &okayButton.gameObject();

    const engine::UIBuilder big = overlay.Child("BigIntroPanel");
    big.At({0.0f, 260.0f}).Size({900.0f, 720.0f});
    big.AddPanel("panel", "large").SetOutline(6.0f, theme.Palette("outline"));
    const engine::UIBuilder badge = big.Child("Icon");
    // Centred on the panel's top edge, so half of the 240-unit badge stands above the panel and
    // half reaches 120 down into it. The title starts at 150 and ends at 280, and the message
    // begins at 300, so the three do not overlap.
    badge.Anchor({0.5f, 1.0f}).At({0.0f, 0.0f}).Size({240.0f, 240.0f});
    engine::Image& disc = badge.AddCircle(engine::Color::White());
    disc.SetGradient(theme.GradientOf("primaryButton"));
    disc.SetOutline(8.0f, theme.Palette("outline"));
    // The picture is a text holding an icon glyph, so a different powerup is shown by setting
    // another character. The bullseye is the starting value.
    screen.powerupIntroImg = &Icon(badge.Child("Glyph").Stretch(), bullseyeIcon, 140.0f);
    screen.powerupIntroImg->SetColor(theme.Palette("textOnPrimary"));
    screen.txtPowerupIntroTitle = &Message(big.Child("Title").Anchor({0.0f, 1.0f}, {1.0f, 1.0f}).Pivot({0.5f, 1.0f})
                                               .At({0.0f, -150.0f}).Size({820.0f, 130.0f}),
                                           "title");
    screen.txtPowerupIntroMsg = &Message(big.Child("Message").Stretch({50.0f, 50.0f, 300.0f, 50.0f}), "body");
    screen.bigIntroPanel = &big.Object();
    big.Object().SetActive(false);

    const engine::UIBuilder notice = overlay.Child("LetterRevealIntroPanel");
    notice.Anchor({0.5f, 0.0f}).At({0.0f, selectedLettersY + 40.0f}).Size({900.0f, 220.0f});
    notice.AddPanel("panel", "large").SetOutline(6.0f, theme.Palette("outline"));
    screen.txtLetterRevealIntro = &Message(notice.Child("Text").Stretch({40.0f, 40.0f, 20.0f, 20.0f}), "body");
    screen.letterRevealUnlockIntroPanel = &notice.Object();
    notice.Object().SetActive(false);

    // Comes after the shade, the ray and the panels, so buttons placed in it are drawn over all of
    // them. It is stretched like GameplayButtons, so a button has the same anchored position under
    // either parent.
    const engine::UIBuilder lifted = overlay.Child("OverlayButtons");
    lifted.Stretch();
    screen.overlayButtonsContainer = &lifted.Object();

    // Added last so that the hand is drawn over the buttons it points at.
    const engine::UIBuilder hand = overlay.Child("TutorialHand");
    hand.Pivot({0.42f, 0.88f}).Size({170.0f, 170.0f});
    Icon(hand, handIcon, 160.0f).SetShadow(true, {0, 6}, theme.ShadowOf("text").color);
    screen.tutorialHandRect = &hand.Object().transform();
    hand.Object().SetActive(false);
    // The ray, the hand and the three panels are each switched off as well. Activating the overlay
    // alone therefore brings up just the shade and the button container, and the piece that is
    // wanted has to be activated separately.
    overlay.Object().SetActive(false);
}

void GameScreenLayout::AddFlights(const engine::UIBuilder& page, UIGameScreen& screen) {
    // Each layer covers the whole page, which gives flying pieces a common space to cross it from
    // any start to any target. The layers have no image of their own that could catch taps.
    const auto layer = [&page](std::string name) {
        const engine::UIBuilder made = page.Child(std::move(name));
        made.Stretch();
        return &made.Object();
    };
    screen.views.flyingLetterContainer = layer("FlyingLetters");
    screen.views.extraWordPoolParent = layer("FlyingExtraWords");
    screen.views.fireworkParticleContainer = layer("FireworkRockets");
    // These are templates, so no letter, word or rocket exists after this call; the views get both
    // the recipe and the container to put the copies in.
    screen.views.flyingLetterPrefab = FlyingLetter();
    screen.views.extraWordPrefab = ExtraWordLabel();
    screen.views.fireworkParticlePrefab = FireworkRocket();
}

engine::Template GameScreenLayout::FlyingLetter() {
    return engine::Template("FlyingLetter", [](engine::GameObject& root) {
        const engine::UIBuilder letter(root);
        letter.Size({150.0f, 150.0f});
        // The text starts empty because the letter is known only when a copy is sent flying.
        Label(letter, "", "tileLetter").SetColor(engine::Theme::Active().Palette("text"));
    });
}

engine::Template GameScreenLayout::ExtraWordLabel() {
    return engine::Template("FlyingExtraWord", [](engine::GameObject& root) {
        const engine::UIBuilder label(root);
        label.Size({700.0f, 120.0f});
        Label(label, "", "title");
    });
}

engine::Template GameScreenLayout::FireworkRocket() {
    return engine::Template("FireworkRocket", [](engine::GameObject& root) {
        // Looked up inside the builder, so a rocket takes its colours from the theme that is
        // active when it is created and not from the one active when the page was built.
        const engine::Theme& theme = engine::Theme::Active();
        engine::UIBuilder(root).Size({10.0f, 10.0f});
        engine::ParticleSystem& sparks = root.AddComponent<engine::ParticleSystem>();
        sparks.duration = 0.4f;
        // The burst comes on top of the steady rate: 30 sparks plus 40 a second over 0.4 seconds
        // make about 46 in one run.
        sparks.burstCount = 30;
        sparks.ratePerSecond = 40.0f;
        sparks.minSpeed = 60.0f;
        sparks.maxSpeed = 220.0f;
        sparks.startSize = 20.0f;
        sparks.startColor = theme.Palette("primary");
        sparks.endColor = theme.Palette("accent");
        sparks.SetRaycastTarget(false);
    });
}

// A row carries two complete looks, one for a newly found word and one for a word found before,
// and ExtraWordPanelElement gets the panel and the text of each.
engine::Template GameScreenLayout::ExtraWordRow() {
    return engine::Template("ExtraWordRow", [](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder row(root);
        row.Size({760.0f, rowHeight});
        // The list's column sizes its rows; without a height of its own a row would get none.
        root.AddComponent<engine::LayoutElement>().preferredHeight = rowHeight;
        ExtraWordPanelElement& element = root.AddComponent<ExtraWordPanelElement>();
        const engine::UIBuilder fresh = row.Child("New");
        // Both looks fill the whole row and are left active here. The second is drawn over the
        // first, so a new word is visible only when the other panel is switched off.
        fresh.Stretch();
        fresh.AddPanel("tileFound", "pill");
        element.newFoundTxt = &Label(fresh.Child("Text").Stretch(), "", "subtitle");
        element.newFoundPanel = &fresh.Object();
        const engine::UIBuilder before = row.Child("Already");
        before.Stretch();
        before.AddImage(theme.Palette("tileEmpty")).SetCornerRadius(theme.Radius("pill"));
        element.alreadyFoundTxt = &Label(before.Child("Text").Stretch(), "", "subtitle");
        element.alreadyFoundTxt->SetColor(theme.Palette("textMuted"));
        element.alreadyFoundPanel = &before.Object();
    });
}

} // namespace PTQ
