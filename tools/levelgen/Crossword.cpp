/*
 * Builds crossword layouts by repeated greedy attempts and can draw the result as text. Each
 * attempt puts the first word in the middle of an empty board, then offers the other words one at
 * a time to a search that lines them up with letters already there and takes the best-scoring
 * legal spot. The finished attempt is shifted so that its bounding box starts at row 0, column 0,
 * and is kept only if it ranks above the best so far. Scoring and shuffling both draw from the
 * caller's generator, so the result depends on its state on entry.
 */
#include "tools/levelgen/Crossword.h"
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <tuple>

namespace PTQ::Tools {

namespace {

// This is 40, with the middle at 20. A layout covers the middle cell and spans at most 12, so its
// cells stay within 9 to 31 both ways.
constexpr int kCanvas = 2 * Crossword::kMaxSide + 16;

struct Cell {
    // Points into the word given to Place, which must outlive the board; null marks an empty cell.
    const std::string* letter = nullptr;
    // Which directions already have a word through this cell. With both set it is a crossing and
    // can take no further word.
    bool across = false;
    bool down = false;
};

// One attempt's board: a canvas large enough to grow in any direction from its middle.
class Board {
public:
    // Cells off the canvas count as empty, so neighbours can be probed freely. At has no such
    // check, and its callers must know the cell is inside.
    bool Filled(int r, int c) const { return Inside(r, c) && cells[Index(r, c)].letter != nullptr; }
    const Cell& At(int r, int c) const { return cells[Index(r, c)]; }

    // Crossings made by the word there, or -1 when it may not go there.
    int Crossings(const std::vector<std::string>& word, int row, int col, bool vertical) const {
        const int dr = vertical ? 1 : 0;
        const int dc = vertical ? 0 : 1;
        const int length = static_cast<int>(word.size());
        // The cells just before and just after the word must be empty, or it would run on into
        // another word's letters.
        if (Filled(row - dr, col - dc) || Filled(row + dr * length, col + dc * length)) {
            return -1;
        }
        int crossings = 0;
        for (int k = 0; k < length; ++k) {
            const int r = row + dr * k;
            const int c = col + dc * k;
            if (!Inside(r, c)) {
                return -1;
            }
            const Cell& cell = At(r, c);
            if (cell.letter) {
                // A matching letter is not enough: a word already running this way through the
                // cell would be overlaid rather than crossed.
                if (*cell.letter != word[static_cast<std::size_t>(k)] || (vertical ? cell.down : cell.across)) {
                    return -1;
                }
                ++crossings;
            } else if (Filled(r + dc, c + dr) || Filled(r - dc, c - dr)) {
                // A new letter needs empty cells on both sides of the word's line, which for a
                // vertical word are (r, c + 1) and (r, c - 1). Cells already filled skip this
                // test, because the word being crossed occupies those neighbours.
                return -1;
            }
        }
        return crossings;
    }

    // Checks nothing itself: apart from the first word on an empty board, a spot must have passed
    // Crossings.
    void Place(const std::vector<std::string>& word, int row, int col, bool vertical) {
        for (std::size_t k = 0; k < word.size(); ++k) {
            const int r = row + (vertical ? static_cast<int>(k) : 0);
            const int c = col + (vertical ? 0 : static_cast<int>(k));
            Cell& cell = cells[Index(r, c)];
            cell.letter = &word[k];
            (vertical ? cell.down : cell.across) = true;
            top = std::min(top, r);
            bottom = std::max(bottom, r);
            left = std::min(left, c);
            right = std::max(right, c);
            // A crossing cell is listed a second time here, but BestPlacement then skips both
            // entries because the cell has both directions set.
            filled.emplace_back(r, c);
        }
    }

    // The bounding box's height and width once the span (row, col)-(endRow, endCol) is added.
    std::pair<int, int> SizeWith(int row, int col, int endRow, int endCol) const {
        return {std::max(bottom, endRow) - std::min(top, row) + 1, std::max(right, endCol) - std::min(left, col) + 1};
    }

    const std::vector<std::pair<int, int>>& FilledCells() const { return filled; }
    int Top() const { return top; }
    int Left() const { return left; }
    int Rows() const { return bottom - top + 1; }
    int Cols() const { return right - left + 1; }

private:
    static bool Inside(int r, int c) { return r >= 0 && c >= 0 && r < kCanvas && c < kCanvas; }
    static std::size_t Index(int r, int c) { return static_cast<std::size_t>(r * kCanvas + c); }

