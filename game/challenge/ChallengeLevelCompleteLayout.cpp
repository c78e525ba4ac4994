/*
 * Builds the challenge end page as a tree of objects under one root and stores pointers to its
 * parts on the ChallengeLevelCompleteScreen component, which drives them later. Build adds that
 * component first and then calls the Add methods, each of which fills in its own pointers.
 * AddConfetti has to run before AddTitle, which walks the confetti's children to collect the
 * particle systems. The title's clips are made in code and find their targets by child name, so
 * the names and the clip paths must agree. Confetti, coins and buttons start hidden until the
 * screen shows them.
 */
#include "game/challenge/ChallengeLevelCompleteLayout.h"
#include <functional>
#include <string>
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/challenge/ChallengeEndscreenRewardButton.h"
#include "game/challenge/ChallengeEndscreenTitleUI.h"
#include "game/challenge/ChallengeLevelCompleteScreen.h"
#include "game/challenge/ChallengeRetryRewardButton.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/menus/ButtonWithTagLayout.h"
#include "game/rewards/LevelEndPointsDial.h"
#include "game/ui/LayoutText.h"
#include "game/ui/ScreenIDs.h"

namespace PTQ {

namespace {

using engine::AnimatedProperty;
using Tormelin::Localization::FontType;
using Tormelin::Localization::LocalizedTextScript;

// Material Icons glyphs.
constexpr const char* kCoinIcon = "\uE263";
constexpr const char* kStarIcon = "\uE838";
constexpr const char* kTrophyIcon = "\uEA23";
constexpr const char* kHourglassIcon = "\uEA5C";
constexpr const char* kNoCoinsIcon = "\uE811";

// Design units, from the middle of the page.
constexpr float kTitleY = 600.0f;
constexpr engine::Vec2 kTitleSize{820.0f, 180.0f};
// Measured from the middle of the title, not of the page: with the title at 600 the trophy or
// hourglass centres at 770.
constexpr float kBadgeIconY = 170.0f;
constexpr float kDialY = 90.0f;
constexpr float kCoinsY = -310.0f;
constexpr engine::Vec2 kCoinsSize{900.0f, 230.0f};
// The lower blocks leave little room between them: the coins end at -310 - 115 = -425, the offer
// spans -445 to -595 and the continue button starts at -630. A change of place or height here has
// to be checked against the neighbours.
constexpr float kOfferY = -520.0f;
constexpr engine::Vec2 kOfferSize{480.0f, 150.0f};
constexpr float kContinueY = -720.0f;
constexpr engine::Vec2 kContinueSize{620.0f, 180.0f};

// The three titles on the ribbon, one shown by each clip.
constexpr const char* kWonText = "Banner/TitleWon";
constexpr const char* kCompleteText = "Banner/TitleComplete";
constexpr const char* kLostText = "Banner/TitleLost";

// Creates the label empty and leaves its words to the LocalizedTextScript, which gets the key.
// Best fit lets a long translation shrink to half the style's font size, so a style of 60 may go
// down to 30 but no further.
engine::Text& LocalizedLabel(const engine::UIBuilder& at, std::string key, std::string_view style) {
    engine::Text& label = LayoutText::Label(at, "", style);
    label.SetBestFit(true, label.FontSize() * 0.5f, label.FontSize());
    label.gameObject().AddComponent<LocalizedTextScript>(std::move(key), FontType::Bold);
    return label;
}

engine::Image& Decoration(engine::Image& image) {
    image.SetRaycastTarget(false);
    return image;
}

void AddScale(engine::AnimationClip& clip, const char* path, const engine::AnimationCurve& curve) {
    clip.AddTrack(path, AnimatedProperty::ScaleX, curve);
    clip.AddTrack(path, AnimatedProperty::ScaleY, curve);
}

// The ribbon pops in with one of its titles; a won or complete attempt calls for the confetti
// as it lands, a lost one sags and shakes instead.
engine::AnimationClip TitleClip(const char* name, const char* text, bool confetti) {
    engine::AnimationClip clip(name);
    // Starts from nothing, overshoots to 1.12 at 0.3 s and settles at 1 by 0.45 s. The later keys
    // of the three title clips are timed against these moments.
    AddScale(clip, "Banner", {{0.0f, 0.0f}, {0.3f, 1.12f}, {0.45f, 1.0f}});
    // A single key switches the title on from the first frame. The clip does not switch the other
    // two off, so the reset clip has to have run since the last title.
    clip.AddTrack(text, AnimatedProperty::Active, {{0.0f, 1.0f}});
    if (confetti) {
        clip.AddEvent(0.3f, std::string(ChallengeEndscreenTitleUI::kPlayFXEvent));
    }
    return clip;
}

// "Reset" clears the ribbon: no title, the stars on, the trophy, glow and hourglass off.
void AddTitleClips(engine::Animator& animator) {
    engine::AnimationClip reset("TitleReset");
    AddScale(reset, "Banner", {{0.0f, 0.0f}});
    for (const char* text : {kWonText, kCompleteText, kLostText}) {
        reset.AddTrack(text, AnimatedProperty::Active, {{0.0f, 0.0f}});
    }
    for (const char* part : {"Glow", "Trophy", "Hourglass"}) {
        reset.AddTrack(part, AnimatedProperty::Active, {{0.0f, 0.0f}});
    }
    for (const char* star : {"StarLeft", "StarRight"}) {
        reset.AddTrack(star, AnimatedProperty::Active, {{0.0f, 1.0f}});
        reset.AddTrack(star, AnimatedProperty::Rotation, {{0.0f, 0.0f}});
    }
    // With each key at time zero the clip has no span of its own, so a short one is given; the
    // state is set in one step, not moved to.
    reset.SetLength(0.05f);

    engine::AnimationClip won = TitleClip("TitleWon", kWonText, true);
    // Held at zero until 0.35 s, so the trophy grows only after the ribbon has reached its peak.
    // These tracks scale the trophy and the glow but do not activate them, unlike the hourglass
    // track below; the two objects are handed to the title component as wonObjects.
    AddScale(won, "Trophy", {{0.0f, 0.0f}, {0.35f, 0.0f}, {0.6f, 1.2f}, {0.75f, 1.0f}});
    AddScale(won, "Glow", {{0.0f, 0.0f}, {0.5f, 1.0f}});
    for (const char* star : {"StarLeft", "StarRight"}) {
        won.AddTrack(star, AnimatedProperty::Rotation, {{0.3f, 0.0f}, {0.9f, 360.0f}});
    }

    engine::AnimationClip complete = TitleClip("TitleComplete", kCompleteText, true);
    complete.AddTrack("Hourglass", AnimatedProperty::Active, {{0.0f, 1.0f}});
    AddScale(complete, "Hourglass", {{0.0f, 0.0f}, {0.35f, 0.0f}, {0.6f, 1.15f}, {0.75f, 1.0f}});
    complete.AddTrack("Hourglass", AnimatedProperty::Rotation,
                      {{0.75f, 0.0f}, {0.9f, -15.0f}, {1.05f, 15.0f}, {1.2f, 0.0f}});

    engine::AnimationClip lost = TitleClip("TitleLost", kLostText, false);
    // Begins when the ribbon has settled at 0.45 s and dies out: 4 degrees to each side, then 2,
    // then level.
    lost.AddTrack("Banner", AnimatedProperty::Rotation,
                  {{0.45f, 0.0f}, {0.55f, -4.0f}, {0.65f, 4.0f}, {0.75f, -2.0f}, {0.85f, 0.0f}});

    animator.AddClip(std::move(reset));
    animator.AddClip(std::move(won));
    animator.AddClip(std::move(complete));
    animator.AddClip(std::move(lost));
    // The second argument repeats the name in the clip's constructor, so a clip renamed above has
    // to be renamed here too.
    animator.MapTrigger("Reset", "TitleReset");
    animator.MapTrigger("WON", "TitleWon");
    animator.MapTrigger("COMPLETE", "TitleComplete");
    animator.MapTrigger("LOST", "TitleLost");
}

// Sets up a single burst: with no rate and no loop the 90 particles come together, which fits
// under the limit of 110. Each lives 2.2 s at most. Only the direction differs between the two
// corners.
engine::ParticleSystem& ConfettiBurst(const engine::UIBuilder& at, float direction) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::ParticleSystem& confetti = at.Object().AddComponent<engine::ParticleSystem>();
    confetti.loop = false;
    confetti.duration = 0.2f;
    confetti.burstCount = 90;
    confetti.ratePerSecond = 0.0f;
    confetti.maxParticles = 110;
    confetti.direction = direction;
    confetti.spread = 50.0f;
    confetti.minSpeed = 700.0f;
    confetti.maxSpeed = 1500.0f;
    confetti.gravity = 1700.0f;
    confetti.minLifetime = 1.4f;
    confetti.maxLifetime = 2.2f;
    confetti.startSize = 16.0f;
    confetti.endSize = 10.0f;
    confetti.startColor = theme.Palette("accent");
    confetti.endColor = theme.Palette("coin");
    confetti.SetRaycastTarget(false);
    return confetti;
}

// The offer's own tap handler chooses it before the ad starts.
void TapGoesTo(const engine::UIBuilder& holder, engine::LifetimeToken owner, std::function<void()> handler) {
    // The holder needs its Button already, so the Build call for the offer has to come before this
    // one.
    engine::Button& tap = *holder.Object().GetComponent<engine::Button>();
    // Listeners set by the offer's own Build go first, or a tap would run them besides the
    // screen's handler, which itself asks the button to start the video.
    tap.onClick.RemoveAllListeners();
    tap.onClick.AddListener(std::move(owner), std::move(handler));
}

} // namespace

