#include "engine/anim/TweenRunner.h"
#include <algorithm>
#include "engine/anim/TweenCore.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Tweens the runner steps itself: a sequence places its members, an owner moves a manual one.
bool Stepped(const TweenCore& tween) { return !tween.nested && !tween.manual; }

} // namespace

TweenRunner& TweenRunner::Instance() {
    static TweenRunner runner;
    return runner;
}

void TweenRunner::Install(App& app) {
    TweenRunner& runner = Instance();
    runner.DropOrphans();
    app.RemoveService(runner);
    app.AddService(runner);
}

void TweenRunner::Animate() {
    Step(Time::deltaTime, Time::unscaledDeltaTime);
}

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
    (stepping ? added : tweens).push_back(std::move(tween));
}

int TweenRunner::Kill(const void* target, bool complete) {
    if (target == nullptr) return 0;
    std::vector<std::shared_ptr<TweenCore>> matching;
    for (const auto* list : {&tweens, &added}) {
        for (const auto& tween : *list) {
            if (tween->target == target && !tween->killed && Stepped(*tween)) matching.push_back(tween);
        }
    }
    int killed = 0;
    for (const auto& tween : matching) {
        if (tween->killed) continue;
        Kill(*tween, complete);
        ++killed;
    }
    return killed;
}

void TweenRunner::Kill(TweenCore& tween, bool complete) {
    if (tween.killed || tween.nested) return;
    if (!tween.LinksAlive()) {
        tween.killed = true;
        return;
    }
    if (complete) {
        tween.Finish();
        if (tween.killed) return;
    }
    Retire(tween);
}

void TweenRunner::Clear() {
    for (const auto* list : {&tweens, &added}) {
        for (const auto& tween : *list) tween->killed = true;
    }
    for (const auto& entry : players) entry->player = nullptr;
    if (stepping) return;
    tweens.clear();
    added.clear();
    players.clear();
}

void TweenRunner::DropOrphans() {
    for (const auto* list : {&tweens, &added}) {
        for (const auto& tween : *list) {
            if (tween->links.empty() || !tween->LinksAlive()) tween->killed = true;
        }
    }
    if (!stepping) Compact();
}

std::size_t TweenRunner::AddPlayer(LifetimeToken owner, Player player) {
    const std::size_t id = nextPlayerId++;
    players.push_back(std::make_shared<PlayerEntry>(PlayerEntry{id, std::move(owner), std::move(player)}));
    return id;
}

void TweenRunner::RemovePlayer(std::size_t id) {
    for (const auto& entry : players) {
        if (entry->id == id) entry->player = nullptr;
    }
    if (!stepping) Compact();
}

void TweenRunner::Step(float scaledSeconds, float unscaledSeconds) {
    stepping = true;
    const std::size_t tweenCount = tweens.size();
    for (std::size_t i = 0; i < tweenCount; ++i) {
        const std::shared_ptr<TweenCore> tween = tweens[i];
        if (tween->killed || !Stepped(*tween)) continue;
        if (!tween->LinksAlive()) {
            tween->killed = true;
            continue;
        }
        tween->Advance(tween->unscaledTime ? unscaledSeconds : scaledSeconds);
        if (tween->Complete() && !tween->killed) Retire(*tween);
    }
    const std::size_t playerCount = players.size();
    for (std::size_t i = 0; i < playerCount; ++i) {
        const std::shared_ptr<PlayerEntry> entry = players[i];
        if (entry->player && entry->owner.Alive()) entry->player(scaledSeconds, unscaledSeconds);
    }
    stepping = false;
    Compact();
}

std::size_t TweenRunner::ActiveTweens() const {
    std::size_t count = 0;
    for (const auto* list : {&tweens, &added}) {
        count += static_cast<std::size_t>(std::count_if(list->begin(), list->end(), [](const auto& tween) {
            return !tween->killed && Stepped(*tween) && tween->LinksAlive();
        }));
    }
    return count;
}

bool TweenRunner::IsTweening(const void* target) const {
    if (target == nullptr) return false;
    for (const auto* list : {&tweens, &added}) {
        for (const auto& tween : *list) {
            if (tween->target == target && !tween->killed && Stepped(*tween) && tween->LinksAlive()) return true;
        }
    }
    return false;
}

void TweenRunner::Retire(TweenCore& tween) {
    tween.killed = true;
    if (tween.onKill) tween.onKill();
}

void TweenRunner::Compact() {
    std::erase_if(tweens, [](const auto& tween) { return tween->killed || !Stepped(*tween); });
    for (auto& tween : added) {
        if (!tween->killed && Stepped(*tween)) tweens.push_back(std::move(tween));
    }
    added.clear();
    std::erase_if(players, [](const auto& entry) { return !entry->player || !entry->owner.Alive(); });
}

} // namespace engine
