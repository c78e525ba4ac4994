/*
 * Covers the screen, runs a caller's change behind the cover and uncovers it again. Awake claims
 * the single instance, keeps it across scene loads and subscribes it to the GameEvents hub. A
 * request then reaches OnFadeInOutStarted, which starts the FadingInOut routine. That routine and
 * DoFadeOutAwake drive the same cover, so both kill its running tween before starting their own.
 */
#include "game/ui/UIFadeInOut.h"
#include <exception>
#include <fmt/format.h>
#include <string_view>
#include "engine/anim/Tween.h"
#include "engine/core/EndOfFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[UIFadeInOut]";

} // namespace

engine::Template UIFadeInOut::MakeTemplate() {
    return engine::Template("FadeInOut", [](engine::GameObject& root) {
        const engine::UIBuilder layer(root);
        layer.Stretch();
        layer.AddCanvas("Overlay", sortingOrder);
        const engine::UIBuilder cover = layer.Child("Cover");
        cover.Stretch();
        cover.AddImage(engine::Color::White()).SetGradient(engine::Theme::Active().GradientOf("background"));
        engine::CanvasGroup& group = cover.AddGroup();
        group.SetAlpha(0.0f);
        // Matches the clear starting alpha; BlockInput later flips this same switch.
        group.ChangeInteraction(false);
        root.AddComponent<UIFadeInOut>().fadeOutImage = &group;
    });
}

void UIFadeInOut::Awake() {
    if (instance != nullptr) {
        // Checked before subscribing, so a fade raised before the copy is gone runs only once.
        Destroy(gameObject());
        return;
    }
    // The fade methods use fadeOutImage without a check, so an object lacking it neither becomes
    // the instance nor subscribes.
    if (fadeOutImage == nullptr) {
        engine::Log::Error(fmt::format("{} {} has no cover; fades will not show", kTag, gameObject().Name()));
        return;
    }
    instance = this;
    // Detached first, so that what is kept across loads is a root and not the child of a scene
    // object.
    if (gameObject().Parent() != nullptr) {
        gameObject().SetParent(nullptr, false);
    }
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    ListenToTheHub();
    // The hub drops its handlers when the game scene ends; they are added again on each load.
    sceneLoadedListener =
        engine::SceneManager::AddSceneLoadedListener(Token(), [this](engine::Scene&) { ListenToTheHub(); });
    if (fadeOnAwake) {
        DoFadeOutAwake();
    }
}

void UIFadeInOut::ListenToTheHub() {
    // Removing before adding leaves one subscription even if the hub still holds the earlier one;
    // a double entry would start two fades per request.
    GameEvents::OnFadeInOutStarted.Remove(this, &UIFadeInOut::OnFadeInOutStarted);
    GameEvents::OnFadeInOutStarted.Add(this, &UIFadeInOut::OnFadeInOutStarted);
}

void UIFadeInOut::OnDestroy() {
    // A copy that Awake turned away, or one without a cover, never subscribed and must not clear
    // the real instance.
    if (instance != this) {
        return;
    }
    GameEvents::OnFadeInOutStarted.Remove(this, &UIFadeInOut::OnFadeInOutStarted);
    if (sceneLoadedListener) {
        engine::SceneManager::RemoveSceneLoadedListener(*sceneLoadedListener);
    }
    instance = nullptr;
}

void UIFadeInOut::OnFadeInOutStarted(const GameEvents::Callback& onCovered) {
    // A new request replaces a fade still under way, so two routines never drive the cover
    // together.
    StopRoutine(E_StartFadingInOut);
    E_StartFadingInOut = StartRoutine(FadingInOut(onCovered));
}

// The callback is taken by value because the routine outlives the call that started it; a
// reference could dangle after the first co_await.
engine::Routine UIFadeInOut::FadingInOut(GameEvents::Callback onCovered) {
    FadeCover(1.0f);
    BlockInput(true);
    // Same length as the tween, so the callback runs once the cover has reached full alpha.
    co_await engine::WaitForSeconds(fadeSeconds);
    if (onCovered) {
        // A change that fails must not leave the screen covered and every touch blocked.
        try {
            onCovered();
        } catch (const std::exception& error) {
            engine::Log::Exception(fmt::format("{} the change under the cover failed: {}", kTag, error.what()));
        } catch (...) {
            engine::Log::Exception(fmt::format("{} the change under the cover failed", kTag));
        }
    }
    // Lets the frame in which the change ran finish behind the cover before it starts to lift.
    co_await engine::EndOfFrame();
    FadeCover(0.0f);
    BlockInput(false);
    E_StartFadingInOut.Reset();
}

void UIFadeInOut::DoFadeOutAwake() {
    engine::Tween::Kill(fadeOutImage->gameObject());
    // Set directly and not tweened, so the screen is covered from the start.
    fadeOutImage->SetAlpha(1.0f);
    BlockInput(true);
    engine::Tween::Alpha(fadeOutImage->gameObject(), 0.0f, fadeSeconds).SetLink(Token()).OnComplete([this] {
        BlockInput(false);
    });
}

void UIFadeInOut::FadeCover(float alpha) {
    engine::Tween::Kill(fadeOutImage->gameObject());
    engine::Tween::Alpha(fadeOutImage->gameObject(), alpha, fadeSeconds).SetLink(Token());
}

void UIFadeInOut::BlockInput(bool block) {
    fadeOutImage->ChangeInteraction(block);
}

} // namespace PTQ
