/*
 * Runs a points panel that works in two directions: scoring steps send star icons from the board
 * into its counter, and MovePoints sends points back out to another target. A scoring event
 * reaches OnStreakChanged, which slides the panel in, shows a "+n" label, spawns one icon and
 * restarts AddStreakAnim; that routine later collects the waiting icons, starts the count and
 * slides the panel out. Both directions take icons from streakIconPool and follow them through a
 * shared Landings record. The counter's text is itself the stored value, read back through
 * CounterValue. Awake builds the pools before it subscribes to the events.
 */
#include "game/rewards/UIStreak.h"
#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <string>
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/ObjectPool.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/ui/LayoutText.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[StreakUI]";
// Material Icons glyph.
constexpr const char* kStarIcon = "\uE838";

// Design units. The panel comes down from above the top edge into the HUD bar's title slot: it
// covers the page title while it is out, never the board.
constexpr engine::Vec2 kPanelSize{340.0f, 110.0f};
// Offsets from the panel's top-centre anchor, where positive y lies above the edge. MakeTemplate
// copies the pair into startPos and endPos, so a slide in covers 205 units, from 120 down to -85.
constexpr engine::Vec2 kHiddenPos{0.0f, 120.0f};
constexpr engine::Vec2 kShownPos{0.0f, -85.0f};
constexpr float kIconSize = 84.0f;
// Where a point icon starts when the scoring names no cell: over the middle of the board.
constexpr engine::Vec2 kDefaultFrom{0.0f, -560.0f};

// An award label lives for 0.2 + 0.5 + 0.2 = 0.9 seconds: it grows, stays and shrinks.
constexpr float kAwardGrowSeconds = 0.2f;
constexpr float kAwardStaySeconds = 0.5f;
constexpr float kSpawnScale = 2.2f;
constexpr float kSpawnSeconds = 0.5f;
constexpr float kCollectDelaySeconds = 1.0f;
constexpr float kCollectSpacingSeconds = 0.2f;
constexpr float kCollectFlightSeconds = 1.0f;
constexpr float kCountStepSeconds = 0.02f;
constexpr float kPanelStaySeconds = 1.0f;
// In MovePoints an icon takes 0.2 + 0.4 = 0.6 seconds while the next one starts after 0.04, so
// several are in the air together. Three points finish in about 2 * 0.04 + 0.6 = 0.68 seconds.
constexpr float kPointSpacingSeconds = 0.04f;
constexpr float kPointGrowSeconds = 0.2f;
constexpr float kPointFlightSeconds = 0.4f;
#ifdef GLYPHSTEAD_DEVTOOLS
constexpr int kDevStreakStep = 5;
#endif

// The "+1" is a placeholder; ShowAward writes the step's own points into the label before it
// appears.
engine::Template AwardText() {
    return engine::Template("AwardedStreak", [](engine::GameObject& root) {
        const engine::UIBuilder award(root);
        award.Size({200.0f, 80.0f});
        engine::Text& text = LayoutText::Label(award, "+1", "subtitle");
        text.SetColor(engine::Theme::Active().Palette("coin"));
        const engine::Theme::Shadow shadow = engine::Theme::Active().ShadowOf("text");
        text.SetShadow(true, shadow.offset, shadow.color);
    });
}

engine::Template PointIcon() {
    return engine::Template("StreakIcon", [](engine::GameObject& root) {
        const engine::UIBuilder icon(root);
        icon.Size({kIconSize * 0.6f, kIconSize * 0.6f});
        engine::Text& star = LayoutText::Label(icon, kStarIcon, "icon");
        star.SetFontSize(kIconSize * 0.55f);
        star.SetColor(engine::Theme::Active().Palette("coin"));
    });
}

