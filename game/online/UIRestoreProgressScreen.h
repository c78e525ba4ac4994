#pragma once
#include <cstddef>
#include <optional>
#include <nlohmann/json.hpp>
#include "game/ui/Screen.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
} // namespace engine

namespace PTQ {

class RestoreProgressItem;

// The page "restore_progress": a signed-in player whose device is not linked to the account yet
// and whose account already holds progress picks the progress to keep, this device's or the
// cloud's, and continues. Shown with [local set, cloud set], both nlohmann::json in the
// controller's cloud form. While it is up the cloud takes no upload and the start-up waits.
class UIRestoreProgressScreen : public Screen {
public:
    static constexpr int kLocalItem = 1;
    static constexpr int kCloudItem = 0;

    // Authored parts.
    engine::GameObject* bannerTopRect = nullptr;
    engine::CanvasGroup* txtTopCG = nullptr;
    engine::CanvasGroup* txtBottomCG = nullptr;
    RestoreProgressItem* localProgressItem = nullptr;
    RestoreProgressItem* cloudProgressItem = nullptr;
    engine::Button* btnContinue = nullptr;

    void Show(bool back, bool immediate, const UIData& data) override;
    // 1 picks the local card, 0 the cloud card; the pick may change until continue.
    void SelectItem(int itemIndex);
    void OnContinueClicked();

    int SelectedItem() const { return selectedItem; }

protected:
    void OnHiding() override;

private:
    void HideParts();
    void AnimateIn();
    void ContinueWithLocal();
    void ContinueWithCloud();
    // The games service's own achievements view.
    static void ShowAchievementsView();
    static nlohmann::json ReadSet(const UIData& data, std::size_t index);

    int selectedItem = kCloudItem;
    nlohmann::json localData;
    nlohmann::json cloudData;
    std::optional<std::size_t> continueListener;
};

} // namespace PTQ