engine::Template ChallengeLevelCompleteLayout::Page() {
    return engine::Template(std::string(ScreenIDs::challengeCompleteScreenID), Build);
}

// The page sorts like the other pages, on the default layer at order 0.
void ChallengeLevelCompleteLayout::Build(engine::GameObject& root) {
    const engine::UIBuilder page(root);
    page.Stretch();
    page.AddCanvas("Default", 0, true);

    ChallengeLevelCompleteScreen& screen = root.AddComponent<ChallengeLevelCompleteScreen>();
    screen.id = std::string(ScreenIDs::challengeCompleteScreenID);
    screen.adjustForBannerAd = true;
    AddConfetti(page, screen);
    AddTitle(page, screen);
    AddPointsDial(page, screen);
    AddCoins(page, screen);
    AddButtons(page, screen);
}

// Over the page, bursting from the top corners towards the middle.
void ChallengeLevelCompleteLayout::AddConfetti(const engine::UIBuilder& page, ChallengeLevelCompleteScreen& screen) {
    const engine::UIBuilder confetti = page.Child("Confetti");
    confetti.Stretch();
    const engine::UIBuilder left = confetti.Child("Left");
    left.Anchor({0.0f, 1.0f}).At({60.0f, -260.0f}).Size({10.0f, 10.0f});
    const engine::UIBuilder right = confetti.Child("Right");
    right.Anchor({1.0f, 1.0f}).At({-60.0f, -260.0f}).Size({10.0f, 10.0f});
    ConfettiBurst(left, 60.0f);
    ConfettiBurst(right, 120.0f);
    // Hidden as a whole; the screen activates the parent only for an attempt that is not lost, and
    // hides it again when the page goes.
    confetti.Object().SetActive(false);
    screen.confettiParent = &confetti.Object();
}

