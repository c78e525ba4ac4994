/*
 * Reads and edits one JSON tree through slash-separated paths. A path is first cut into keys, and
 * a walk from the root follows one key per level: Find gives up at a missing key, Merge makes the
 * level and goes on, and Remove returns with nothing changed. The root stays an object through
 * construction and edits, so a walk can start there without a check.
 */
#include "platform/backend/DatabaseTree.h"
#include <algorithm>
#include <string>
#include <vector>

namespace platform {

namespace {

std::vector<std::string> Segments(std::string_view path) {
    std::vector<std::string> segments;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        // A slash at position 0 marks an empty segment; when no slash is left, npos makes substr
        // take the whole rest as the last key.
        if (slash != 0) {
            segments.emplace_back(path.substr(0, slash));
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return segments;
}

// Levels of brackets: 0 for a plain value, 1 for an object of plain values.
int Depth(const nlohmann::ordered_json& value) {
    if (!value.is_structured()) {
        return 0;
    }
    int deepest = 0;
    for (const nlohmann::ordered_json& child : value) {
        deepest = std::max(deepest, Depth(child));
    }
    return deepest + 1;
}

} // namespace

DatabaseTree::DatabaseTree(nlohmann::ordered_json given) {
    if (given.is_object()) {
        root = std::move(given);
    }
}

const nlohmann::ordered_json* DatabaseTree::Find(std::string_view path) const {
    const nlohmann::ordered_json* node = &root;
    for (const std::string& key : Segments(path)) {
        if (!node->is_object()) {
            return nullptr;
        }
        const auto child = node->find(key);
        if (child == node->end()) {
            return nullptr;
        }
        node = &*child;
    }
    // A stored null reads as no node, the same answer as a missing key.
    return node->is_null() ? nullptr : node;
}

bool DatabaseTree::Merge(std::string_view path, const nlohmann::ordered_json& members) {
    const std::vector<std::string> segments = Segments(path);
    // Checked before the first write, so a refusal leaves the tree as it was. Merging {"lc":5} at
    // "au/p1" counts 2 + 1 = 3 levels.
    if (!members.is_object() || static_cast<int>(segments.size()) + Depth(members) > kMaxDepth) {
        return false;
    }
    nlohmann::ordered_json* node = &root;
    for (const std::string& key : segments) {
        // A key just made by operator[] holds null and becomes an object here; a plain value or an
        // array in the way of the path is replaced too.
        if (!node->is_object()) {
            *node = nlohmann::ordered_json::object();
        }
        node = &(*node)[key];
    }
    if (!node->is_object()) {
        *node = nlohmann::ordered_json::object();
    }
    for (const auto& [name, value] : members.items()) {
        if (value.is_null()) {
            node->erase(name);
        } else {
            (*node)[name] = value;
        }
    }
    return true;
}

void DatabaseTree::Remove(std::string_view path) {
    const std::vector<std::string> segments = Segments(path);
    if (segments.empty()) {
        root = nlohmann::ordered_json::object();
        return;
    }
    nlohmann::ordered_json* parent = &root;
    for (std::size_t at = 0; at + 1 < segments.size(); ++at) {
        const auto child = parent->find(segments[at]);
        if (child == parent->end() || !child->is_object()) {
            return;
        }
        parent = &*child;
    }
    parent->erase(segments.back());
}

} // namespace platform
