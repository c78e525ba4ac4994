/*
 * Sets up a small game scene for powerup tests and lets them put their own level and progress into
 * it. Build writes the configuration, starts the ads, loads the scene and then begins recording
 * hub events. GridLevel or ListLevel next makes a level from JSON and passes it to Adopt, which
 * stores it with its progress; Found and Place may then edit that progress before Start plays the
 * level. The level helpers reach everything through the controller, so they need Build first.
 * Static flags and hub listeners outlive a test, so the destructor resets them.
 */
#include "tests/game/gameplay/PowerupFixture.h"
#include <nlohmann/json.hpp>
#include <filesystem>
#include <fstream>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"

namespace PTQ {

namespace {

// One template serves both board types, which share the animateInCells switch. It is turned off
// before the first frame runs, so tests need not wait for cells to animate in. The board belongs
// to its game object; callers keep just a reference.
template <typename Board>
Board& MakeBoard(const std::string& name) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetSizeDelta({1000, 800});
    Board& board = object.AddComponent<Board>();
    board.animateInCells = false;
    return board;
}

} // namespace

void PowerupHubRecorder::OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters) {
    // An event without a level number still gets its colon, so "x" is stored as "x:" and with
    // level 5 as "x:5". The key is checked before At reads it.
    analytics.push_back(name + ":" + (parameters.Contains("level_num") ? parameters.At("level_num") : ""));
}

void PowerupHubRecorder::Listen() {
    GameEvents::OnRefreshPowerups.Add(this, &PowerupHubRecorder::OnRefresh);
    GameEvents::OnChangeInteractionGameplay.Add(this, &PowerupHubRecorder::OnGameplayButtons);
    GameEvents::OnButtonInteractionChanged.Add(this, &PowerupHubRecorder::OnHud);
    GameEvents::OnHighlightGrid.Add(this, &PowerupHubRecorder::OnHighlight);
    GameEvents::OnShowLetterRevealFeature.Add(this, &PowerupHubRecorder::OnGift);
    GameEvents::OnPauseChallengeTimer.Add(this, &PowerupHubRecorder::OnChallengeTimer);
    GameEvents::OnLogAnalyticsDictEvent.Add(this, &PowerupHubRecorder::OnAnalytics);
}

PowerupFixture::PowerupFixture() {
    engine::TweenRunner::Install(app);
    // A fixed seed makes random choices repeat from run to run.
    engine::Random::Seed(11);
    Preferences::SetIsTutorialCompleted(true);
    GameConstants::IsInternetConnected = true;
    GameConstants::isPowerupActive = false;
}

PowerupFixture::~PowerupFixture() {
    // The destructor body runs before the members are destroyed, so the ads are reset while the
    // app and the scene objects are still there.
    ads.reset();
    GameConstants::isPowerupActive = false;
    GameConstants::isChallengeModeActive = false;
    GameConstants::ChallengeRewardedVideoStarted = false;
    GameConstants::IsInternetConnected = false;
    GameEvents::Clear();
}

