#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>
#include "engine/core/AppService.h"
#include "engine/core/LifetimeToken.h"

namespace engine {

class App;
class TweenCore;

// Advances every live tween, then every clip player, once a frame in the engine's "tweens and
// clip animations" stage. A tween added during a step starts moving at the next step.
// Main thread only.
class TweenRunner : public AppService {
public:
    using Player = std::function<void(float scaledSeconds, float unscaledSeconds)>;

    static TweenRunner& Instance();
    // Plugs the runner into app's frame (once, however often called). Tweens of objects an
    // earlier app has torn down are gone already; plain tweens tied to nothing are dropped too,
    // as they may reach into that app's world. Call it before anything tweens.
    static void Install(App& app);

    void Add(std::shared_ptr<TweenCore> tween);
    // Files a tween the runner holds under the target it was given after it was added.
    void Retarget(const std::shared_ptr<TweenCore>& tween, const void* formerTarget);
    // Kills the tweens made on target (not those nested in sequences); with complete they first
    // jump to their end and call their complete callbacks. Returns how many were killed.
    int Kill(const void* target, bool complete);
    void Kill(TweenCore& tween, bool complete);
    // Drops every tween and player without callbacks.
    void Clear();
    // Drops, without callbacks, the tweens tied to nothing and those whose links have ended.
    void DropOrphans();

    // A clip player advanced after the tweens each step while owner lives, in the order added.
    std::size_t AddPlayer(LifetimeToken owner, Player player);
    void RemovePlayer(std::size_t id);

    // One step by the frame's scaled and real seconds (what Animate does with Time).
    void Step(float scaledSeconds, float unscaledSeconds);
    void Animate() override;

    std::size_t ActiveTweens() const;
    bool IsTweening(const void* target) const;

private:
    struct PlayerEntry {
        std::size_t id;
        LifetimeToken owner;
        Player player;
    };

    void Retire(TweenCore& tween);
    void Compact();
    void File(const std::shared_ptr<TweenCore>& tween);
    void Unfile(const TweenCore& tween, const void* filedTarget);

    std::vector<std::shared_ptr<TweenCore>> tweens;
    std::vector<std::shared_ptr<TweenCore>> added;
    // Every held tween with a target, by target and in the order added, so a kill by target
    // reads only that target's tweens: a board start kills a cell's tweens for each cell.
    std::unordered_map<const void*, std::vector<std::shared_ptr<TweenCore>>> byTarget;
    std::uint64_t nextAddedOrder = 0;
    std::vector<std::shared_ptr<PlayerEntry>> players;
    std::size_t nextPlayerId = 1;
    bool stepping = false;
};

} // namespace engine
