#pragma once
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "game/gameplay/LetterWheel.h"
#include "game/gameplay/SelectedLetters.h"

namespace PTQ {

// Where the game page puts its pieces on the portrait canvas, for the scenes tests and
// benchmarks build by hand: the boards at the top, the selected letters above the wheel, the
// wheel low on the screen.
class GameCanvasLayout {
public:
    template <typename Board>
    static Board& AddBoard(engine::GameObject& canvas, const std::string& name) {
        engine::GameObject& object = canvas.CreateChild(name);
        object.transform().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        object.transform().SetSizeDelta({1000, 800});
        object.transform().SetAnchoredPosition({0, -500});
        return object.AddComponent<Board>();
    }
    static void Place(SelectedLetters& display) {
        display.transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        display.transform().SetAnchoredPosition({0, 900});
    }
    static void Place(LetterWheel& wheel) {
        wheel.transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        wheel.transform().SetAnchoredPosition({0, 450});
    }
};

} // namespace PTQ
