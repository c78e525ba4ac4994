#pragma once

namespace PTQ {

// What the game page is shown with at a level start; coming back to it (from the store, say)
// shows it without data.
struct GameScreenData {
    // 0: the buttons animate in.
    bool playIntroAnim = false;
};

} // namespace PTQ
