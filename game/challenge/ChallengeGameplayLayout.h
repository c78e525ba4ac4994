#pragma once

namespace engine {
class GameObject;
}

namespace PTQ {

class ChallengeGameplayHandler;

// Adds the challenge's parts to the game page, over everything else on it: the screen-edge glow,
// the clock at the left under the board with its added-time text, the 3-2-1 display and the
// first-time overlay. All hidden until a challenge shows them.
class ChallengeGameplayLayout {
public:
    static ChallengeGameplayHandler& AddTo(engine::GameObject& page);

private:
    static void AddEdges(engine::GameObject& page, ChallengeGameplayHandler& handler);
    static void AddClock(engine::GameObject& page, ChallengeGameplayHandler& handler);
    static void AddResumeCountdown(engine::GameObject& page, ChallengeGameplayHandler& handler);
    static void AddOverlay(engine::GameObject& page, ChallengeGameplayHandler& handler);
};

} // namespace PTQ
