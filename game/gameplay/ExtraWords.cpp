/*
 * Opens and closes the bonus-word panel, fills its rows and animates the button. ShowPanel builds
 * the list before it looks for the panel, then fades the panel in while the box grows; HidePanel
 * reverses this and switches the panel off when the box has shrunk. Both stop running tweens
 * first, so that quick opening and closing do not leave two animations pulling at the same object.
 */
#include "game/gameplay/ExtraWords.h"
#include <initializer_list>
#include <utility>
#include <vector>
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/ExtraWordPanelElement.h"
#include "game/gameplay/GameController.h"
#include "game/ui/HudKeys.h"

namespace PTQ {

namespace {
constexpr float kFadeSeconds = 0.3f;
constexpr float kBoxSeconds = 0.35f;
constexpr float kShakeOffset = 10.0f;
constexpr float kShakeStepSeconds = 0.05f;
constexpr float kScaleUpSeconds = 0.3f;
constexpr float kScaledUp = 1.1f;

GameEvents::TextParameters Parameters(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    GameEvents::TextParameters parameters;
    for (const auto& [key, value] : pairs) {
        parameters.Set(key, value);
    }
    return parameters;
}

// Showing and hiding the panel pass this same set, so the parts switched one way at opening are
// switched back at closing.
const GameEvents::Keys& HudParts() {
    static const GameEvents::Keys parts{HudKeys::kBack, HudKeys::kCoins, HudKeys::kTitle};
    return parts;
}
} // namespace

void ExtraWords::SetNumExtraWordsFound(int count) {
    if (extraWordsText != nullptr) {
        extraWordsText->SetText(std::to_string(count));
    }
}

void ExtraWords::ShowPanel() {
    GameEvents::LogAnalyticsEvent("popup_shown",
                                  Parameters({{"popup_name", "extra_words"}, {"coming_from", "extra_words_button"}}));
    BuildList();
    if (extraWordsPanel == nullptr) {
        return;
    }
    extraWordsPanel->SetActive(true);
    GameEvents::DisableHudButtons(HudParts(), false);

    engine::CanvasGroup& group = PanelGroup();
    engine::Tween::Kill(*extraWordsPanel);
    // The fade starts from zero even when the panel was reopened halfway through closing.
    group.SetAlpha(0.0f);
    engine::Tween::Alpha(*extraWordsPanel, 1.0f, kFadeSeconds);
    group.SetInteractable(true);
    if (containerPanel != nullptr) {
        engine::Tween::Kill(*containerPanel);
        containerPanel->transform().SetLocalScale({0.0f, 0.0f});
        engine::Tween::Scale(*containerPanel, 1.0f, kBoxSeconds).SetEase(engine::Ease::OutBack);
    }
}

void ExtraWords::BuildList() {
    if (extraWordsContentParent == nullptr) {
        return;
    }
    GameController* controller = GameController::Instance();
    // A copy: the list must not change under the rows while they are filled.
    const engine::OrderedMap<std::string, bool> words =
        controller != nullptr ? controller->CurrentLevelExtraWords() : engine::OrderedMap<std::string, bool>{};
    // Hiding the old rows first keeps leftovers out of sight: after a list of five words, a list
    // of three leaves two rows hidden.
    for (engine::GameObject* row : extraWordsContentParent->Children()) {
        row->SetActive(false);
    }
    std::size_t i = 0;
    for (const auto& [word, isNewFound] : words) {
        // The count is read afresh because a new row raises it. With two rows and three words, the
        // third pass finds i = 2, adds a row and fills Child(2). Without a template the remaining
        // words are left out.
        if (i >= extraWordsContentParent->ChildCount()) {
            if (rowTemplate.IsEmpty()) {
                break;
            }
            rowTemplate.Instantiate(extraWordsContentParent);
        }
        if (auto* row = extraWordsContentParent->Child(i).GetComponent<ExtraWordPanelElement>()) {
            row->Setup(isNewFound, word);
        }
        ++i;
    }
}

void ExtraWords::HidePanel() {
    GameEvents::LogAnalyticsEvent("popup_button_clicked",
                                  Parameters({{"popup_name", "extra_words"}, {"button_name", "button_close"}}));
    if (extraWordsPanel == nullptr) {
        return;
    }
    engine::CanvasGroup& group = PanelGroup();
    engine::Tween::Kill(*extraWordsPanel);
    engine::Tween::Alpha(*extraWordsPanel, 0.0f, kFadeSeconds);
    group.SetInteractable(false);
    GameEvents::DisableHudButtons(HudParts(), true);
    // With no box there is no closing tween to switch the panel off, so it goes at once.
    if (containerPanel == nullptr) {
        extraWordsPanel->SetActive(false);
        return;
    }
    // The box takes 0.35 seconds and the fade 0.3, so the panel is switched off after it has
    // faded. The panel's own token is tested at the end because the link covers only this
    // component.
    engine::Tween::Kill(*containerPanel);
    engine::Tween::Scale(*containerPanel, 0.0f, kBoxSeconds)
        .SetEase(engine::Ease::InBack)
        .SetLink(Token())
        .OnComplete([this, life = extraWordsPanel->Token()] {
            if (life.Alive()) {
                extraWordsPanel->SetActive(false);
            }
        });
}

// Callers must have checked that extraWordsPanel is set, as it is dereferenced here.
engine::CanvasGroup& ExtraWords::PanelGroup() {
    if (panelCG == nullptr) {
        panelCG = extraWordsPanel->GetComponent<engine::CanvasGroup>();
    }
    if (panelCG == nullptr) {
        panelCG = &extraWordsPanel->AddComponent<engine::CanvasGroup>();
    }
    return *panelCG;
}

void ExtraWords::Shake() {
    engine::GameObject& button = gameObject();
    const float restingX = transform().AnchoredPosition().x;
    engine::Tween::Kill(button);
    engine::Sequence shake = engine::Sequence::Create();
    // The offsets count from the resting place and end on 0, so five steps of 0.05 seconds bring
    // the button back after a quarter of a second.
    for (const float offset : {kShakeOffset, -kShakeOffset, kShakeOffset, -kShakeOffset, 0.0f}) {
        shake.Append(engine::Tween::AnchoredPositionX(button, restingX + offset, kShakeStepSeconds));
    }
    // Naming the button as target lets the Kill above find this sequence at the next shake.
    shake.SetTarget(button);
}

void ExtraWords::ScaleUp(bool up) {
    engine::Tween::Scale(gameObject(), up ? kScaledUp : 1.0f, kScaleUpSeconds).SetEase(engine::Ease::InOutBack);
}

} // namespace PTQ