// A steady stream without a burst: 18 particles a second, each living 0.4 to 0.8 seconds, keep
// about eleven alive at once. They shrink to size 0 and fade to transparent, so they don't vanish
// abruptly.
engine::ParticleSystem& AddGlow(const engine::UIBuilder& at) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::ParticleSystem& glow = at.Object().AddComponent<engine::ParticleSystem>();
    glow.loop = true;
    glow.playOnEnable = true;
    glow.duration = 1.0f;
    glow.burstCount = 0;
    glow.ratePerSecond = 18.0f;
    glow.minSpeed = 40.0f;
    glow.maxSpeed = 110.0f;
    glow.minLifetime = 0.4f;
    glow.maxLifetime = 0.8f;
    glow.startSize = 14.0f;
    glow.endSize = 0.0f;
    glow.startColor = theme.Palette("coin");
    glow.endColor = {255, 255, 255, 0};
    glow.SetRaycastTarget(false);
    return glow;
}

// The icons of one flight: the tweens' callbacks share it, as they may outlive the routine that
// launched them (a later scoring step cuts a gathering short).
struct Landings {
    // launched and landed run in parallel and only grow, so the index returned by Launch stays
    // valid for a callback that fires much later.
    std::vector<engine::LifetimeToken> launched;
    std::vector<bool> landed;
    // Used with perPoint by MovePoints; a gathering leaves both untouched.
    int arrived = 0;
    std::function<void(int)> perPoint;

    std::size_t Launch(engine::LifetimeToken life) {
        launched.push_back(std::move(life));
        landed.push_back(false);
        return launched.size() - 1;
    }
    // Every launched icon has landed, or has gone with its object.
    bool AllLanded() const {
        // With nothing launched the loop is skipped and the answer is true, so a wait on an empty
        // flight ends at once.
        for (std::size_t i = 0; i < launched.size(); ++i) {
            // A dead token counts as landed. Without that, an icon destroyed in flight, whose
            // completion may not come, could hold the waiting routine for good.
            if (!landed[i] && launched[i].Alive()) {
                return false;
            }
        }
        return true;
    }
};

} // namespace

// Builds the hierarchy and fills the pointers that the other methods work through. The order of
// siblings matters because later ones are drawn over earlier ones: the glow comes before the star
// it surrounds, and the panel before the flying icons.
engine::Template UIStreak::MakeTemplate() {
    return engine::Template("StreakUI", [](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder layer(root);
        layer.Stretch();
        layer.AddCanvas("Hud", kSortingOrder, true);
        UIStreak& streak = root.AddComponent<UIStreak>();
        streak.startPos = kHiddenPos;
        streak.endPos = kShownPos;

        const engine::UIBuilder panel = layer.Child("StreakPanel");
        panel.Anchor({0.5f, 1.0f}).Size(kPanelSize).At(kHiddenPos);
        engine::Image& face = panel.AddPanel("panel", "pill");
        face.SetOutline(4.0f, theme.Palette("outline"));
        face.SetRaycastTarget(false);
        streak.streakRect = &panel.Object().transform();

        const engine::UIBuilder particles = panel.Child("StreakParticles");
        particles.Anchor({0.0f, 0.5f}).At({62.0f, 0.0f}).Size({10.0f, 10.0f});
        AddGlow(particles);
        // Stays off until SetParticles(true) activates the holder; playOnEnable then lets the glow
        // start with it.
        particles.Object().SetActive(false);
        streak.streakParticleParent = &particles.Object();

        const engine::UIBuilder icon = panel.Child("StreakIcon");
        icon.Anchor({0.0f, 0.5f}).At({62.0f, 0.0f}).Size({kIconSize, kIconSize});
        engine::Text& star = LayoutText::Label(icon, kStarIcon, "icon");
        star.SetFontSize(kIconSize * 0.9f);
        star.SetColor(theme.Palette("coin"));
        streak.streakIconRect = &icon.Object().transform();

        const engine::UIBuilder count = panel.Child("StreakCount");
        count.Stretch({110.0f, 24.0f, 10.0f, 10.0f});
        engine::Text& counter = LayoutText::Label(count, "0", "subtitle");
        // Large totals shrink to fit the room beside the star, down to size 30.
        counter.SetBestFit(true, 30.0f, counter.FontSize());
        streak.txtStreak = &counter;

        const engine::UIBuilder badge = panel.Child("Powerplay");
        badge.Anchor({1.0f, 1.0f}).At({-10.0f, -6.0f}).Size({76.0f, 76.0f});
        badge.AddCircle(theme.Palette("accent")).SetRaycastTarget(false);
        LayoutText::Label(badge.Child("Text").Stretch(), "XP", "caption").SetColor(theme.Palette("text"));
        // Hidden until a scoring step finds a power play that the badge stands for.
        badge.Object().SetActive(false);
        streak.powerplayPanel = &badge.Object();

        const engine::UIBuilder awards = panel.Child("Awards");
        awards.Anchor({0.5f, 0.0f}).At({60.0f, -40.0f}).Size({200.0f, 80.0f});
        streak.txtAwardParent = &awards.Object();
        streak.txtAwardedStreakPrefab = AwardText();

        const engine::UIBuilder from = layer.Child("StreakFrom");
        from.Anchor({0.5f, 1.0f}).At(kDefaultFrom).Size({10.0f, 10.0f});
        streak.streakAwardFromRect = &from.Object().transform();

        const engine::UIBuilder pool = layer.Child("StreakPool");
        pool.Stretch();
        streak.poolParent = &pool.Object();
        streak.streakIcon = PointIcon();
        // Over the panel, so the icons land on top of its counter.
        const engine::UIBuilder flying = layer.Child("ActiveStreaks");
        flying.Stretch();
        streak.activePool = &flying.Object();
    });
}

