/*
 * Checks how a text of one word per line becomes a set of lower case words. Table rows and the
 * dictionary files go through Load, which runs the job on a real worker thread and hands back the
 * finished set. The stop test calls the job directly on the test's own thread instead, so that the
 * stop request is certain to come before the run.
 */
#include "game/gameplay/LoadExtraWordsWorker.h"
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <gtest/gtest.h>
#include "game/core/TextAsset.h"
#include "game/core/WorkerThread.h"
#include "game/gameplay/WordCase.h"

namespace PTQ {
namespace {

// Polls without sleeping until the worker reports its end, and reads the job's set after that, so
// the test does not look at it while it is being filled. The shared pointer kept here keeps the
// job alive for those reads.
WordSet Load(std::string text) {
    auto job = std::make_shared<LoadExtraWordsWorker>(std::move(text));
    WorkerThread thread;
    thread.Start(job, "words");
    while (!thread.PollStopped()) {
    }
    EXPECT_TRUE(job->IsComplete());
    return job->allWords;
}

// The same words as the expected set: as many, and each of them there.
void ExpectWords(const WordSet& words, const std::unordered_set<std::string>& expected, const char* name) {
    EXPECT_EQ(words.Size(), expected.size()) << name;
    for (const std::string& word : expected) {
        EXPECT_TRUE(words.Contains(word)) << name << ": \"" << word << "\"";
    }
}

TEST(LoadExtraWordsWorkerTest, ReadsEachLineAsOneLowerCaseWord) {
    struct Case {
        const char* name;
        std::string text;
        std::unordered_set<std::string> words;
    };
    // A line end closes a word even when nothing follows it: "a\n" would give "a" and the empty
    // word, while "cat\r\ndog" gives two words and no empty one. Returns are dropped wherever they
    // stand, so "wo\rrd" reads as "word". The byte order mark is a separate literal because the f
    // of "first" would otherwise be read as another hex digit of \xBF.
    const Case cases[] = {
        {"windows line ends", "word\r\nother\r\n", {"word", "other", ""}},
        {"blanks around", " Apple \n\tpear\t", {"apple", "pear"}},
        {"duplicates once", "cat\ncat\nCAT", {"cat"}},
        {"empty lines are the empty word", "a\n\nb", {"a", "", "b"}},
        {"byte order mark", "\xEF\xBB\xBF" "first\nsecond", {"first", "second"}},
        {"accents and yo", "CORAÇÃO\nЁЛКА\nÉcole", {"coração", "ёлка", "école"}},
        {"last line without a line end", "cat\r\ndog", {"cat", "dog"}},
        {"a return inside a word", "wo\rrd\n", {"word", ""}},
        {"blanks before the return", "pear \t\r\n", {"pear", ""}},
        {"only returns", "\r\r\n\r", {""}},
        {"a capital duplicate of a word of the text", "cat\nCat\nCAT\r\n", {"cat", ""}},
        {"nothing", "", {""}},
    };
    for (const Case& c : cases) {
        ExpectWords(Load(c.text), c.words, c.name);
    }
}

TEST(LoadExtraWordsWorkerTest, ShippedListsAnswerInEveryLanguage) {
    struct Case {
        const char* file;
        std::vector<std::string> known;
        std::vector<std::string> unknown;
    };
    const Case cases[] = {
        {"en.txt", {"APPLE", "Word", "aback"}, {"wordz", "appl"}},
        {"ru.txt", {"ЁЖ", "Ёлка", "актёр", "ЕЩЁ"}, {"ёлочкаа", "щёёж"}},
        {"pt.txt", {"CORAÇÃO", "Maçã", "avó", "PÃO"}, {"coracao", "pao", "avo"}},
    };
    const std::filesystem::path folder = std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/dictionaries";
    for (const Case& c : cases) {
        const std::optional<std::string> text = TextAsset::At(folder / c.file).ReadText();
        // An assert ends the test here, so the dereference below is not reached without a text.
        ASSERT_TRUE(text) << c.file;
        const WordSet words = Load(*text);
        // Without a lower bound on the size, the unknown words would also pass against a nearly
        // empty list.
        EXPECT_GT(words.Size(), 10000u) << c.file;
        for (const std::string& word : c.known) {
            // The set holds lower case words, so the query is lowered first, as "ЁЖ" to "ёж".
            EXPECT_TRUE(words.Contains(WordCase::Lower(word))) << c.file << ": " << word;
        }
        for (const std::string& word : c.unknown) {
            EXPECT_FALSE(words.Contains(WordCase::Lower(word))) << c.file << ": " << word;
        }
    }
}

TEST(LoadExtraWordsWorkerTest, ASupersededJobStopsEarlyAndUnfinished) {
    std::string text;
    for (int i = 0; i < 200000; ++i) {
        text += "word" + std::to_string(i) + "\n";
    }
    auto job = std::make_shared<LoadExtraWordsWorker>(text);
    // The 200000 numbered words all differ, so a full load could not hold fewer than that. A
    // smaller set therefore shows that reading was cut short.
    job->Stop();
    job->Run();
    EXPECT_TRUE(job->Stopped());
    EXPECT_FALSE(job->IsComplete());
    EXPECT_LT(job->allWords.Size(), 200000u);
}

} // namespace
} // namespace PTQ