void PowerupFixture::Build(const nlohmann::json& remote) {
    std::ifstream shipped(std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/remote_defaults.json");
    nlohmann::ordered_json defaults = nlohmann::ordered_json::parse(shipped);
    // These values replace the shipped ones and are in turn replaced by the caller's. The caller's
    // loop swaps whole top-level keys and does not merge them: passing letter_reveal_feature with
    // just unlockLevel would lose countPerLevel and incorrectWordNum.
    defaults["letter_reveal_feature"] = {{"unlockLevel", 1}, {"countPerLevel", 2}, {"incorrectWordNum", 3}};
    defaults["level_diff_tag_data"] = {{"data", nlohmann::json::array()}};
    defaults["letter_reveal_experiment"] = true;
    for (const auto& [key, value] : remote.items()) {
        defaults[key] = value;
    }
    const std::filesystem::path file = folder.Root() / "remote_defaults.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene opens it.
    std::ofstream(file) << defaults.dump();
    // The service's own table holds the same values.
    ads.Start(app, nlohmann::json::parse(defaults.dump()));

    // The path is captured by value because the scene builder can run after Build has returned.
    // Each load points grid, list and controller at the new objects.
    engine::SceneManager::Register("Game", [this, file](engine::Scene&) {
        // A configuration object that already exists is kept, so loading the scene again does not
        // add a second one.
        if (RemoteConfigInitialize::Instance() == nullptr) {
            engine::GameObject::Create("RemoteConfig").AddComponent<RemoteConfigInitialize>(file);
        }
        grid = &MakeBoard<WordBoardGrid>("WordBoardGrid");
        list = &MakeBoard<WordBoardList>("WordBoardList");
        controller = &engine::GameObject::Create("GameController").AddComponent<GameController>(folder.Load());
        controller->wordBoardGrid = grid;
        controller->wordBoardList = list;
        // The rocket template adds nothing to its object, so fireworks have something to spawn
        // without needing real particles.
        controller->fireworkParticlePrefab = engine::Template("Rocket", [](engine::GameObject&) {});
    });
    engine::SceneManager::LoadScene("Game");
    app.RunFrames(2);
    // Listening starts after the first two frames, so events raised during them are not in the
    // records.
    hub.Listen();
    ads.LoadFirstAd();
}

void PowerupFixture::UseAds(platform::AdsBehaviour::Rewarded rewarded) {
    ads.Use(rewarded);
}

LevelData& PowerupFixture::GridLevel(int rows, int cols, const std::vector<PlacedWord>& words) {
    // Type 0 is the grid layout with a cell for each word; the list level below uses type 1, no
    // rows or columns, and no positions. Both share one id, so adopting a second level also
    // replaces the first one's progress.
    nlohmann::json level = {{"id", "en_0005"}, {"type", 0}, {"letters", "abc"}, {"rowCount", rows},
                            {"colCount", cols}, {"words", nlohmann::json::array()}};
    for (const PlacedWord& word : words) {
        level["words"].push_back({{"word", word.word}, {"awardCoins", false}, {"vertical", word.vertical},
                                  {"rowIndex", word.row}, {"colIndex", word.col}, {"coinIndices", {}}});
    }
    return Adopt(LevelData(level.dump(), "en"));
}

LevelData& PowerupFixture::ListLevel(const std::vector<std::string>& words) {
    nlohmann::json level = {{"id", "en_0005"}, {"type", 1}, {"letters", "abc"}, {"rowCount", 0}, {"colCount", 0},
                            {"words", nlohmann::json::array()}};
    for (const std::string& word : words) {
        level["words"].push_back({{"word", word}, {"awardCoins", false}});
    }
    return Adopt(LevelData(level.dump(), "en"));
}

LevelData& PowerupFixture::Adopt(LevelData level, std::optional<LevelSaveData> saved) {
    // Pack index 1 matches the chapter that Chapter() returns, PackInfos()[1].
    level.SetGameLevelNumber(5);
    level.SetPackIndex(1);
    std::vector<LevelData> levels;
    levels.push_back(std::move(level));
    Chapter().SetLevelDatas(std::move(levels));
    // Runs after the level is in its chapter, because Level() reads it back from there and fresh
    // progress is built from that stored copy. insert_or_assign matters: a plain insert would keep
    // older progress under the same id.
    controller->LevelSaveDatas().insert_or_assign(Level().Id(), saved ? std::move(*saved) : LevelSaveData(Level()));
    return Level();
}

void PowerupFixture::Found(const std::string& text) {
    // The text must be a word of the level in play, since the lookup result is dereferenced
    // unchecked.
    const WordData& word = Word(text);
    Progress().foundWords.push_back(word.Word());
    for (int i = 0; i < static_cast<int>(word.LetterCount()); ++i) {
        // Where two found words cross, the shared cell is written twice with the same letter,
        // which does no harm.
        const auto [row, col] = word.CellOf(i);
        Place(row, col, word, i);
    }
}

void PowerupFixture::Place(int row, int col, const WordData& word, int letterIndex) {
    // The test words are plain ASCII, one byte a letter.
    Progress().SetCharacter(row, col, static_cast<char32_t>(word.Letter(static_cast<std::size_t>(letterIndex))[0]));
}

void PowerupFixture::Start() {
    // Needs an adopted level, because InPlay looks up both the chapter and its first level. The
    // one frame after it lets the started level update before the test looks at it.
    controller->StartLevel(InPlay());
    app.RunFrames(1);
}

int PowerupFixture::HintedLetters() const {
    int count = 0;
    for (const WordData& word : Level().Words()) {
        for (int i = 0; i < static_cast<int>(word.LetterCount()); ++i) {
            // Hints are counted by word and letter index, not by cell: if "cat" and "car" cross at
            // their c and both have index 0 marked, that cell counts as 2.
            count += Hinted(word.Word(), i) ? 1 : 0;
        }
    }
    return count;
}

} // namespace PTQ
