/*
 * Turns a word list into a complete set of levels and writes them as JSON. Each level grows from a
 * base word whose letters become the wheel; words spelled from those letters form a list or are
 * laid out as a crossword, and coins are handed out last. A finished level uses up its base's
 * letter set, so the order in which levels are made decides what is left for later ones. Generate
 * builds everything in memory before Write touches the disk.
 */
#include "tools/levelgen/LevelGenerator.h"
#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace PTQ::Tools {

namespace {

constexpr std::size_t kLongest = 7;
// Extra words offered to the crossword, since some may find no spot: a plan for at most 8 words
// offers up to 16.
constexpr std::size_t kSpareCandidates = 8;
constexpr int kLayoutAttempts = 24;

// The object is joined by hand from separate dumps so that each word gets a line of its own. List
// levels leave out the position and coin index fields.
std::string LevelJson(const LevelGenerator::Level& level) {
    nlohmann::ordered_json head;
    head["id"] = level.id;
    head["type"] = level.list ? 1 : 0;
    head["letters"] = level.letters;
    // List levels carry a zero board so the catalogue check sees a complete level file.
    head["rowCount"] = level.rows;
    head["colCount"] = level.cols;
    std::string text = head.dump();
    // Removes the closing brace so the words can be appended to the same object; the return line
    // closes it again.
    text.pop_back();
    text += ", \"words\": [\n";
    for (std::size_t i = 0; i < level.words.size(); ++i) {
        const LevelGenerator::BoardWord& word = level.words[i];
        nlohmann::ordered_json entry;
        entry["word"] = word.text;
        entry["awardCoins"] = word.awardCoins;
        if (!level.list) {
            entry["vertical"] = word.vertical;
            entry["rowIndex"] = word.row;
            entry["colIndex"] = word.col;
            entry["coinIndices"] = word.coinIndices;
        }
        text += "  " + entry.dump() + (i + 1 < level.words.size() ? ",\n" : "\n");
    }
    return text + "]}\n";
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    stream << text;
    // A failed open also leaves the stream in a failed state, so this one test covers it too.
    if (!stream) {
        throw std::runtime_error(fmt::format("cannot write {}", file.string()));
    }
}

} // namespace

// Sorts the common words into buckets by letter count, holding indices in list order, so earlier
// words are tried first as bases. Words over kLongest never become bases. The failedAt entries
// start at the maximum, meaning no failure yet.
LevelGenerator::LevelGenerator(const WordList& words, std::uint64_t seed)
    : words(words), seed(seed), basesByLength(kLongest + 1), subwords(words.Common().size()),
      failedAt(words.Common().size(), std::numeric_limits<std::size_t>::max()) {
    for (std::size_t i = 0; i < words.Common().size(); ++i) {
        const std::size_t length = words.Common()[i].letters.size();
        if (length <= kLongest) {
            basesByLength[length].push_back(i);
        }
    }
}

// The tutorial chapter is made even when chapterCount is 0. Level numbers run on across chapters:
// the tutorial is 0, chapter 1 has 1 to 15 and chapter 2 starts at 16. Challenges come last and
// get the bases that remain. A level that cannot be made throws, so no partial summary is
// returned.
LevelGenerator::Summary LevelGenerator::Generate(std::size_t chapterCount) {
    Summary summary;
    const std::string& language = words.Language();
    auto make = [&](const LevelPlan& plan, const std::string& id) {
        std::optional<Level> level = MakeLevel(plan, id);
        if (!level) {
            throw std::runtime_error(fmt::format("no {}-letter base left for level {} with {} words", plan.letters,
                                                 id, plan.minWords));
        }
        return std::move(*level);
    };
    int gameLevelNumber = 0;
    summary.chapters.push_back({make(DifficultyCurve::Tutorial(), fmt::format("{}_{:04}", language, gameLevelNumber++))});
    for (std::size_t chapter = 1; chapter < chapterCount; ++chapter) {
        std::vector<Level>& levels = summary.chapters.emplace_back();
        for (std::size_t level = 0; level < DifficultyCurve::kLevelsPerChapter; ++level) {
            levels.push_back(make(DifficultyCurve::Regular(chapter, level),
                                  fmt::format("{}_{:04}", language, gameLevelNumber++)));
        }
    }
    for (std::size_t index = 0; index < DifficultyCurve::kChallengeLevels; ++index) {
        summary.challenges.push_back(make(DifficultyCurve::Challenge(index), fmt::format("{}_c{:03}", language, index)));
    }
    return summary;
}

