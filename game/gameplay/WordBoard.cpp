/*
 * Carries out reveals on the board's cells, pays their coins and shakes words. Requests for a word
 * or letter are resolved to cells by GetWordGridCells, which the layout supplies, and then pass
 * through SetWordBoardState. That either settles the cell at once or starts a CellRoutine, held in
 * cellRoutines so that a newer change can stop it. A coin is paid only while its cell is still
 * Blank, so payment has to come before the state changes. Routines wait across frames and
 * therefore check a cell's lifetime token before touching it again.
 */
#include "game/gameplay/WordBoard.h"
#include <algorithm>
#include <fmt/format.h>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/text/TextCase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/sound/SoundHandler.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/ui/UIAnimation.h"

namespace PTQ {

namespace {
// Equal to the length of the gift's opening clip, so the letter starts to appear as the gift has
// faded.
constexpr float kEffectSeconds = 0.35f;
constexpr const char* kTag = "[WordBoard]";
} // namespace

void WordBoard::ShowWord(const WordData& word) {
    ShowWord(word, true, true);
}

void WordBoard::ShowLetterForHint(const WordData& word, int index) {
    ShowLetterForHint(word, index, true, true, "");
}

void WordBoard::ShowWord(const WordData& word, bool animate, bool awardCoins) {
    const std::vector<WordBoardCell*> cells = GetWordGridCells(word);
    // The coins of the word go up in one flight, however many cells pay.
    std::vector<engine::RectTransform*> coins;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        WordBoardCell& cell = *cells[i];
        // Tested before the state change below, after which the cell may no longer be Blank. A
        // letter already hinted is not Blank and so does not pay again.
        if (awardCoins && cell.HasCoin && cell.CurrentState == State::Blank) {
            coins.push_back(CoinRect(cell));
        }
        // Coins are switched off here because this method pays them itself. With the default delay
        // of 0.01, the fifth letter starts 0.04 seconds after the first.
        SetWordBoardState(cell, State::Found, animate, delayBetweenCells * static_cast<float>(i), "", false);
    }
    AwardCoins(coins);
}

void WordBoard::ShowLetterForHint(const WordData& word, int index, bool animate, bool awardCoins,
                                  std::string_view powerupType) {
    const std::vector<WordBoardCell*> cells = GetWordGridCells(word);
    // A word that is not on the board has no cells, so every index ends here. The negative test
    // comes first because the cast would turn -1 into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= cells.size()) {
        engine::Log::Warning(fmt::format("{} no letter {} in \"{}\" to reveal", kTag, index, word.Word()));
        return;
    }
    SetWordBoardState(*cells[static_cast<std::size_t>(index)], State::Hint, animate, 0.0f, powerupType, awardCoins);
}

void WordBoard::ShowLetterForBullseye(const WordData& word, int index) {
    ShowLetterForHint(word, index, true, true, bullseyeType);
}

// CellRoutine has no branch for this type, so the letter starts to grow at once, without a sound
// or a wait.
void WordBoard::ShowLetterForFirework(const WordData& word, int index) {
    ShowLetterForHint(word, index, true, true, fireworksType);
}

void WordBoard::ShowLetterForLetterRevealFeature(const WordData& word, int index) {
    ShowLetterForHint(word, index, true, true, letterRevealType);
}

// The empty type plays the hint effect only for a change to Hint, so a change to Found runs
// without it.
void WordBoard::ShowLetter(WordBoardCell& cell, bool awardCoin) {
    SetWordBoardState(cell, State::Found, true, 0.0f, "", awardCoin);
}

void WordBoard::ShowFoundWords(const ActiveLevel& level) {
    const LevelData* data = level.Level();
    const LevelSaveData* saved = level.Progress();
    if (data == nullptr || saved == nullptr) {
        return;
    }
    const LevelSaveData& progress = *saved;
    for (const WordData& word : data->Words()) {
        // Words may be restored in any order where they cross: a hint is ignored on a cell already
        // Found, and a hinted cell can still become Found.
        if (std::find(progress.foundWords.begin(), progress.foundWords.end(), word.Word()) != progress.foundWords.end()) {
            ShowWord(word, false, false);
            continue;
        }
        for (std::size_t i = 0; i < word.LetterCount(); ++i) {
            if (progress.IsHintIndexUsed(word.Word(), static_cast<int>(i))) {
                ShowLetterForHint(word, static_cast<int>(i), false, false, "");
            }
        }
    }
}

