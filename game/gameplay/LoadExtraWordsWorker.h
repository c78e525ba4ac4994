#pragma once
#include <string>
#include <unordered_set>
#include "game/core/Worker.h"

namespace PTQ {

// Turns the text of a word list (one word a line) into the set of its lower-case words, on the
// worker thread. Set the text before the thread starts; read allWords only once the job has
// stopped. A job asked to stop early (superseded by a newer one) leaves its set unfinished.
class LoadExtraWordsWorker : public Worker {
public:
    explicit LoadExtraWordsWorker(std::string wordFileContents) : wordFileContents(std::move(wordFileContents)) {}

    const std::string wordFileContents;
    std::unordered_set<std::string> allWords;
    // Every line was read.
    bool IsComplete() const { return complete; }

protected:
    void Begin() override;
    void DoWork() override;

private:
    bool complete = false;
};

} // namespace PTQ
