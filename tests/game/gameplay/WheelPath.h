#pragma once
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>
#include "engine/text/CodePoints.h"
#include "game/gameplay/LetterUI.h"
#include "game/gameplay/LetterWheel.h"

namespace PTQ {

// The wheel's tiles a finger drags through to spell the word, each tile used once; shorter than
// the word when the wheel lacks one of its letters.
inline std::vector<std::size_t> WheelPath(const LetterWheel& wheel, std::string_view word) {
    const std::vector<LetterUI*>& tiles = wheel.LetterUIs();
    std::vector<std::size_t> path;
    for (const std::string& letter : engine::CodePoints::Split(word)) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i]->Letter() == letter && std::find(path.begin(), path.end(), i) == path.end()) {
                path.push_back(i);
                break;
            }
        }
    }
    return path;
}

} // namespace PTQ