void WordBoard::SetWordBoardState(WordBoardCell& cell, State state, bool animate, float startDelay,
                                  std::string_view powerupType, bool awardCoins) {
    // Found is final on this path, so revealing a word leaves alone the letters it shares with
    // words already shown.
    if (cell.CurrentState == State::Found) {
        return;
    }
    // This has to come before the change, since SetState hides the gift and the test would then
    // fail.
    if (cell.IsRevealLetterActive() && OnLetterRevealCellChanged) {
        OnLetterRevealCellChanged();
    }
    // A newer change of the same cell takes over from a reveal still under way, so an older
    // hint can never land on top of a found letter.
    auto running = cellRoutines.find(&cell);
    // If the stopped reveal had not yet paid, the cell is still Blank and the new change can pay;
    // if it had, the state has moved on and the coin is not paid twice.
    if (running != cellRoutines.end()) {
        StopRoutine(running->second);
        cellRoutines.erase(running);
    }
    // The routine outlives this call, so it gets its own copy of the powerup name instead of the
    // view.
    if (animateInCells && animate) {
        cellRoutines[&cell] = StartRoutine(
            CellRoutine(cell, cell.CurrentState, state, startDelay, std::string(powerupType), awardCoins));
        return;
    }
    // Without animation the order is the same: pay first, then let SetState overwrite Blank.
    if (awardCoins && cell.HasCoin && cell.CurrentState == State::Blank) {
        AwardCoins({CoinRect(cell)});
    }
    cell.SetState(state);
}

// Runs the effect, pays the coin, tweens the letter and then settles the final look. The starting
// state comes in as a parameter because CurrentState is overwritten before AnimateReveal needs it.
engine::Routine WordBoard::CellRoutine(WordBoardCell& cell, State from, State to, float startDelay,
                                       std::string powerupType, bool awardCoins) {
    const engine::LifetimeToken cellLife = cell.Token();
    if (powerupType == bullseyeType) {
        cell.PlayBullseyeFX();
        SoundHandler::PlaySound(SoundType::BULLSEYE_USE);
        co_await engine::WaitForSeconds(kEffectSeconds);
    } else if (powerupType == letterRevealType) {
        cell.PlayLetterRevealFX();
        co_await engine::WaitForSeconds(kEffectSeconds);
    } else if (powerupType.empty() && to == State::Hint) {
        SoundHandler::PlaySound(SoundType::HINT_USE);
        cell.PlayHintFX();
        co_await engine::WaitForSeconds(kEffectSeconds);
    }
    if (!cellLife.Alive()) {
        co_return;
    }
    if (awardCoins && cell.HasCoin && cell.CurrentState == State::Blank) {
        AwardCoins({CoinRect(cell)});
    }
    // The state is set directly because SetState would kill the tweens and jump to the final look.
    // Setting it before the tween makes a second reveal of a Found cell return early and keeps the
    // coin from paying again.
    cell.CurrentState = to;
    cell.DisableCoin(to);
    AnimateReveal(cell, from, to, startDelay);
    co_await engine::WaitForSeconds(animationDuration);
    if (cellLife.Alive()) {
        // Settles whatever the tweens left unfinished and hides the gift.
        cell.SetState(to);
    }
    // Drops the routine's own entry, so a later change does not try to stop a finished reveal. The
    // address serves only as a key, so this also works for a dead cell.
    cellRoutines.erase(&cell);
}

// Tweens Blank to Hint, Blank to Found and Hint to Found. Other changes, such as Inactive to
// Found, get no tween and show when SetState runs.
void WordBoard::AnimateReveal(WordBoardCell& cell, State from, State to, float startDelay) {
    if (cell.letterText == nullptr || cell.letterForeground == nullptr || from == to) {
        return;
    }
    engine::Text& letter = *cell.letterText;
    engine::GameObject& foreground = cell.letterForeground->gameObject();
    const auto grow = [&](engine::GameObject& target) {
        // An older tween would fight over the scale. Setting it to zero now keeps the target out
        // of sight during the start delay.
        engine::Tween::Kill(target);
        target.transform().SetLocalScale({0.0f, 0.0f});
        engine::Tween::Scale(target, 1.0f, animationDuration).SetEase(engine::Ease::OutBack).SetDelay(startDelay);
    };
    const auto fadeIn = [&](engine::Color color) {
        color.a = 0;
        letter.SetColor(color);
        engine::Tween::Alpha(letter, 1.0f, animationDuration).SetDelay(startDelay);
    };
    if (from == State::Blank && to == State::Hint) {
        grow(letter.gameObject());
        fadeIn(cell.normalTextColor);
        return;
    }
    if (to != State::Found || (from != State::Blank && from != State::Hint)) {
        return;
    }
    // Blank and Hint normally keep the foreground switched off, so it must be on for its growth to
    // be seen.
    foreground.SetActive(true);
    grow(foreground);
    grow(letter.gameObject());
    if (from == State::Blank) {
        fadeIn(cell.foundTextColor);
    } else {
        // A hinted letter is already opaque, so its colour moves to the found one instead of
        // fading in.
        letter.SetColor(cell.normalTextColor);
        engine::Tween::Color(letter, cell.foundTextColor, animationDuration).SetDelay(startDelay);
    }
    cell.ChangeMaterial(State::Found);
}

