#pragma once
#include <string>
#include <string_view>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}

namespace PTQ {

// The strip above the letter wheel that shows the word being formed, upper-cased by the
// language in force, and then tells the verdict: a board word floats up and fades, a bonus
// word flies into the bonus-words button, a wrong word shakes and fades, a word found before
// just fades.
class SelectedLetters : public engine::Component {
public:
    static constexpr float ShakeAmount = 10.0f;
    static constexpr float ShakeAnimDuration = 0.05f;
    static constexpr float FadeAnimDuration = 0.25f;
    // How far a found word floats up, and how small a bonus word gets at its button.
    static constexpr float floatUpDistance = 100.0f;
    static constexpr float extraWordScale = 0.2f;

    // The strip object, moved for the shake.
    engine::GameObject* container = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::Text* selectedLettersText = nullptr;

    // A display under parent in the game's looks, hidden until the first letter.
    static SelectedLetters& Create(engine::GameObject& parent);

    // An empty text lets the strip fade, as nothing is being formed any more.
    void SetSelectedLetters(std::string_view text);
    void SetCorrect();
    // target: the bonus-words button.
    void SetExtraWord(const engine::RectTransform& target);
    void SetWrong();
    void SetAlreadyFound();

    float StripAlpha();
    // The floating copy of the last verdict, made on first use.
    engine::Text* SpawnedLetterText() const { return spawnedLetterText; }

private:
    void Awake() override;

    engine::CanvasGroup* ContainerGroup();
    void StopEffects();
    void FitBackground();
    void FadeBackground();
    void HideWordText();
    engine::Text& PrepareSpawnedText();
    engine::Text& SpawnFadingCopy();
    void FadeContainer();
    engine::Routine Shake();

    engine::CanvasGroup* containerCG = nullptr;
    engine::Text* spawnedLetterText = nullptr;
    engine::RoutineHandle shakeRoutine;
};

} // namespace PTQ
