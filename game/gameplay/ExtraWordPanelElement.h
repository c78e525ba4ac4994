#pragma once
#include <string_view>
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}

namespace PTQ {

// One row of the bonus-word panel: a word first found in this level, or one found before.
class ExtraWordPanelElement : public engine::Component {
public:
    engine::GameObject* newFoundPanel = nullptr;
    engine::Text* newFoundTxt = nullptr;
    engine::GameObject* alreadyFoundPanel = nullptr;
    engine::Text* alreadyFoundTxt = nullptr;

    // Shows the word, upper-cased by the language in force, on the panel of its kind.
    void Setup(bool isNewFound, std::string_view word);
};

} // namespace PTQ
