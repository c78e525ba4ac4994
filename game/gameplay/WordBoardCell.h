#pragma once
#include <functional>
#include <memory>
#include <string>
#include "engine/core/Template.h"
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "game/localization/FontMaterialType.h"
#include "game/localization/LocalizationCollection.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}

namespace PTQ {

class AnimationCallback;

// One letter cell of a word board: a small state machine with its own look per state, its
// coin, the letter-reveal gift and a button that reports taps with the cell's row and column.
class WordBoardCell : public UIControlBase {
public:
    enum class State { Blank = 0, Hint = 1, Found = 2, Inactive = 3 };

    // Authored references, set by the template.
    engine::Text* letterText = nullptr;
    engine::Image* letterForeground = nullptr;
    engine::Image* cellBackground = nullptr;
    engine::GameObject* coinObject = nullptr;
    engine::Button* btn = nullptr;
    engine::ParticleSystem* hintFX = nullptr;
    engine::ParticleSystem* bullseyeFX = nullptr;
    engine::Animator* letterRevealGiftAnim = nullptr;
    AnimationCallback* letterRevealAnimCallback = nullptr;
    engine::GameObject* rewardButton = nullptr;
    engine::Canvas* cellCanvas = nullptr;
    // The tables the letter's font comes from; the localization handler's when unset.
    std::shared_ptr<Tormelin::Localization::LocalizationCollection> localizationFile;

    engine::Color normalTextColor = engine::Color::White();
    engine::Color foundTextColor = engine::Color::White();

    // Grid: board row and column; list: word index and letter index.
    int Row = 0;
    int Col = 0;
    // The cell carries a coin not yet paid.
    bool HasCoin = false;
    State CurrentState = State::Blank;
    State previousState = State::Blank;
    std::function<void(int, int)> OnCellClicked;
    // The uniform scale at which the cell fits its slot.
    engine::Vec2 scale{1.0f, 1.0f};
    engine::Color defaultCellColor = engine::Color::White();
    // Tutorial: the cell belongs to a word found earlier in the tutorial.
    bool isAlreadyFound = false;

    bool IsRevealLetterActive() const;

    // The final look of a state.
    void SetState(State state);
    void SetLetterRevealButton(bool enable, bool highlight);
    void SetLetterRevealCanvas();
    void PlayBullseyeFX();
    void PlayLetterRevealFX();
    void PlayHintFX();
    void DisableCoin(State state);
    void ChangeMaterial(State state);
    // Resets a reused cell: white foreground, not already found, coin at full size.
    void ClearData();
    void OnClick();

    // The shipped cell: a rounded tile in the theme's colours, size units square. Grid cells
    // are scaled to their slots; list cells keep their size and the whole list is scaled, so
    // theirs is smaller to keep the list's gaps in proportion.
    static engine::Template MakeTemplate(float size = templateSize);
    static constexpr float templateSize = 200.0f;
    static constexpr float listTemplateSize = 96.0f;

private:
    void Awake() override;
    void OnEnable() override;
    void ApplyFont(Tormelin::Localization::FontMaterialType material);
    void ShowForeground(bool shown, float alpha);
    void SetLetterLook(engine::Color color, float alpha);
    void PopIn();
};

} // namespace PTQ