// Defined here rather than in the header because the unique_ptr members need the complete
// ObjectPool type to destroy it, and the header only forward-declares that class.
UIStreak::~UIStreak() = default;

// The pools must exist before the subscriptions, since the scoring handler draws from them
// straight away.
void UIStreak::Awake() {
    SingletonComponent::Awake();
    activeStreaks.clear();
    streakTextPool = std::make_unique<ObjectPool>(txtAwardedStreakPrefab, kPoolSize, txtAwardParent);
    streakIconPool = std::make_unique<ObjectPool>(streakIcon, kPoolSize, poolParent);
    streakTextPool->ReturnAllObjectsToPool();
    streakIconPool->ReturnAllObjectsToPool();

    GameEvents::OnStreakChanged.Add(this, &UIStreak::OnStreakChanged);
    GameEvents::OnShowingStreakEffect.Add(this, &UIStreak::IncreaseParticleSpeed);
    GameEvents::OnStreakBroken.Add(this, &UIStreak::OnStreakBroken);
    GameEvents::OnStreakValueUpdated.Add(this, &UIStreak::OnStreakValueUpdated);

    if (streakParticleParent != nullptr) {
        streakParticles = streakParticleParent->GetComponentsInChildren<engine::ParticleSystem>(true);
    }
    if (poolParent != nullptr) {
        // Pooled icons hang under this inactive object and so stay unseen. That is why the
        // spawning code moves an icon under activePool before animating it.
        poolParent->SetActive(false);
    }
    if (streakIcon.IsEmpty()) {
        return;
    }
    // Borrows one icon to read its authored scale, before a spawn has set any scale to 0. With a
    // scale of 1.0, icons land at 1.2.
    engine::GameObject& probe = streakIconPool->GetObject();
    startScale = probe.transform().LocalScale();
    endScale = startScale * 1.2f;
    streakIconPool->ReturnObjectToPool(probe);
}

// Its routines end with it; a panel left "out" would hold the level end for good.
void UIStreak::OnDisable() {
    isStreakPanelActive = false;
}

// Mirrors the subscriptions made in Awake, so that an event raised later does not call into a
// destroyed widget.
void UIStreak::OnDestroy() {
    GameEvents::OnStreakChanged.Remove(this, &UIStreak::OnStreakChanged);
    GameEvents::OnShowingStreakEffect.Remove(this, &UIStreak::IncreaseParticleSpeed);
    GameEvents::OnStreakBroken.Remove(this, &UIStreak::OnStreakBroken);
    GameEvents::OnStreakValueUpdated.Remove(this, &UIStreak::OnStreakValueUpdated);
}

#ifdef GLYPHSTEAD_DEVTOOLS
// A developer key: five more points, as if a word had scored them.
void UIStreak::Update() {
    if (engine::Input::KeyDown(engine::Key::S)) {
        GameEvents::DoChangeStreak(streakScore, streakScore + kDevStreakStep, nullptr, nullptr);
        streakScore += kDevStreakStep;
    }
}
#endif

