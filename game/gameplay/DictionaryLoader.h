#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "game/gameplay/WordSet.h"

namespace PTQ {

class LoadExtraWordsWorker;
class WorkerThread;

// The bonus-word dictionary of the language in force, built on a worker thread. Until the first
// job is done it knows no word; a newer job supersedes an older one, whose words answer until
// the newer ones are in. Main thread only, apart from the job itself.
class DictionaryLoader {
public:
    DictionaryLoader();
    ~DictionaryLoader();

    // Builds the dictionary from the word list's text; none forgets the words there were, so
    // another language's words never count.
    void Start(std::optional<std::string> wordListText);
    // Called once a frame: takes the words of a job that has stopped.
    void AdoptFinishedJob();

    bool IsLoaded() const { return allWords.has_value(); }
    // Case does not matter.
    bool Contains(std::string_view word) const;

private:
    std::shared_ptr<LoadExtraWordsWorker> job;
    std::unique_ptr<WorkerThread> thread;
    // Superseded jobs, asked to stop and joined as soon as they have.
    std::vector<std::unique_ptr<WorkerThread>> retiredThreads;
    std::optional<WordSet> allWords;
};

} // namespace PTQ
