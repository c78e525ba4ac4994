#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Every live component in creation order: the order of Start, Update, LateUpdate and the
// application handlers. Slots of removed components read nullptr until the frame ends.
class ComponentRegistry {
public:
    // Gives the component its creation index.
    void Add(Component& component);
    void Remove(Component& component);
    const std::vector<Component*>& InCreationOrder() const { return ordered; }
    // Closes the gaps; only between iterations.
    void Compact();
    std::size_t Count() const { return live; }

    void StartPending();
    void UpdateAll();
    void LateUpdateAll();
    void PauseAll(bool paused);
    void FocusAll(bool focused);
    void QuitAll();
    void MarkStartPending(Component& component);

private:
    std::vector<Component*> ordered;
    // Creation index of each slot, ascending, so a removal finds its slot by binary search.
    std::vector<std::uint64_t> indices;
    std::vector<Component*> startPending;
    std::uint64_t nextIndex = 1;
    std::size_t live = 0;
    std::size_t gaps = 0;
};

} // namespace engine