int UIStreak::CounterValue() const {
    if (txtStreak == nullptr) {
        return 0;
    }
    const std::string& text = txtStreak->GetText();
    int value = 0;
    // from_chars leaves value at 0 when the text does not start with a number or the number
    // overflows. "12" gives 12, while an empty text or "+5" gives 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void UIStreak::UpdateStreakText(int value) {
    Debugger::Log(fmt::format("{}:UpdatingValueTo:{}", kTag, value));
    if (txtStreak != nullptr) {
        txtStreak->SetText(std::to_string(value));
    }
}

void UIStreak::OnStreakValueUpdated(int value) {
    UpdateStreakText(value);
}

// Switches the glow on and changes no speed. While the tutorial is unfinished the event has no
// effect.
void UIStreak::IncreaseParticleSpeed() {
    if (Preferences::IsTutorialCompleted()) {
        SetParticles(true);
    }
}

void UIStreak::OnStreakBroken() {
    SetParticles(false);
}

void UIStreak::SetParticles(bool on) {
    // Events may repeat, so a request for the state already in force returns before touching the
    // particles.
    if (streakParticleParent == nullptr || streakParticleParent->ActiveSelf() == on) {
        return;
    }
    streakParticleParent->SetActive(on);
    for (engine::ParticleSystem* particles : streakParticles) {
        // Activating the holder may already have started a system through playOnEnable; only those
        // still idle are played.
        if (on && !particles->IsPlaying()) {
            particles->Play();
        }
    }
}

// --- The panel ---

void UIStreak::ShowStreakPanel() {
    SlidePanel(startPos, endPos);
}

void UIStreak::HideStreakPanel() {
    SlidePanel(endPos, startPos);
}

void UIStreak::SlidePanel(engine::Vec2 from, engine::Vec2 to) {
    // Stops the slide in progress first, or two routines would write the panel's position in the
    // same frames. The new slide starts at its own `from`, wherever the old one had got to.
    StopRoutine(animateStreakPanelMovement);
    animateStreakPanelMovement = StartRoutine(AnimateStreakPanelMovement(from, to));
}

engine::Routine UIStreak::AnimateStreakPanelMovement(engine::Vec2 from, engine::Vec2 to) {
    if (streakRect == nullptr) {
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed <= kSlideSeconds) {
        // Linear: halfway through a slide in, at 0.15 of 0.3 seconds, y is 120 - 205 * 0.5 = 17.5.
        streakRect->SetAnchoredPosition(from + (to - from) * std::clamp(elapsed / kSlideSeconds, 0.0f, 1.0f));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime;
    }
    // The loop ends once elapsed has passed kSlideSeconds, so its last write usually falls short
    // of the target; this line puts the panel exactly there.
    streakRect->SetAnchoredPosition(to);
}

// --- Scoring during play ---

void UIStreak::OnStreakChanged(int start, int end, engine::RectTransform* from,
                               const std::function<void(int, bool)>&) {
    // Routines end when the widget is disabled, so a flag raised now would have no gathering to
    // clear it.
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Only the first step of a run slides the panel in; later steps find it out and just add to
    // it.
    if (!isStreakPanelActive) {
        isStreakPanelActive = true;
        SlidePanel(startPos, endPos);
    }
    if (powerplayPanel != nullptr) {
        // Every power play but the coins kind doubles the points; the coin panel badges that one.
        const GameController* controller = GameController::Instance();
        powerplayPanel->SetActive(GameConstants::isChallengeModeActive && controller != nullptr &&
                                  controller->IsPowerplayModeSelected() && !controller->IsCoinsPowerplaySelected());
    }
    // A step from 10 to 15 shows "+5" and spawns a single icon, not five; the counter later climbs
    // to 15.
    ShowAward(end - start);
    SpawnIcon(from);
    // Restarting moves the collection back by the full delay. Icons not yet launched remain in
    // activeStreaks for the new routine, and those already flying finish on their own, as their
    // tweens belong to the widget and not to the routine.
    StopRoutine(addStreakAnim);
    addStreakAnim = StartRoutine(AddStreakAnim(streakIconRect, end));
}