    std::array<Cell, kCanvas * kCanvas> cells{};
    std::vector<std::pair<int, int>> filled;
    // The reversed extremes let the first letter placed set all four bounds. Until then Rows and
    // Cols must not be used.
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
};

struct Candidate {
    int row = 0;
    int col = 0;
    bool vertical = false;
    // Smaller is better: past the preferred side, area, longer side, more crossings, then a
    // random tie-break.
    std::tuple<bool, int, int, int, std::uint64_t> score{true, std::numeric_limits<int>::max(), 0, 0, 0};
};

// Tries the word at right angles through every filled cell that is not yet a crossing, once for
// each of its letters that matches the cell. For C-A-T over an A at (20, 21) in an across word, k
// is 1, so the word would start at (19, 21) and run down.
std::optional<Candidate> BestPlacement(const Board& board, const std::vector<std::string>& word,
                                       SeededRandom& random) {
    std::optional<Candidate> best;
    const int length = static_cast<int>(word.size());
    for (const auto& [r, c] : board.FilledCells()) {
        const Cell& cell = board.At(r, c);
        if (cell.across && cell.down) {
            continue;
        }
        const bool vertical = cell.across;
        for (int k = 0; k < length; ++k) {
            if (word[static_cast<std::size_t>(k)] != *cell.letter) {
                continue;
            }
            const int row = vertical ? r - k : r;
            const int col = vertical ? c : c - k;
            const int crossings = board.Crossings(word, row, col, vertical);
            if (crossings < 1) {
                continue;
            }
            const auto [rows, cols] =
                board.SizeWith(row, col, row + (vertical ? length - 1 : 0), col + (vertical ? 0 : length - 1));
            if (rows > Crossword::kMaxSide || cols > Crossword::kMaxSide) {
                continue;
            }
            const bool roomy = rows > Crossword::kPreferredSide || cols > Crossword::kPreferredSide;
            // Tuples compare from the left, so a 5 x 6 box (30) beats a 4 x 8 one (32) whatever
            // their crossings. Crossings are negated because smaller wins. Each spot that gets
            // this far costs one random draw, even if it loses, so moving the checks above changes
            // later draws.
            const std::tuple<bool, int, int, int, std::uint64_t> score{roomy, rows * cols, std::max(rows, cols),
                                                                       -crossings, random.Next()};
            if (!best || score < best->score) {
                best = Candidate{row, col, vertical, score};
            }
        }
    }
    return best;
}

} // namespace

std::optional<Crossword::Layout> Crossword::Build(const std::vector<std::vector<std::string>>& words,
                                                  std::size_t minWords, std::size_t maxWords, SeededRandom& random,
                                                  int attempts) {
    // The first word is placed without going through BestPlacement, so its length has to be
    // checked here. The empty test also protects the size() - 1 below.
    if (words.empty() || static_cast<int>(words[0].size()) > kMaxSide) {
        return std::nullopt;
    }
    std::optional<Layout> best;
    // Here larger is better, the reverse of Candidate's score: word count comes first, so 8 words
    // on 12 x 9 beat 7 words on 8 x 8.
    auto rank = [](const Layout& layout) {
        const bool roomy = layout.rows > kPreferredSide || layout.cols > kPreferredSide;
        return std::make_tuple(layout.words.size(), !roomy, -layout.rows * layout.cols, -std::max(layout.rows, layout.cols));
    };
    std::vector<std::size_t> order(words.size() - 1);
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i + 1;
    }
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // The first attempt keeps the caller's order, so words given early get the first chance at
        // a spot.
        if (attempt > 0) {
            random.Shuffle(order);
        }
        auto board = std::make_unique<Board>();
        const bool firstDown = attempt % 2 == 1;
        const int middle = kCanvas / 2;
        const int half = static_cast<int>(words[0].size()) / 2;
        board->Place(words[0], firstDown ? middle - half : middle, firstDown ? middle : middle - half, firstDown);
        std::vector<Placed> placed{{0, firstDown ? middle - half : middle, firstDown ? middle : middle - half, firstDown}};
        for (const std::size_t index : order) {
            if (placed.size() >= maxWords) {
                break;
            }
            // A word without a legal spot is dropped for this attempt, and is not tried again
            // after later words have opened new ones.
            if (const auto spot = BestPlacement(*board, words[index], random)) {
                board->Place(words[index], spot->row, spot->col, spot->vertical);
                placed.push_back({index, spot->row, spot->col, spot->vertical});
            }
        }
        Layout layout{std::move(placed), board->Rows(), board->Cols()};
        // Canvas positions become positions within the bounding box.
        for (Placed& word : layout.words) {
            word.row -= board->Top();
            word.col -= board->Left();
        }
        // The strict comparison keeps the earlier attempt on a tie.
        if (!best || rank(layout) > rank(*best)) {
            best = std::move(layout);
        }
    }
    if (!best || best->words.size() < minWords) {
        return std::nullopt;
    }
    return best;
}

// The words must be the list given to Build, since each placed word is an index into it. A
// crossing cell is written twice with the same letter.
std::string Crossword::Draw(const Layout& layout, const std::vector<std::vector<std::string>>& words) {
    std::vector<std::vector<std::string>> grid(static_cast<std::size_t>(layout.rows),
                                               std::vector<std::string>(static_cast<std::size_t>(layout.cols), "."));
    for (const Placed& word : layout.words) {
        const auto& letters = words[word.word];
        for (std::size_t k = 0; k < letters.size(); ++k) {
            const int r = word.row + (word.vertical ? static_cast<int>(k) : 0);
            const int c = word.col + (word.vertical ? 0 : static_cast<int>(k));
            grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = letters[k];
        }
    }
    std::string text;
    for (const auto& row : grid) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            text += (c ? " " : "") + row[c];
        }
        text += '\n';
    }
    return text;
}

} // namespace PTQ::Tools
