#pragma once
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/ui/Popup.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}

namespace PTQ {

class ChallengeContinueRewardButton;

// "challenge_continue": the clock has run out with words still to find. Extra seconds for a
// rewarded ad, or the end of the attempt. Shown with the number of words not found.
class ChallengeContinuePopup : public Popup {
public:
    engine::Text* txtMessage = nullptr;
    engine::Text* txtExtraTime = nullptr;
    engine::RectTransform* timerHand = nullptr;
    // The title: drawn art in English, a localized text in the other languages.
    engine::GameObject* imageTitle2Obj = nullptr;
    engine::Text* txtTitle2Obj = nullptr;
    ChallengeContinueRewardButton* challengeContinue = nullptr;

    void Initialize() override;
    void OnNoClicked();

protected:
    void OnShowing(const UIData& inputData) override;
    void OnHiding() override;

private:
    void OnChallengeContinueSuccess();
    // The needle steps a quarter turn clockwise every moment, for as long as the offer is up.
    engine::Routine TurnNeedle();
    static int WordsLeft(const UIData& inputData);

    engine::RoutineHandle needleRoutine;
};

} // namespace PTQ