void LevelGenerator::Write(const Summary& summary, const std::filesystem::path& levelsFolder) const {
    const std::filesystem::path folder = levelsFolder / words.Language();
    // Everything in the language's folder goes first, so a run with fewer levels leaves no stale
    // files behind.
    std::filesystem::remove_all(folder);
    nlohmann::ordered_json chapters = nlohmann::ordered_json::array();
    // Counts in the same order as Generate, which keeps file numbers in step with level ids: the
    // level numbered 16 goes to chapter_02/level_0016.json.
    int gameLevelNumber = 0;
    for (std::size_t chapter = 0; chapter < summary.chapters.size(); ++chapter) {
        nlohmann::ordered_json files = nlohmann::ordered_json::array();
        for (const Level& level : summary.chapters[chapter]) {
            const std::string name = fmt::format("chapter_{:02}/level_{:04}.json", chapter, gameLevelNumber++);
            WriteFile(folder / name, LevelJson(level));
            files.push_back(name);
        }
        chapters.push_back(std::move(files));
    }
    WriteFile(folder / "levels.json", nlohmann::ordered_json{{"chapters", chapters}}.dump(1) + "\n");
    nlohmann::ordered_json challengeFiles = nlohmann::ordered_json::array();
    for (std::size_t index = 0; index < summary.challenges.size(); ++index) {
        const std::string name = fmt::format("challenge/challenge_{:03}.json", index);
        WriteFile(folder / name, LevelJson(summary.challenges[index]));
        challengeFiles.push_back(name);
    }
    // The challenges are wrapped as a single chapter, giving this file the same shape as
    // levels.json.
    WriteFile(folder / "challenges.json",
              nlohmann::ordered_json{{"chapters", nlohmann::ordered_json::array({challengeFiles})}}.dump(1) + "\n");
}

// Takes the first base that works. A plan for 7 letters tries 7, skips 8 and falls back to 6; one
// for 3 tries 3, then 4. The word counts stay as planned whichever length is used.
std::optional<LevelGenerator::Level> LevelGenerator::MakeLevel(const LevelPlan& plan, const std::string& id) {
    // The planned length first; a neighbouring one when that length has no base left.
    for (const std::size_t letters : {plan.letters, plan.letters + 1, plan.letters - 1}) {
        if (letters < 3 || letters > kLongest) {
            continue;
        }
        for (const std::size_t base : basesByLength[letters]) {
            if (std::optional<Level> level = TryBase(base, plan, id)) {
                return level;
            }
        }
    }
    return std::nullopt;
}

