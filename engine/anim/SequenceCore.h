#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "engine/anim/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks, itself a tween: it places each member at its own time and
// can be delayed, looped and eased as a whole. Members take their start values when reached.
class SequenceCore : public TweenCore {
public:
    SequenceCore();

    // False (and logged) when the member is already running, nested elsewhere or endless.
    bool Insert(float at, std::shared_ptr<TweenCore> member);
    void InsertCallback(float at, std::function<void()> callback);
    void Extend(float end);

    // Where the last member added begins (what a join starts with).
    float LastStart() const { return lastStart; }

private:
    struct Entry {
        float at = 0.0f;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    void Place(Entry entry);
    void Render(float progress, int pass) override;
    void Seek(float time);
    void Rewind();

    std::vector<Entry> entries;
    float lastStart = 0.0f;
    float playhead = -1.0f; // seconds into the pass drawn last; below 0 before the first
    int lastPass = -1;
};

} // namespace engine
