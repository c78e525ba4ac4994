/*
 * Holds components in creation order as two parallel arrays, pointers and their creation indices,
 * and runs the frame and application calls over them. Remove nulls a slot instead of erasing it,
 * so positions stay put while a callback changes the set during a loop; Compact closes the gaps
 * later and must not run inside such a loop. A component queued by MarkStartPending is passed over
 * by UpdateAll and LateUpdateAll until StartPending has marked it started.
 */
#include "engine/core/ComponentRegistry.h"
#include <algorithm>
#include "engine/core/Component.h"

namespace engine {

void ComponentRegistry::Add(Component& component) {
    // The counter only grows, so appending keeps indices ascending, which the binary search in
    // Remove depends on.
    component.creationIndex = nextIndex++;
    ordered.push_back(&component);
    indices.push_back(component.creationIndex);
    ++live;
}

void ComponentRegistry::Remove(Component& component) {
    const auto found = std::lower_bound(indices.begin(), indices.end(), component.creationIndex);
    // A component that was not added, or whose slot Compact has dropped, is not found. One removed
    // earlier in the frame finds a null slot below. Both return before the counters change.
    if (found == indices.end() || *found != component.creationIndex) {
        return;
    }
    Component*& slot = ordered[static_cast<std::size_t>(found - indices.begin())];
    if (slot == nullptr) {
        return;
    }
    slot = nullptr;
    --live;
    ++gaps;
    std::erase(startPending, &component);
}

void ComponentRegistry::Compact() {
    if (gaps == 0) {
        return;
    }
    // Both arrays shift together and keep their order: slots A, null, C with indices 1, 2, 3
    // become A, C with 1, 3.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (ordered[i] != nullptr) {
            ordered[kept] = ordered[i];
            indices[kept] = indices[i];
            ++kept;
        }
    }
    ordered.resize(kept);
    indices.resize(kept);
    gaps = 0;
}

void ComponentRegistry::MarkStartPending(Component& component) {
    component.startPending = true;
    startPending.push_back(&component);
}

void ComponentRegistry::StartPending() {
    std::vector<Component*> waiting;
    // A Start may enable more components; they start in this same pass.
    while (!startPending.empty()) {
        // The queue is moved out because a Start may append to it, which would upset a loop
        // running over it. The outer loop picks up what was appended.
        std::vector<Component*> batch = std::move(startPending);
        startPending.clear();
        // Queue order is the order of marking, so components 5 and 2 queued that way still start
        // as 2, 5.
        std::sort(batch.begin(), batch.end(),
                  [](const Component* a, const Component* b) { return a->creationIndex < b->creationIndex; });
        for (Component* component : batch) {
            // Disabled since it was queued: it is kept for a later pass. Putting it straight back
            // into startPending would keep the outer loop from ending.
            if (!component->enableCalled) {
                waiting.push_back(component);
                continue;
            }
            component->startPending = false;
            component->started = true;
            component->Invoke(Component::Call::Start);
        }
    }
    startPending = std::move(waiting);
}

void ComponentRegistry::UpdateAll() {
    // The size is read again on each step and no iterator is held, since an Update may add
    // components and reallocate the array.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        Component* component = ordered[i];
        if (component != nullptr && component->enableCalled && component->started) {
            component->Invoke(Component::Call::Update);
        }
    }
}

void ComponentRegistry::LateUpdateAll() {
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        Component* component = ordered[i];
        if (component != nullptr && component->enableCalled && component->started) {
            component->Invoke(Component::Call::LateUpdate);
        }
    }
}

void ComponentRegistry::PauseAll(bool paused) {
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        Component* component = ordered[i];
        // No check of started here: an enabled component hears of a pause even before its Start.
        if (component != nullptr && component->enableCalled) {
            component->InvokePause(paused);
        }
    }
}

void ComponentRegistry::FocusAll(bool focused) {
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        Component* component = ordered[i];
        if (component != nullptr && component->enableCalled) {
            component->InvokeFocus(focused);
        }
    }
}

void ComponentRegistry::QuitAll() {
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        Component* component = ordered[i];
        if (component != nullptr && component->enableCalled) {
            component->Invoke(Component::Call::Quit);
        }
    }
}

} // namespace engine
