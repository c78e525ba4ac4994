/*
 * Steps the tweens and clip players it holds, and kills tweens singly or by target. Add puts a
 * tween in a step list and, when it has a target, in the byTarget index; a kill only sets its
 * killed flag, and Compact later takes it out of both. While stepping is set, new tweens wait in
 * added and nothing is erased from the step lists, so callbacks can add, kill or clear in the
 * middle of a walk.
 */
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
    tween->addedOrder = nextAddedOrder++;
    // File sorts by addedOrder and needs the pointer, so it runs after the number is set and
    // before the tween is moved away.
    File(tween);
    (stepping ? added : tweens).push_back(std::move(tween));
}

void TweenRunner::Retarget(const std::shared_ptr<TweenCore>& tween, const void* formerTarget) {
    // File goes by the target now on the tween, so the old entry can only be reached through
    // formerTarget.
    Unfile(*tween, formerTarget);
    // One the runner no longer steps is not held, so nothing would ever take it off the file.
    if (!tween->killed && Stepped(*tween)) File(tween);
}

int TweenRunner::Kill(const void* target, bool complete) {
    // A tween of plain values is filed under nothing, so a null target finds none.
    const auto filed = byTarget.find(target);
    if (filed == byTarget.end()) return 0;
    // Kept aside: a complete callback may add tweens to the target or clear the runner.
    std::vector<std::shared_ptr<TweenCore>> matching;
    for (const auto& tween : filed->second) {
        if (!tween->killed && Stepped(*tween)) matching.push_back(tween);
    }
    int killed = 0;
    for (const auto& tween : matching) {
        // The callbacks of an earlier match may have killed this one, which is then not counted.
        if (tween->killed) continue;
        Kill(*tween, complete);
        ++killed;
    }
    return killed;
}

void TweenRunner::Kill(TweenCore& tween, bool complete) {
    if (tween.killed || tween.nested) return;
    // A tween whose links have ended is only flagged: its end is not drawn and onKill is not
    // called.
    if (!tween.LinksAlive()) {
        tween.killed = true;
        return;
    }
    if (complete) {
        tween.Finish();
        // A callback run by Finish may have killed the tween already; retiring it again could call
        // onKill twice.
        if (tween.killed) return;
    }
    Retire(tween);
}

void TweenRunner::Clear() {
    for (const auto* list : {&tweens, &added}) {
        for (const auto& tween : *list) tween->killed = true;
    }
    for (const auto& entry : players) entry->player = nullptr;
    // Step walks these lists by index, so during a step the entries are only marked here, and
    // Compact drops them at its end.
    if (stepping) return;
    tweens.clear();
    added.clear();
    byTarget.clear();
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
        // A tween that runs out is retired here, so its onKill follows its onComplete.
        if (tween->Complete() && !tween->killed) Retire(*tween);
    }
    // A player may add another while it runs. The count taken here leaves the newcomer for the
    // next step, and the copied pointer stays valid when the vector grows.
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
    const auto filed = byTarget.find(target);
    if (filed == byTarget.end()) return false;
    return std::any_of(filed->second.begin(), filed->second.end(), [](const auto& tween) {
        return !tween->killed && Stepped(*tween) && tween->LinksAlive();
    });
}

void TweenRunner::Retire(TweenCore& tween) {
    // Set before the callback, so that killing this tween from inside onKill returns at once.
    tween.killed = true;
    if (tween.onKill) tween.onKill();
}

void TweenRunner::File(const std::shared_ptr<TweenCore>& tween) {
    if (tween->target == nullptr) return;
    auto& filed = byTarget[tween->target];
    // Retarget may bring in an older tween late: with orders 2, 5 and 9 filed, order 7 goes
    // between 5 and 9.
    const auto place = std::upper_bound(filed.begin(), filed.end(), tween->addedOrder,
        [](std::uint64_t order, const auto& each) { return order < each->addedOrder; });
    filed.insert(place, tween);
}

void TweenRunner::Unfile(const TweenCore& tween, const void* filedTarget) {
    const auto filed = byTarget.find(filedTarget);
    if (filed == byTarget.end()) return;
    std::erase_if(filed->second, [&tween](const auto& each) { return each.get() == &tween; });
    if (filed->second.empty()) byTarget.erase(filed);
}

// Keeps the order of adding: the survivors of tweens stay in place and those of added follow. A
// dropped tween is unfiled under its current target, so a held tween's target may change only
// together with a call to Retarget, or its old entry would stay in the index.
void TweenRunner::Compact() {
    std::erase_if(tweens, [this](const auto& tween) {
        if (!tween->killed && Stepped(*tween)) return false;
        Unfile(*tween, tween->target);
        return true;
    });
    for (auto& tween : added) {
        if (!tween->killed && Stepped(*tween)) {
            tweens.push_back(std::move(tween));
        } else {
            Unfile(*tween, tween->target);
        }
    }
    added.clear();
    std::erase_if(players, [](const auto& entry) { return !entry->player || !entry->owner.Alive(); });
}

} // namespace engine