void UIStreak::ShowAward(int points) {
    if (txtAwardedStreakPrefab.IsEmpty()) {
        return;
    }
    engine::GameObject& award = streakTextPool->GetObject();
    if (engine::Text* text = award.GetComponentInChildren<engine::Text>()) {
        text->SetText(fmt::format("+{0}", points));
    }
    // A pooled label keeps the scale of its last use, so it is set to 0 before the sequence grows
    // it.
    award.transform().SetLocalScale({0.0f, 0.0f});
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(award, 1.0f, kAwardGrowSeconds).SetEase(engine::Ease::OutBack))
        .AppendInterval(kAwardStaySeconds)
        .Append(engine::Tween::Scale(award, 0.0f, kAwardGrowSeconds).SetEase(engine::Ease::InBack))
        .SetLink(Token())
        .OnComplete([this, &award, life = award.Token()] {
            // The label can be destroyed while the sequence runs, so its token is checked before
            // it goes back to the pool. The captured reference names the pooled object itself and
            // outlives this call.
            if (life.Alive()) {
                streakTextPool->ReturnObjectToPool(award);
            }
        });
}

void UIStreak::SpawnIcon(engine::RectTransform* from) {
    // Scoring that names no cell starts its icon from the authored point over the board.
    engine::RectTransform* start = from != nullptr ? from : streakAwardFromRect;
    if (streakIcon.IsEmpty() || start == nullptr) {
        return;
    }
    engine::GameObject& icon = streakIconPool->GetObject();
    icon.transform().SetLocalScale({0.0f, 0.0f});
    if (activePool != nullptr) {
        icon.SetParent(activePool, false);
    }
    // Written after the change of parent, so that the move to activePool cannot shift the icon
    // away from its cell.
    icon.transform().SetWorldPosition(start->WorldPosition());
    engine::Tween::Scale(icon, kSpawnScale, kSpawnSeconds).SetEase(engine::Ease::OutBack);
    // The token travels with the pointer so that AddStreakAnim can tell whether the icon still
    // exists before using it.
    activeStreaks.push_back({&icon, icon.Token()});
}

// Gathers every icon spawned so far, including those of steps whose gathering a later step cut
// short, so the counter ends on the last step's value.
engine::Routine UIStreak::AddStreakAnim(engine::RectTransform* target, int end) {
    // The delay gives the icons time to grow over the board, which takes 0.5 seconds, and lets a
    // quick next step join this gathering.
    co_await engine::WaitForSeconds(kCollectDelaySeconds);
    if (target == nullptr) {
        co_return;
    }
    // Works on a copy because the loop removes entries from activeStreaks as it goes.
    const std::vector<Flying> collected = activeStreaks;
    const engine::Vec2 landing = target->WorldPosition();
    const auto landings = std::make_shared<Landings>();
    for (std::size_t index = 0; index < collected.size(); ++index) {
        if (index > 0) {
            co_await engine::WaitForSeconds(kCollectSpacingSeconds);
        }
        const Flying flying = collected[index];
        // Removed at launch, not on landing: from here the icon belongs to its flight, and a later
        // gathering must not launch it a second time.
        std::erase_if(activeStreaks, [&flying](const Flying& active) { return active.icon == flying.icon; });
        // Recorded before the check for life. A destroyed icon takes a slot too, and AllLanded
        // passes over it by its dead token.
        const std::size_t launch = landings->Launch(flying.life);
        if (!flying.life.Alive()) {
            continue;
        }
        engine::GameObject& icon = *flying.icon;
        // Ends any growth still running, so that two tweens do not compete for the icon's scale.
        engine::Tween::Kill(icon);
        engine::Tween::Scale(icon, endScale, kCollectFlightSeconds).SetEase(engine::Ease::InBack);
        const bool last = index + 1 == collected.size();
        // The landing callback holds landings by shared_ptr and so still works after a later step
        // has stopped this routine.
        engine::Tween::Position(icon, landing, kCollectFlightSeconds)
            .SetEase(engine::Ease::InBack)
            .SetLink(Token())
            .OnComplete([this, &icon, landings, launch, last, end] {
                landings->landed[launch] = true;
                if (landings->launched[launch].Alive()) {
                    streakIconPool->ReturnObjectToPool(icon);
                }
                if (last) {
                    // Counting waits for the last icon and runs as a routine of its own, so
                    // stopping addStreakAnim does not stop it.
                    StartRoutine(CountUp(end));
                }
            });
    }
    // By reference: the wait is over before the routine's locals go.
    co_await engine::WaitUntil([&landings] { return landings->AllLanded(); });
    co_await engine::WaitForSeconds(kPanelStaySeconds);
    // Cleared before the slide out. A step that scores while the panel is leaving then counts as a
    // new run, and its slide in replaces this one.
    isStreakPanelActive = false;
    SlidePanel(endPos, startPos);
}