// Each rectangle stands for one coin and marks where its flight begins.
void WordBoard::AwardCoins(const std::vector<engine::RectTransform*>& coinRects) {
    if (coinRects.empty()) {
        return;
    }
    if (GameConstants::isChallengeModeActive) {
        for (engine::RectTransform* rect : coinRects) {
            GameConstants::challengeLevelCoins += 1;
            GameEvents::AddChallengeCoins(rect, 1);
        }
        return;
    }
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        engine::Log::Error(fmt::format("{} {} coins earned with no gameplay controller to pay them", kTag,
                                       coinRects.size()));
        return;
    }
    // Read before paying, so the animation has the balance from both sides of the payment. The
    // coins are given even when there is no CoinController to animate them.
    const int from = controller->Coins();
    controller->GiveCoins(static_cast<int>(coinRects.size()));
    if (CoinController* coins = CoinController::Instance()) {
        coins->AnimateCoinsNormally(from, controller->Coins(), coinRects);
    }
}

void WordBoard::ShakeWord(const WordData& word) {
    // This routine is not kept in cellRoutines, so StopCellRoutines does not end it; the tokens
    // inside guard the cells.
    StartRoutine(Shaking(GetWordGridCells(word), word.IsVerticalOnBoard()));
}

engine::Routine WordBoard::Shaking(std::vector<WordBoardCell*> cells, bool vertical) {
    std::vector<engine::LifetimeToken> lives;
    for (WordBoardCell* cell : cells) {
        lives.push_back(cell->Token());
    }
    for (int step = 0; step < shakeSteps; ++step) {
        const float direction = step % 2 == 0 ? 1.0f : -1.0f;
        const bool last = step == shakeSteps - 1;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (!lives[k].Alive()) {
                continue;
            }
            // Neighbours swing in opposite directions and the last step returns to 0. The first
            // cell goes 10, -10, 10, -10, 0 and the second -10, 10, -10, 10, 0. Vertical words
            // move along x, the others along y.
            const float offset = last ? 0.0f : shakeDistance * direction * (k % 2 == 0 ? 1.0f : -1.0f);
            engine::RectTransform& rect = cells[k]->RectT();
            (vertical ? UIAnimation::PositionX(rect, offset, shakeStepSeconds)
                      : UIAnimation::PositionY(rect, offset, shakeStepSeconds))
                .Play();
        }
        if (!last) {
            co_await engine::WaitForSeconds(shakeStepSeconds);
        }
    }
}

void WordBoard::SetRevealButtonCanvas(int, int) {}

void WordBoard::HighlightCurrentWordCells(const WordData& word) {
    for (WordBoardCell* cell : GetWordGridCells(word)) {
        if (cell->CurrentState == State::Inactive) {
            // Calling SetState directly means no tween, coin or gift callback. Cells already
            // hinted or found keep their state.
            cell->SetState(State::Blank);
        }
    }
}

// Needed before cells are reused: one that stays alive in a pool keeps a live token, so an old
// reveal could still restyle it.
void WordBoard::StopCellRoutines() {
    for (auto& [cell, routine] : cellRoutines) {
        StopRoutine(routine);
    }
    cellRoutines.clear();
}

std::string WordBoard::DisplayLetter(const WordData& word, std::size_t index) const {
    return engine::TextCase::Upper(word.Letter(index), language);
}

std::function<void(int, int)> WordBoard::CellTapForwarder() {
    // The token makes a tap that arrives after the board is gone do nothing.
    return [this, life = Token()](int row, int col) {
        if (life.Alive() && OnWordBoardCellClicked) {
            OnWordBoardCellClicked(row, col);
        }
    };
}

// Falls back to the cell itself, so a coin has a starting point even without a coin object.
engine::RectTransform* WordBoard::CoinRect(WordBoardCell& cell) {
    return cell.coinObject != nullptr ? &cell.coinObject->transform() : &cell.RectT();
}

} // namespace PTQ
