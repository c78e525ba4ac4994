/*
 * Builds a timeline by passing each call on to a SequenceCore, which Create registers with the
 * TweenRunner and shares with the handle. Append and Join work out a start time from what was
 * added before, so call order matters. Calls on an empty handle do nothing.
 */
#include "engine/anim/Sequence.h"
#include <algorithm>
#include <memory>
#include "engine/anim/SequenceCore.h"
#include "engine/anim/TweenRunner.h"

namespace engine {

Sequence Sequence::Create() {
    Sequence sequence;
    auto timeline = std::make_shared<SequenceCore>();
    TweenRunner::Instance().Add(timeline);
    sequence.core = std::move(timeline);
    return sequence;
}

Sequence& Sequence::Append(const Tween& member) {
    if (Timeline()) Take(Timeline()->duration, member);
    return *this;
}

Sequence& Sequence::Join(const Tween& member) {
    // With no member yet, LastStart is 0.
    if (Timeline()) Take(Timeline()->LastStart(), member);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& member) {
    Take(atSeconds, member);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A gap is just a longer duration; negative seconds add nothing.
    if (SequenceCore* timeline = Timeline()) timeline->Extend(timeline->duration + std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* timeline = Timeline()) timeline->InsertCallback(timeline->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (SequenceCore* timeline = Timeline()) timeline->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

SequenceCore* Sequence::Timeline() const {
    // Valid because Create makes the core a SequenceCore.
    return static_cast<SequenceCore*>(core.get());
}

void Sequence::Take(float atSeconds, const Tween& member) {
    SequenceCore* timeline = Timeline();
    if (!timeline || !member) return;
    const std::shared_ptr<TweenCore>& memberCore = member.core;
    // A refused member must not tie its links to the sequence.
    if (!timeline->Insert(atSeconds, memberCore)) return;
    // The member's lives become the sequence's: nothing in it may outlive what it moves.
    for (const LifetimeToken& link : memberCore->links) timeline->links.push_back(link);
}

} // namespace engine