std::optional<LevelGenerator::Level> LevelGenerator::TryBase(std::size_t base, const LevelPlan& plan,
                                                             const std::string& id) {
    const WordList::Word& baseWord = words.Common()[base];
    // failedAt holds the lowest minimum this base has failed at. After a failure at 6 it is
    // refused for 6 or more without repeating the layout work, but is still tried for 5.
    if (usedLetterSets.contains(baseWord.letterSetKey) || plan.minWords >= failedAt[base]) {
        return std::nullopt;
    }
    const std::vector<std::size_t>& spelled = Subwords(base);
    // The count includes the base, which can be spelled from its own letters.
    if (spelled.size() < plan.minWords) {
        failedAt[base] = std::min(failedAt[base], plan.minWords);
        return std::nullopt;
    }
    // Each pairing of level and base gets its own generator, so draws spent on a rejected base do
    // not shift the next one.
    SeededRandom random(SeededRandom::Mix(seed, id + "/" + baseWord.text));
    // The base goes first because Build always places its first word; it is skipped in the loop
    // below so that it does not appear twice.
    std::vector<std::size_t> chosen{base};
    const std::size_t wanted = plan.list ? plan.maxWords : plan.maxWords + kSpareCandidates;
    for (const std::size_t word : spelled) {
        if (chosen.size() >= wanted) {
            break;
        }
        if (word != base) {
            chosen.push_back(word);
        }
    }
    Level level;
    level.id = id;
    level.list = plan.list;
    if (plan.list) {
        for (const std::size_t word : chosen) {
            BoardWord entry;
            entry.text = words.Common()[word].text;
            level.words.push_back(std::move(entry));
        }
    } else {
        std::vector<std::vector<std::string>> letters;
        for (const std::size_t word : chosen) {
            letters.push_back(words.Common()[word].letters);
        }
        const auto layout = Crossword::Build(letters, plan.minWords, plan.maxWords, random, kLayoutAttempts);
        if (!layout) {
            failedAt[base] = std::min(failedAt[base], plan.minWords);
            return std::nullopt;
        }
        level.rows = layout->rows;
        level.cols = layout->cols;
        level.drawing = Crossword::Draw(*layout, letters);
        for (const Crossword::Placed& placed : layout->words) {
            // placed.word indexes the letters list, which was filled in the order of chosen, so
            // chosen maps it back to the common word.
            level.words.push_back(
                {words.Common()[chosen[placed.word]].text, false, placed.vertical, placed.row, placed.col, {}});
        }
    }
    // The wheel and the coins share the generator used for the layout, so swapping these calls
    // would change both.
    level.letters = ShuffledLetters(baseWord, random);
    AddCoins(level, plan, random);
    // Marked only on success, so a rejected base stays available to a later level that asks for
    // fewer words.
    usedLetterSets.insert(baseWord.letterSetKey);
    return level;
}

// Scans the whole common list on the first call for a base and keeps the result, in list order.
// The reference points into that stored result.
const std::vector<std::size_t>& LevelGenerator::Subwords(std::size_t base) {
    if (!subwords[base]) {
        std::vector<std::size_t> found;
        const WordList::Word& baseWord = words.Common()[base];
        for (std::size_t i = 0; i < words.Common().size(); ++i) {
            const WordList::Word& word = words.Common()[i];
            // The length test turns away longer words before the bags are compared.
            if (word.letters.size() <= baseWord.letters.size() && baseWord.bag.Holds(word.bag)) {
                found.push_back(i);
            }
        }
        subwords[base] = std::move(found);
    }
    return *subwords[base];
}

// Shuffling the word indices and taking the first few picks distinct words; if the plan asks for
// more coin words than the level has, all of them get coins.
void LevelGenerator::AddCoins(Level& level, const LevelPlan& plan, SeededRandom& random) const {
    std::vector<std::size_t> order(level.words.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    random.Shuffle(order);
    for (std::size_t n = 0; n < plan.coinWords && n < order.size(); ++n) {
        BoardWord& word = level.words[order[n]];
        word.awardCoins = true;
        if (level.list) {
            continue;  // a list board puts a coin on every letter of a coin word
        }
        // Counts letters rather than bytes, as one letter may take several bytes in the text.
        const std::size_t length = words.Make(word.text).letters.size();
        std::vector<int> positions(length);
        for (std::size_t i = 0; i < length; ++i) {
            positions[i] = static_cast<int>(i);
        }
        random.Shuffle(positions);
        // Up to four letters give one coin, longer words two. Five positions shuffled to 3, 0, 4,
        // 1, 2 are cut to 3, 0 and sorted to 0, 3.
        positions.resize(length <= 4 ? 1 : 2);
        std::sort(positions.begin(), positions.end());
        word.coinIndices = std::move(positions);
    }
}

std::string LevelGenerator::ShuffledLetters(const WordList::Word& base, SeededRandom& random) const {
    std::vector<std::string> letters = base.letters;
    // A few tries to keep the wheel from spelling the base word as it stands.
    for (int attempt = 0; attempt < 8; ++attempt) {
        random.Shuffle(letters);
        std::string text;
        for (const std::string& letter : letters) {
            text += letter;
        }
        if (text != base.text) {
            return text;
        }
    }
    // Reached only when all eight shuffles spelled the base, as a word of one repeated letter
    // must; the last shuffle is then used as it is.
    std::string text;
    for (const std::string& letter : letters) {
        text += letter;
    }
    return text;
}

} // namespace PTQ::Tools
