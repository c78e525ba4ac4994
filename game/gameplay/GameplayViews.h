#pragma once
#include "engine/core/Template.h"

namespace engine {
class GameObject;
class ParticleSystem;
class RectTransform;
} // namespace engine

namespace PTQ {

class CongratulatoryTextHandler;
class ExtraWords;
class LetterWheel;
class SelectedLetters;
class WordBoardGrid;
class WordBoardList;

// The views the gameplay controller drives: the game page builds them and hands them over
// before the controller wakes. Any of them may be absent.
struct GameplayViews {
    WordBoardGrid* wordBoardGrid = nullptr;
    WordBoardList* wordBoardList = nullptr;
    LetterWheel* letterWheel = nullptr;
    SelectedLetters* selectedLetters = nullptr;
    ExtraWords* extraWords = nullptr;
    CongratulatoryTextHandler* congratulatoryTextHandler = nullptr;
    // Pool parents and templates of the flights: bonus words to the panel, letters to the board,
    // fireworks rockets to their cells. Absent parents fall back to the controller's object.
    engine::GameObject* extraWordPoolParent = nullptr;
    engine::GameObject* flyingLetterContainer = nullptr;
    engine::GameObject* fireworkParticleContainer = nullptr;
    engine::Template extraWordPrefab;
    engine::Template flyingLetterPrefab;
    engine::Template fireworkParticlePrefab;
    // Where the fireworks rockets start (the fireworks button).
    engine::RectTransform* fireworksUIItem = nullptr;
    // Played when a new bonus word reaches the panel.
    engine::ParticleSystem* extraWordParticle = nullptr;
};

} // namespace PTQ
