/*
 * Shows a short word of praise with a burst of sparks when a streak or a tutorial word is
 * reported. An event handler picks a praise id, ShowPraise looks up its lettering for the current
 * language, and SpawnEffect takes a text and a burst from their pools and animates them under
 * activePoolParent. Being a child of that parent is what counts as being on screen, so whatever is
 * shown has to be returned to its pool, either when its animation ends or when the handler is
 * disabled.
 */
#include "game/gameplay/CongratulatoryTextHandler.h"
#include <algorithm>
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/localization/LocalizationHandler.h"

namespace PTQ {

namespace {

constexpr int poolSize = 5;
// As long as the lettering's own sequence: 1 s of rising, a 0.3 s pause and 1 s of fading. The
// sparks are gone sooner, after at most 0.2 + 1.4 = 1.6 s.
constexpr float fxSeconds = 2.3f;
// Narrow enough that the longest word, shrunk to fit and popped to 1.2, stays on screen.
constexpr engine::Vec2 textSize{800.0f, 220.0f};

} // namespace

CongratulatoryTextHandler& CongratulatoryTextHandler::Create(engine::GameObject& parent, PraiseTable table) {
    // Built inside a template so that Awake already sees its parents and templates.
    const engine::Template handler("CongratulatoryTexts", [table = std::move(table)](engine::GameObject& root) {
        const engine::UIBuilder builder(root);
        builder.Stretch();
        CongratulatoryTextHandler& praise = root.AddComponent<CongratulatoryTextHandler>(table);
        praise.fxPrefab = MakeFxTemplate();
        // All three fill the handler, so a place in one is the same place in the others.
        praise.fxParent = &builder.Child("FxPool").Stretch().Object();
        praise.textPrefab = MakeTextTemplate();
        praise.textParent = &builder.Child("TextPool").Stretch().Object();
        praise.activePoolParent = &builder.Child("Shown").Stretch().Object();
    });
    return *handler.Instantiate(&parent).GetComponent<CongratulatoryTextHandler>();
}

CongratulatoryTextHandler& CongratulatoryTextHandler::Create(engine::GameObject& parent,
                                                             const std::filesystem::path& praiseFile) {
    // A file that cannot be loaded gives an empty table. The handler still works, but logs a
    // warning for each request instead of showing praise.
    return Create(parent, PraiseTable::Load(praiseFile).value_or(PraiseTable{}));
}

CongratulatoryTextHandler::CongratulatoryTextHandler(PraiseTable table)
    : congratulatoryTexts(std::move(table.congratulatoryTexts)),
      tutorialTexts(std::move(table.tutorialTexts)),
      localizedTexts(std::move(table.localizedTexts)) {}

// The praise is drawn lettering in the theme's display face, outlined so it reads over any cell.
engine::Template CongratulatoryTextHandler::MakeTextTemplate() {
    return engine::Template("PraiseText", [](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder builder(root);
        builder.Size(textSize);
        // The lettering lies over the board, so it must let touches through.
        builder.AddGroup().SetBlocksRaycasts(false);
        engine::Text& lettering = builder.AddLabel("", "display");
        lettering.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        lettering.SetWrap(false);
        // A long word may shrink to 40% of the style's font size. With wrapping off it would
        // otherwise run past its box.
        lettering.SetBestFit(true, lettering.FontSize() * 0.4f, lettering.FontSize());
        lettering.SetColor(theme.Palette("primary"));
        lettering.SetOutline(8.0f, theme.Palette("outline"));
    });
}

engine::Template CongratulatoryTextHandler::MakeFxTemplate() {
    return engine::Template("PraiseBurst", [](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        engine::ParticleSystem& sparks = root.AddComponent<engine::ParticleSystem>();
        sparks.SetRaycastTarget(false);
        sparks.duration = 0.2f;
        sparks.burstCount = 40;
        sparks.minLifetime = 0.6f;
        sparks.maxLifetime = 1.4f;
        sparks.minSpeed = 250.0f;
        sparks.maxSpeed = 800.0f;
        sparks.gravity = 900.0f;
        sparks.startSize = 30.0f;
        sparks.startColor = theme.Palette("coin");
        engine::Color fade = theme.Palette("primary");
        // The end colour is transparent, so sparks fade out instead of vanishing.
        fade.a = 0;
        sparks.endColor = fade;
    });
}

void CongratulatoryTextHandler::Awake() {
    finalTexts.clear();
    // The event reports later changes only, so the table for the current language is filled here,
    // before the first praise can be asked for.
    OnLanguageChanged(Tormelin::Localization::LocalizationHandler::GetLanguageType());
    GameEvents::OnShowCongratulatoryText.Add(this, &CongratulatoryTextHandler::OnShowCongratulatoryText);
    GameEvents::OnShowTutorialCongratulatoryText.Add(this, &CongratulatoryTextHandler::OnShowTutorialCongratulatoryText);
    GameEvents::OnLanguageChanged.Add(this, &CongratulatoryTextHandler::OnLanguageChanged);
    // The pools need the templates and parents that Create assigns, so they cannot be built in the
    // constructor.
    fxPool.emplace(fxPrefab, poolSize, fxParent);
    txtPool.emplace(textPrefab, poolSize, textParent);
    fxPool->ReturnAllObjectsToPool();
    txtPool->ReturnAllObjectsToPool();
}

// The burst's return is a routine, which ends with the handler; without this a praise caught by
// a hidden board would stay "on screen" and hold the level end for good.
void CongratulatoryTextHandler::OnDisable() {
    // Skipped when the handler itself is being destroyed, as the pooled objects live below it and
    // go with it.
    if (!gameObject().IsDestroyed()) {
        ReturnEverythingShown();
    }
}

// Undoes the three subscriptions made in Awake, so that no event calls a handler that is gone.
void CongratulatoryTextHandler::OnDestroy() {
    GameEvents::OnShowCongratulatoryText.Remove(this, &CongratulatoryTextHandler::OnShowCongratulatoryText);
    GameEvents::OnShowTutorialCongratulatoryText.Remove(this, &CongratulatoryTextHandler::OnShowTutorialCongratulatoryText);
    GameEvents::OnLanguageChanged.Remove(this, &CongratulatoryTextHandler::OnLanguageChanged);
}

// Lettering and burst both count, so this stays true until the later of the two has gone back to
// its pool.
bool CongratulatoryTextHandler::isAnimationActive() const {
    return activePoolParent != nullptr && activePoolParent->ChildCount() > 0;
}

void CongratulatoryTextHandler::OnLanguageChanged(LanguageType language) {
    // Rebuilt from nothing, so no lettering of the previous language is left. An id without an
    // entry for the new language stays out of the map, and ShowPraise then warns and shows
    // nothing.
    finalTexts.clear();
    for (const CongratulatorySpriteData& entry : localizedTexts) {
        const auto sprite = std::find_if(entry.sprites.begin(), entry.sprites.end(),
                                         [&](const LocalizedSprite& candidate) { return candidate.language == language; });
        if (sprite != entry.sprites.end()) {
            finalTexts[entry.id] = sprite->sprite;
        }
    }
}

void CongratulatoryTextHandler::OnShowCongratulatoryText(int streak) {
    if (congratulatoryTexts.empty()) {
        engine::Log::Warning("[CongratulatoryText] no praise for a streak of " + std::to_string(streak));
        return;
    }
    const int last = static_cast<int>(congratulatoryTexts.size()) - 1;
    // The first entry belongs to a streak of 1. With 4 entries a streak of 3 uses index 2, a
    // streak of 6 stays on the last one, index 3, and a streak of 0 uses the first.
    const int index = std::clamp(streak - 1, 0, last);
    ShowPraise(congratulatoryTexts[static_cast<std::size_t>(index)].GetRandomText());
}

void CongratulatoryTextHandler::OnShowTutorialCongratulatoryText() {
    if (tutorialTexts.empty() || tutorialTexts.front().ids.empty()) {
        engine::Log::Warning("[CongratulatoryText] no tutorial praise");
        return;
    }
    // The tutorial uses just the first entry's ids, in order, where a streak picks a random text
    // from its entry.
    const std::vector<std::string>& ids = tutorialTexts.front().ids;
    const int word = GameConstants::tutorialWordFoundCounter;
    // A tutorial longer than its praise list keeps praising with the last word.
    if (word >= static_cast<int>(ids.size())) {
        engine::Log::Warning("[CongratulatoryText] no tutorial praise for word " + std::to_string(word) +
                             ", the last one is shown");
    }
    // With 3 ids, a counter of 1 picks the second and a counter of 5 the third. The emptiness
    // check above keeps the upper bound from falling below 0.
    const int index = std::clamp(word, 0, static_cast<int>(ids.size()) - 1);
    ShowPraise(ids[static_cast<std::size_t>(index)]);
}

void CongratulatoryTextHandler::ShowPraise(const std::string& id) {
    // Off screen its timers would not run, and what it showed would never be taken back.
    if (!IsActiveAndEnabled()) {
        engine::Log::Info("[CongratulatoryText] hidden, no praise shown");
        return;
    }
    const auto sprite = finalTexts.find(id);
    if (sprite == finalTexts.end()) {
        engine::Log::Warning("[CongratulatoryText] praise \"" + id + "\" has no lettering in this language");
        return;
    }
    SpawnEffect(sprite->second);
}

void CongratulatoryTextHandler::SpawnEffect(const std::string& sprite) {
    // Taking the text out under activePoolParent makes isAnimationActive true from this moment.
    engine::GameObject& image = txtPool->GetObject(*activePoolParent);
    image.GetComponent<engine::Text>()->SetText(sprite);
    // A reused text may still carry tweens from its last showing. They are stopped before the
    // reset, or they would go on changing the values set below.
    engine::Tween::Kill(image);
    image.GetComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
    image.transform().SetLocalScale({0.0f, 0.0f});
    image.transform().SetLocalPosition({0.0f, -100.0f});
    // The pop and the fade-in take 0.5 s and run alongside the first half of the 1 s rise in the
    // sequence below.
    engine::Tween::Scale(image, 1.2f, 0.5f).SetEase(engine::Ease::OutBack);
    engine::Tween::Alpha(image, 1.0f, 0.5f);

    engine::GameObject& fx = fxPool->GetObject();
    fx.transform().SetLocalPosition({0.0f, 100.0f});
    // The burst is placed in its own pool's parent and then moved over with its position kept.
    // That works because both parents cover the same area.
    fx.SetParent(activePoolParent, true);
    fx.GetComponent<engine::ParticleSystem>()->Play();
    // The burst has no tween whose end could return it, so a timed routine does.
    StartRoutine(ReturnFxAfterDelay(fx));

    // Rises from -100 to 100, pauses, fades out and then gives the text back. With the text as its
    // target, the sequence can be stopped by Tween::Kill, and whoever stops it has to return the
    // text, as ReturnEverythingShown does. The link ties it to the handler, whose pool the
    // callback uses.
    engine::Sequence::Create()
        .Append(engine::Tween::LocalPosition(image, {0.0f, 100.0f}, 1.0f).SetEase(engine::Ease::InOutSine))
        .Append(engine::Tween::Alpha(image, 0.0f, 1.0f).SetDelay(0.3f))
        .AppendCallback([this, &image] { txtPool->ReturnObjectToPool(image); })
        .SetTarget(image)
        .SetLink(Token());
}

engine::Routine CongratulatoryTextHandler::ReturnFxAfterDelay(engine::GameObject& fx) {
    // Taken before the wait, because afterwards the reference may point to a burst that was
    // destroyed in the meantime.
    const engine::LifetimeToken life = fx.Token();
    co_await engine::WaitForSeconds(fxSeconds);
    if (life.Alive()) {
        fxPool->ReturnObjectToPool(fx);
    }
}

void CongratulatoryTextHandler::ReturnEverythingShown() {
    if (activePoolParent == nullptr) {
        return;
    }
    for (engine::GameObject* shown : activePoolParent->Children()) {
        // Stopped first, so that a text's pending sequence does not return it to the pool a second
        // time.
        engine::Tween::Kill(*shown);
        // Both kinds share one parent, and the particle system tells a burst from a text, so that
        // each goes back to the pool it came from.
        if (shown->GetComponent<engine::ParticleSystem>() != nullptr) {
            fxPool->ReturnObjectToPool(*shown);
        } else {
            txtPool->ReturnObjectToPool(*shown);
        }
    }
}

} // namespace PTQ
