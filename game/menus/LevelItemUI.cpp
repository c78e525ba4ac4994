/*
 * Fills one level tile and animates it. Setup works out whether the level is locked, completed or
 * active, then ApplyState shows that state and ShowPreview the letters. Setup may run again on the
 * same tile for another level, so it restarts the scaling, and ShowPreview sets radius and font
 * size afresh from a matching setting or the saved defaults.
 */
#include "game/menus/LevelItemUI.h"
#include <cmath>
#include <fmt/format.h>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/text/CodePoints.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelData.h"
#include "game/gameplay/GameController.h"
#include "game/menus/LevelPreviewText.h"
#include "game/ui/AuthoredPart.h"

namespace PTQ {

void LevelItemUI::Setup(const LevelData& level) {
    if (!initialized) {
        // Saved on the first Setup, before ShowPreview overwrites both. Saved any later, one
        // level's setting would become the default for the next.
        defaultRadius = levelPreview->radius;
        defaultFontSize = static_cast<int>(std::lround(levelPreview->FontSize()));
        initialized = true;
    }
    gameObject().SetName("LevelItem_" + std::to_string(level.GameLevelNumber()));
    const GameController* controller = GameController::Instance();
    // Without a controller the level counts as neither locked nor completed, and so as active.
    isLocked = controller != nullptr && controller->IsLevelLocked(level);
    const bool completed = controller != nullptr && controller->IsLevelCompleted(level);
    isActive = !completed && !isLocked;

    engine::GameObject& tile = gameObject();
    transform().SetLocalScale({0.0f, 0.0f});
    // Ends the scaling of an earlier Setup, which may be the endless pulse. It must come before
    // the new tween starts, or it would end that one too.
    engine::Tween::Kill(tile);
    engine::Tween::Scale(tile, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetLink(Token()).OnComplete([this] {
        LoopScalingAnim();
    });

    ApplyState(completed);
    txtLevelNum->SetText(
        fmt::format(fmt::runtime(GetLocalizedString("gameplay_level_title")), level.GameLevelNumber()));
    ShowPreview(level);
}

void LevelItemUI::ApplyState(bool completed) {
    bgImage->SetGradient(isLocked ? spriteLocked : completed ? spriteCompleted : spriteActive);
    AuthoredPart::SetActive(lockedObject, isLocked);
    AuthoredPart::SetActive(completedObject, completed && !isLocked);
    AuthoredPart::SetActive(activeObject, isActive);
    levelPreview->SetColor(isLocked ? lockedLevelTxtColor : unlockedLevelTxtColor);
}

void LevelItemUI::ShowPreview(const LevelData& level) {
    levelPreview->SetText(level.Letters());
    // Counts letters, not bytes: three Cyrillic letters take six bytes in UTF-8 but must match the
    // setting for 3.
    const int letterCount = static_cast<int>(engine::CodePoints::Length(level.Letters()));
    if (const LevelPreviewSetting* setting = GetLevelPreviewSetting(letterCount)) {
        levelPreview->radius = setting->radius;
        levelPreview->SetFontSize(static_cast<float>(setting->fontSize));
    } else {
        levelPreview->radius = defaultRadius;
        levelPreview->SetFontSize(static_cast<float>(defaultFontSize));
    }
}

const LevelPreviewSetting* LevelItemUI::GetLevelPreviewSetting(int letterCount) const {
    for (const LevelPreviewSetting& setting : letterPreviewSettings) {
        if (setting.letterCount == letterCount) {
            return &setting;
        }
    }
    return nullptr;
}

void LevelItemUI::LoopScalingAnim() {
    if (isActive) {
        // Swings between 1 and 1.2, one second each way, without end; the Kill in a later Setup
        // stops it.
        engine::Tween::Scale(gameObject(), 1.2f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

} // namespace PTQ
