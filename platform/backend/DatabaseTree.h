#pragma once
#include <string_view>
#include <nlohmann/json.hpp>

namespace platform {

// The realtime database's content: one JSON tree whose nodes are named by slash-separated paths
// ("au/local-player-1/lc"). Empty segments are skipped, so "/au//p1/" names "au/p1". Member order
// is kept as written.
class DatabaseTree {
public:
    // As the real service, a tree never nests deeper than this; a change that would is refused.
    static constexpr int kMaxDepth = 32;

    DatabaseTree() = default;
    // A root that is not an object holds nothing.
    explicit DatabaseTree(nlohmann::ordered_json root);

    // The node at the path; nullptr when there is none.
    const nlohmann::ordered_json* Find(std::string_view path) const;
    // Each member of the object replaces the node's child of that name (a null one removes it);
    // the node's other children stay. The node and its parents are made when missing. False,
    // with nothing changed, when members is no object or the change would nest deeper than
    // kMaxDepth.
    bool Merge(std::string_view path, const nlohmann::ordered_json& members);
    // Removes the node with everything under it; the root is emptied.
    void Remove(std::string_view path);

    const nlohmann::ordered_json& Root() const { return root; }

private:
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
};

} // namespace platform
