#pragma once

namespace engine {

// Whether anything that shows on screen may have changed since the last frame was drawn. A
// window draws and presents only then, so a page at rest costs next to nothing. Whatever changes
// the picture marks it: setters of transforms and graphics when their value really changes (a
// value set again each frame keeps the page at rest), the tree, input and window events, live
// particles. Main thread only.
class FrameChanges {
public:
    static void Mark() { marked = true; }
    static bool Marked() { return marked; }
    // Called once the frame has been drawn.
    static void Clear() { marked = false; }

    // Assigns and marks when the value differs; true when it did.
    template <typename T, typename U> static bool Assign(T& field, const U& value) {
        if (field == value) {
            return false;
        }
        field = value;
        marked = true;
        return true;
    }

private:
    // A new app's first frame is always drawn.
    static inline bool marked = true;
};

} // namespace engine
