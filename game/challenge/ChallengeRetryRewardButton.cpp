/*
 * Turns a holder into the retry button: the component is added first, BuildFace gives it a face
 * with an empty label, and the LocalizedTextScript on that label supplies the wording.
 */
#include "game/challenge/ChallengeRetryRewardButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/localization/LocalizedTextScript.h"

namespace PTQ {

ChallengeRetryRewardButton& ChallengeRetryRewardButton::Build(const engine::UIBuilder& holder) {
    auto& button = holder.Object().AddComponent<ChallengeRetryRewardButton>();
    engine::Text& label = BuildFace(holder, button, "");
    label.gameObject().AddComponent<Tormelin::Localization::LocalizedTextScript>("btn_challenge_retry");
    return button;
}

} // namespace PTQ