void ChallengeLevelCompleteLayout::AddTitle(const engine::UIBuilder& page, ChallengeLevelCompleteScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder title = page.Child("Title");
    title.At({0.0f, kTitleY}).Size(kTitleSize);
    ChallengeEndscreenTitleUI& titleUI = title.Object().AddComponent<ChallengeEndscreenTitleUI>();

    // A soft light behind the trophy: white over the page's blue reads as a halo.
    const engine::UIBuilder glow = title.Child("Glow");
    glow.At({0.0f, 60.0f}).Size({480.0f, 480.0f});
    Decoration(glow.AddCircle(engine::Color{255, 255, 255, 40}));
    // The inner disc overlaps the outer one, which makes two steps of brightness: about 16% white
    // at the rim (40 of 255) and about 31% in the core, where both layers add up.
    Decoration(glow.Child("Core").Size({300.0f, 300.0f}).AddCircle(engine::Color{255, 255, 255, 45}));

    const engine::UIBuilder banner = title.Child("Banner");
    banner.Stretch();
    engine::Image& ribbon = Decoration(banner.Child("Ribbon").Stretch().AddPanel("primaryButton", "large"));
    ribbon.SetOutline(6.0f, theme.Palette("outline"));
    // Lays the three titles one over another in the same ribbon area, so at most one may be
    // active: the reset clip turns them all off and each title clip turns on its own.
    const auto titleText = [&](const char* name, const char* key) {
        engine::Text& text = LocalizedLabel(banner.Child(name).Stretch({70.0f, 70.0f, 10.0f, 10.0f}), key, "title");
        text.SetColor(theme.Palette("textDark"));
    };
    titleText("TitleWon", "txt_challenge_won_title");
    titleText("TitleComplete", "txt_challenge_complete_title");
    titleText("TitleLost", "txt_challenge_lost_title");

    const auto badgeIcon = [&](const char* name, const char* glyph, engine::Vec2 at, float size, engine::Color color) {
        const engine::UIBuilder icon = title.Child(name);
        icon.At(at).Size({size, size});
        LayoutText::Icon(icon, glyph, size, color);
        return &icon.Object();
    };
    // Gives 820 / 2 + 10 = 420. A star is 120 wide, so it covers 360 to 480 and straddles the
    // ribbon's edge at 410, still inside the half page width of 540.
    const float starX = kTitleSize.x * 0.5f + 10.0f;
    engine::GameObject* trophy = badgeIcon("Trophy", kTrophyIcon, {0.0f, kBadgeIconY}, 150.0f, theme.Palette("coin"));
    engine::GameObject* hourglass = badgeIcon("Hourglass", kHourglassIcon, {0.0f, kBadgeIconY}, 130.0f, theme.Palette("text"));
    engine::GameObject* starLeft = badgeIcon("StarLeft", kStarIcon, {-starX, 10.0f}, 120.0f, theme.Palette("coin"));
    engine::GameObject* starRight = badgeIcon("StarRight", kStarIcon, {starX, 10.0f}, 120.0f, theme.Palette("coin"));

    // Has to sit on the title object, since the clip paths start at its children, as in
    // "Banner/TitleWon" or "StarLeft"; renaming or moving a child above breaks the track that
    // points to it.
    engine::Animator& animator = title.Object().AddComponent<engine::Animator>();
    AddTitleClips(animator);
    titleUI.anim = &animator;
    titleUI.wonObjects = {&glow.Object(), trophy};
    titleUI.lostObjects = {starLeft, starRight};
    titleUI.completeObject = hourglass;
    for (engine::GameObject* burst : screen.confettiParent->Children()) {
        // Relies on each child of the confetti parent having a particle system, which AddConfetti
        // sees to.
        titleUI.confettiFX.push_back(burst->GetComponent<engine::ParticleSystem>());
    }
    screen.titleUI = &titleUI;
}

