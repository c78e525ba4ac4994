#include "engine/anim/SequenceCore.h"
#include <algorithm>
#include "engine/core/Log.h"

namespace engine {

SequenceCore::SequenceCore() {
    ease = Ease::Linear;
}

bool SequenceCore::Insert(float at, std::shared_ptr<TweenCore> member) {
    if (Started()) {
        Log::Error("[Tween] a sequence cannot take members once it has started");
        return false;
    }
    if (!member || member.get() == this || member->nested || member->killed || member->Started()) {
        Log::Error("[Tween] a sequence member must be a fresh tween of its own");
        return false;
    }
    if (member->Endless()) {
        Log::Error("[Tween] an endless tween cannot be a sequence member");
        return false;
    }
    member->nested = true;
    at = std::max(at, 0.0f);
    lastStart = at;
    Extend(at + member->Length());
    Place({at, std::move(member), nullptr});
    return true;
}

void SequenceCore::InsertCallback(float at, std::function<void()> callback) {
    if (Started()) {
        Log::Error("[Tween] a sequence cannot take members once it has started");
        return;
    }
    at = std::max(at, 0.0f);
    Extend(at);
    Place({at, nullptr, std::move(callback)});
}

void SequenceCore::Place(Entry entry) {
    // In time order, so members hand over one to the next even when inserted out of order.
    const auto after = std::upper_bound(entries.begin(), entries.end(), entry.at,
        [](float at, const Entry& existing) { return at < existing.at; });
    entries.insert(after, std::move(entry));
}

void SequenceCore::Extend(float end) {
    duration = std::max(duration, end);
}

void SequenceCore::Render(float progress, int pass) {
    if (lastPass >= 0 && pass != lastPass) {
        // Finish the pass that just ended before starting the next one.
        const bool wasForward = loopType == LoopType::Restart || lastPass % 2 == 0;
        Seek(wasForward ? duration : 0.0f);
        if (loopType == LoopType::Restart) Rewind();
    }
    lastPass = pass;
    Seek(std::clamp(Eased(progress), 0.0f, 1.0f) * duration);
}

void SequenceCore::Seek(float time) {
    const bool forward = time >= playhead;
    const auto place = [&](Entry& entry) {
        if (entry.callback) {
            if (forward && playhead < entry.at && entry.at <= time) entry.callback();
            return;
        }
        TweenCore& member = *entry.tween;
        const float local = time - entry.at;
        // Members still ahead were put back at their start when the playhead last passed them.
        if (forward && local < 0.0f) return;
        // Finished members already show their end; drawing them again would hide a later one.
        if (member.Complete() && local >= member.Length()) return;
        if (!forward && local <= 0.0f && (!member.Started() || member.Elapsed() == 0.0f)) return;
        member.Goto(std::max(local, 0.0f));
    };
    // Members on the same property must hand over in time order, also when running back.
    if (forward) {
        for (std::size_t i = 0; i < entries.size() && !killed; ++i) place(entries[i]);
    } else {
        for (std::size_t i = entries.size(); i > 0 && !killed; --i) place(entries[i - 1]);
    }
    playhead = time;
}

void SequenceCore::Rewind() {
    for (std::size_t i = entries.size(); i > 0; --i) {
        Entry& entry = entries[i - 1];
        if (entry.tween && entry.tween->Started()) entry.tween->Goto(0.0f);
    }
    playhead = -1.0f;
}

} // namespace engine
