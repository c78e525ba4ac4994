/*
 * Hands each word list to a worker and polls it from the main thread, so the finished set is moved
 * over only once its worker has stopped and no lock is needed. Start sets the job,
 * AdoptFinishedJob takes its words, and Contains reads them.
 */
#include "game/gameplay/DictionaryLoader.h"
#include "engine/core/Log.h"
#include "game/core/WorkerThread.h"
#include "game/gameplay/LoadExtraWordsWorker.h"
#include "game/gameplay/WordCase.h"

namespace PTQ {

DictionaryLoader::DictionaryLoader() = default;

DictionaryLoader::~DictionaryLoader() = default;

void DictionaryLoader::Start(std::optional<std::string> wordListText) {
    if (thread) {
        // Only the newest job is adopted; an older one is told to stop and joined once it has.
        if (job) {
            job->Stop();
        }
        retiredThreads.push_back(std::move(thread));
        job.reset();
    }
    // The earlier job has been retired above, so it cannot bring its words back after the reset.
    if (!wordListText) {
        engine::Log::Error("[GameController] No bonus-word list for this language");
        allWords.reset();
        return;
    }
    job = std::make_shared<LoadExtraWordsWorker>(std::move(*wordListText));
    thread = std::make_unique<WorkerThread>();
    thread->Start(job, "bonus-words");
}

void DictionaryLoader::AdoptFinishedJob() {
    std::erase_if(retiredThreads, [](const std::unique_ptr<WorkerThread>& retired) { return retired->PollStopped(); });
    if (!job || !thread->PollStopped()) {
        return;
    }
    if (job->IsComplete()) {
        allWords = std::move(job->allWords);
    } else {
        engine::Log::Error("[GameController] The bonus-word list did not load; keeping the words there were");
    }
    job.reset();
    thread.reset();
}

bool DictionaryLoader::Contains(std::string_view word) const {
    if (!allWords) {
        return false;
    }
    // Lookups are made in lower case; a word already in it is passed on without a converted copy.
    return WordCase::IsLower(word) ? allWords->Contains(word) : allWords->Contains(WordCase::Lower(word));
}

} // namespace PTQ