void ChallengeLevelCompleteLayout::AddPointsDial(const engine::UIBuilder& page, ChallengeLevelCompleteScreen& screen) {
    const LevelEndPointsDial::Parts dial = LevelEndPointsDial::Build(page, kDialY);
    screen.intelligenceAnim = &dial.panelAnimator;
    screen.intelligenceAnimCallback = &dial.relay;
    screen.needleAnim = &dial.needleAnimator;
    screen.txtExperience = &dial.points;
    screen.streakIconRect = &dial.star;
}

void ChallengeLevelCompleteLayout::AddCoins(const engine::UIBuilder& page, ChallengeLevelCompleteScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder coins = page.Child("Coins");
    coins.At({0.0f, kCoinsY}).Size(kCoinsSize);
    screen.coinsCG = &coins.AddGroup();
    // Transparent rather than inactive: FadeCoinsIn raises the alpha, and the panel inside is
    // chosen apart from that by ShowCoinsPanel.
    screen.coinsCG->SetAlpha(0.0f);

    const engine::UIBuilder panel = coins.Child("CoinsPanel");
    panel.Stretch();
    engine::Text& caption =
        LayoutText::Label(panel.Child("Caption").Anchor({0.5f, 1.0f}).At({0.0f, -30.0f}).Size({kCoinsSize.x, 60.0f}), "",
                          "body");
    screen.txtCoinsLabel = &caption;
    const engine::UIBuilder box = panel.Child("Counter");
    box.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).Size({360.0f, 140.0f});
    Decoration(box.AddPanel("panel", "pill"));
    const engine::UIBuilder coin = box.Child("Coin");
    coin.Anchor({0.0f, 0.5f}).At({70.0f, 0.0f}).Size({100.0f, 100.0f});
    LayoutText::Icon(coin, kCoinIcon, 92.0f, theme.Palette("coin"));
    // The coin is centred at 70 and 100 wide, so it ends at 120; the left inset of 130 keeps the
    // number clear of it.
    engine::Text& count = LayoutText::Label(box.Child("Count").Stretch({130.0f, 24.0f, 0.0f, 0.0f}), "0", "subtitle");
    count.SetBestFit(true, 32.0f, count.FontSize());
    screen.txtCoins = &count;
    // Used for both flights: the one coin coming from the game page's panel, and then the coins
    // counted into the balance.
    screen.coinRect = &coin.Object().transform();
    screen.coinsPanel = &panel.Object();

    const engine::UIBuilder none = coins.Child("NoWordsFormedPanel");
    none.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).Size({kCoinsSize.x, 170.0f});
    Decoration(none.AddPanel("panel", "pill"));
    const engine::UIBuilder face = none.Child("Icon");
    face.Anchor({0.0f, 0.5f}).At({90.0f, 0.0f}).Size({110.0f, 110.0f});
    LayoutText::Icon(face, kNoCoinsIcon, 100.0f, theme.Palette("textMuted"));
    LocalizedLabel(none.Child("Message").Stretch({170.0f, 40.0f, 20.0f, 20.0f}), "txt_challenge_no_words_formed", "body");
    none.Object().SetActive(false);
    screen.noWordsFormedPanel = &none.Object();
}