// Counts up to the step's end value rather than by a fixed rise, so a counter set meanwhile (a
// broken run shows the score) is never counted past the score.
engine::Routine UIStreak::CountUp(int end) {
    // The label is read again on each pass. From 10 to an end of 13 it writes 11, 12 and 13, with
    // a wait before each; a counter already at or above the end is left alone.
    while (CounterValue() < end) {
        co_await engine::WaitForSeconds(kCountStepSeconds);
        UpdateStreakText(CounterValue() + 1);
    }
}

// --- Points sent on at the level end ---

engine::RoutineHandle UIStreak::RemoveStreakAnimation(engine::RectTransform& target, int from, int to,
                                                      std::function<void(int)> perPoint) {
    return StartRoutine(MovePoints(&target, from, to, std::move(perPoint)));
}

engine::Routine UIStreak::MovePoints(engine::RectTransform* target, int from, int to,
                                     std::function<void(int)> perPoint) {
    // Moving from 100 to 103 gives n = 3: the panel shows 3, then 2, 1, 0, while perPoint hears
    // 101, 102, 103. A `to` below `from` counts as no points.
    const int n = std::max(0, to - from);
    UpdateStreakText(n);
    // Ends at once without calling perPoint, so the caller's wait is over immediately.
    if (n == 0 || streakIcon.IsEmpty() || streakIconRect == nullptr) {
        co_return;
    }
    // Read once, before the first wait; target is not used again, and icons fly to this spot even
    // if it moves.
    const engine::Vec2 landing = target->WorldPosition();
    const auto landings = std::make_shared<Landings>();
    // Kept in the shared record so that the callback lives as long as the last tween that may call
    // it.
    landings->perPoint = std::move(perPoint);
    for (int k = 1; k <= n; ++k) {
        if (k > 1) {
            co_await engine::WaitForSeconds(kPointSpacingSeconds);
        }
        engine::GameObject& icon = streakIconPool->GetObject();
        icon.transform().SetLocalScale({0.0f, 0.0f});
        if (activePool != nullptr) {
            icon.SetParent(activePool, false);
        }
        icon.transform().SetWorldPosition(streakIconRect->WorldPosition());
        const std::size_t launch = landings->Launch(icon.Token());
        // Each landing reports the next value in turn, so the values come in order even when two
        // icons land in the same frame.
        engine::Sequence::Create()
            .Append(engine::Tween::Scale(icon, endScale, kPointGrowSeconds).SetEase(engine::Ease::OutBack))
            .Append(engine::Tween::Position(icon, landing, kPointFlightSeconds))
            .SetLink(Token())
            .OnComplete([this, &icon, landings, launch, n, from] {
                landings->landed[launch] = true;
                // Counts arrivals instead of using the launch index, which keeps the panel's value
                // and the reported one in step: together they add up to `to`.
                const int arrived = ++landings->arrived;
                UpdateStreakText(n - arrived);
                if (landings->launched[launch].Alive()) {
                    streakIconPool->ReturnObjectToPool(icon);
                }
                if (landings->perPoint) {
                    landings->perPoint(from + arrived);
                }
            });
    }
    // The handle from RemoveStreakAnimation finishes here, once every launched icon has landed or
    // gone.
    co_await engine::WaitUntil([&landings] { return landings->AllLanded(); });
}

} // namespace PTQ
