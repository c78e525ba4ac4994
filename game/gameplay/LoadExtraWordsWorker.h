#pragma once
#include <string>
#include "game/core/Worker.h"
#include "game/gameplay/WordSet.h"

namespace PTQ {

// Turns the text of a word list (one word a line) into the set of its lower-case words, on the
// worker thread. Set the text before the thread starts; read allWords only once the job has
// stopped. The set keeps the text and holds most words as stretches of it. A job asked to stop
// early (superseded by a newer one) leaves its set empty.
class LoadExtraWordsWorker : public Worker {
public:
    explicit LoadExtraWordsWorker(std::string wordFileContents) : wordFileContents(std::move(wordFileContents)) {}

    WordSet allWords;
    // Every line was read.
    bool IsComplete() const { return complete; }

protected:
    void Begin() override;
    void DoWork() override;

private:
    std::string wordFileContents;
    bool complete = false;
};

} // namespace PTQ