// The multiplier and the retry share a place: a lost attempt offers only the retry.
void ChallengeLevelCompleteLayout::AddButtons(const engine::UIBuilder& page, ChallengeLevelCompleteScreen& screen) {
    const engine::UIBuilder multiplier = page.Child("btn_multiplier");
    multiplier.At({0.0f, kOfferY}).Size(kOfferSize);
    screen.btnDoubleReward = &ChallengeEndscreenRewardButton::Build(multiplier);
    TapGoesTo(multiplier, screen.Token(), [&screen] { screen.OnDoubleRewardClicked(); });

    const engine::UIBuilder retry = page.Child("btn_retry");
    retry.At({0.0f, kOfferY}).Size(kOfferSize);
    screen.btnRetry = &ChallengeRetryRewardButton::Build(retry);
    TapGoesTo(retry, screen.Token(), [&screen] { screen.OnRetryClicked(); });

    const engine::UIBuilder next = page.Child("btn_continue");
    next.At({0.0f, kContinueY}).Size(kContinueSize);
    const ButtonWithTagLayout::Parts continueButton = ButtonWithTagLayout::BuildEndPageButton(next, "btn_continue");
    continueButton.button.onClick.AddListener(screen.Token(), [&screen] { screen.OnContinueClicked(); });
    screen.btnContinue = &continueButton.withTag;

    // The same state as SetScaleZero gives in the screen: AnimateButtonIn activates a button and
    // grows it from its current scale, so it has to start at zero.
    for (engine::GameObject* button : {&multiplier.Object(), &retry.Object(), &next.Object()}) {
        button->transform().SetLocalScale({0.0f, 0.0f});
        button->SetActive(false);
    }
}

} // namespace PTQ
