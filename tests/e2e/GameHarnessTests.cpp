/*
 * Runs the whole headless game through the harness to check the harness itself, since the other
 * end-to-end tests lean on its answers. The first group lays controls of its own over the started
 * game, injects fingers, and compares what the controls heard with what the harness returned. The
 * second group ends one run and starts another on the same folder, to see what lasts on the
 * player's side and on the servers' side. There the first harness sits in an inner scope, because
 * only one may run at a time, while a shared folder handle outside that scope keeps the files
 * between runs. Time moves only when a test runs frames or advances the clock, so each wait is
 * counted in virtual seconds.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScratchImage.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/LevelData.h"
#include "game/gameplay/LetterWheel.h"
#include "game/gameplay/LetterWheelData.h"
#include "platform/assets/AssetPackClient.h"
#include "platform/store/StoreSheet.h"
#include "tests/e2e/GameHarness.h"
#include "tests/game/gameplay/LevelOnItsOwn.h"

namespace PTQ {
namespace {

// The running game with a shipped wheel of the test's own laid over the game's, holding the given
// letters.
struct WheelInTheGame : ::testing::Test {
    // Members are destroyed in reverse order, so `life` ends first and the game last, after the
    // level and the list of words. The wheel is a plain pointer into the scene, which the fixture
    // never deletes.
    GameHarness game;
    std::unique_ptr<LevelData> level;
    LetterWheel* wheel = nullptr;
    std::vector<std::string> heard;
    engine::Lifetime life;

    engine::LifetimeToken Token() const { return life.Token(); }
    void OnWord(const std::string& word) { heard.push_back(word); }

    // Starts the game, then builds the wheel and gives it the letters. The listener is added
    // before Setup, so `heard` holds every word the wheel reports from then on.
    void Show(const std::string& letters) {
        game.GiveConsent();
        ASSERT_TRUE(game.StartGame());
        const engine::UIBuilder canvas = engine::UIBuilder::Root("Board", "Screens", 5);
        const auto data = LetterWheelData::Load(GLYPHSTEAD_SOURCE_DIR "/data/config/letter_wheel.json");
        ASSERT_TRUE(data.has_value());
        wheel = &LetterWheel::Create(canvas.Object(), *data);
        wheel->transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        wheel->transform().SetAnchoredPosition({0, 450});
        wheel->OnWordSelected.Add(this, &WheelInTheGame::OnWord);
        wheel->Initialize();
        // The letters are pasted into the JSON as they are, so a quote or a backslash among them
        // would break it. The level has no words and an empty grid: a word reaches `heard` because
        // it was spelled, not because it is an answer. The fixture owns the level, so it is still
        // there after Show returns.
        level = std::make_unique<LevelData>(R"({"id":"en_0001","type":1,"letters":")" + letters +
                                            R"(","rowCount":0,"colCount":0,"words":[]})");
        wheel->Setup(LevelOnItsOwn(*level).InPlay());
    }
};

TEST_F(WheelInTheGame, SpellsByDraggingAcrossDistinctTilesAndRefusesWhatTheTilesLack) {
    Show("loop");
    // The tiles are l, o, o, p. "pool" needs p, both o's and l, so the second o has to come from
    // the other o tile.
    EXPECT_TRUE(game.SpellOnWheel(*wheel, "pool"));
    EXPECT_TRUE(game.SpellOnWheel(*wheel, "loop"));
    EXPECT_EQ(heard, (std::vector<std::string>{"pool", "loop"}));

    EXPECT_EQ(GameHarness::TilesFor(*wheel, "pol").size(), 3u);
    EXPECT_TRUE(GameHarness::TilesFor(*wheel, "lool").empty()) << "one l tile cannot give two l's";
    EXPECT_TRUE(GameHarness::TilesFor(*wheel, "oooo").empty());
    // "plop" asks for two p's and there is one. The count staying at 2 shows that no partial drag
    // was made before the refusal.
    EXPECT_FALSE(game.SpellOnWheel(*wheel, "plop"));
    EXPECT_EQ(heard.size(), 2u);
}

// Each of these letters takes two bytes in UTF-8, so matching byte by byte would look for eight
// tiles where the word needs four.
TEST_F(WheelInTheGame, SpellsCyrillicLettersByCodePoint) {
    Show("омтэ");
    EXPECT_TRUE(game.SpellOnWheel(*wheel, "этом"));
    EXPECT_EQ(heard, std::vector<std::string>{"этом"});
}

TEST(GameHarnessTap, WaitsForAButtonToGrowInThenPressesAndReleasesOnItsMiddle) {
    GameHarness game;
    game.GiveConsent();
    ASSERT_TRUE(game.StartGame());
    const engine::UIBuilder canvas = engine::UIBuilder::Root("Buttons", "Popups", 5);
    const engine::UIBuilder left = canvas.Child("Left");
    left.Anchor({0.25f, 0.5f}).Size({300, 200});
    const engine::UIBuilder right = canvas.Child("Right");
    right.Anchor({0.75f, 0.5f}).Size({300, 200});
    int leftClicks = 0;
    int rightClicks = 0;
    engine::Lifetime life;
    left.AddButton("L").onClick.AddListener(life.Token(), [&] { ++leftClicks; });
    right.AddButton("R").onClick.AddListener(life.Token(), [&] { ++rightClicks; });
    // The scale is zero before the tween starts, so the button has no size to press and grows to
    // full over 0.5 s.
    right.Object().transform().SetLocalScale({0, 0});
    engine::Tween::Scale(right.Object(), 1.0f, 0.5f);
    game.App().RunFrames(1);
    // A wait of 0.2 s ends while the 0.5 s tween is still running, so it must fail. The next wait
    // allows 1 s, more than the roughly 0.3 s left.
    ASSERT_FALSE(game.WaitUntilTappable(right.Object(), 0.2));

    ASSERT_TRUE(game.WaitUntilTappable(right.Object(), 1.0));
    game.Tap(right.Object());
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(leftClicks, 0);

    // This button is shown, still and at full size, so being switched off is the one thing that
    // keeps the wait from succeeding.
    left.Object().GetComponent<engine::Button>()->SetInteractable(false);
    EXPECT_FALSE(game.WaitUntilTappable(left.Object(), 0.5));
}

TEST(GameHarnessScratch, RubsACoverRowByRowWithAStrokeForEachRow) {
    GameHarness game;
    game.GiveConsent();
    ASSERT_TRUE(game.StartGame());
    const engine::UIBuilder canvas = engine::UIBuilder::Root("Card", "Popups", 5);
    const engine::UIBuilder area = canvas.Child("Cover");
    area.Size({700, 420});
    auto& cover = area.Object().AddComponent<engine::ScratchImage>();
    cover.SetBrushRadius(70);
    int strokes = 0;
    engine::Lifetime life;
    cover.onStrokeStopped.AddListener(life.Token(), [&] { ++strokes; });
    game.App().RunFrames(1);

    // One row is a band across the middle, end to end.
    ASSERT_TRUE(game.ScratchAcross(area.Object(), 1));
    EXPECT_EQ(strokes, 1);
    // A brush of radius 70 rubs a band 140 high out of 420, a third of the cover, which leaves
    // about 0.67. The bounds allow for the coarse cells and the round ends of the stroke.
    EXPECT_GT(cover.CoveredShare(), 0.5f);
    EXPECT_LT(cover.CoveredShare(), 0.8f);
    // The first and last cells of the middle row are checked because a stroke that stops short of
    // the sides could still pass the share test.
    EXPECT_FALSE(cover.IsCovered(0, cover.CellsPerSide() / 2));
    EXPECT_FALSE(cover.IsCovered(cover.CellsPerSide() - 1, cover.CellsPerSide() / 2));

    // Clear puts the whole cover back, so the second pass is measured alone. The stroke counter is
    // not reset: 1 + 4 gives the 5 expected below.
    cover.Clear();
    ASSERT_TRUE(game.ScratchAcross(area.Object(), 4));
    EXPECT_EQ(strokes, 5);
    EXPECT_LE(cover.CoveredShare(), 0.05f) << "rows a brush apart rub it all off";

    cover.Clear();
    area.Object().SetActive(false);
    EXPECT_FALSE(game.ScratchAcross(area.Object(), 4));
    // Still exactly full after the Clear above, so the refused call rubbed nothing off the hidden
    // cover.
    EXPECT_EQ(cover.CoveredShare(), 1.0f);
}

// The pause writes 4 to disk. The later 5 and the second key are set after that write, and Kill
// keeps the folder as it was even though the harness is still torn down at the end of the scope.
// The next run therefore reads 4 and finds no second key.
TEST(GameHarnessRestart, AKilledRunComesBackWithWhatItsPauseWroteAndNothingLater) {
    std::shared_ptr<GameHarness::UserFolder> folder;
    {
        GameHarness first;
        folder = first.Folder();
        first.GiveConsent();
        ASSERT_TRUE(first.StartGame());
        first.Settings().SetInt("HINT_USED_KEY", 4);
        first.PauseAndResume();
        first.Settings().SetInt("HINT_USED_KEY", 5);
        first.Settings().SetInt("BULLSEYE_USED_KEY", 1);
        first.Kill();
    }
    ASSERT_TRUE(std::filesystem::exists(folder->Path()));
    GameHarness second(folder);
    EXPECT_EQ(second.UserDir(), folder->Path());
    EXPECT_EQ(second.Settings().GetInt("HINT_USED_KEY"), 4);
    EXPECT_FALSE(second.Settings().HasKey("BULLSEYE_USED_KEY"));
    second.GiveConsent();
    ASSERT_TRUE(second.StartGame());
}

TEST(GameHarnessStore, AnOrderPaidOnTheWindowsSheetIsHeldForARestartOnTheSameFolder) {
    std::shared_ptr<GameHarness::UserFolder> folder;
    {
        GameHarness::Options options;
        // With this option a purchase opens a sheet to be confirmed, so the test can act as the
        // player and pay by a tap.
        options.adPages = true;
        GameHarness first(options);
        folder = first.Folder();
        first.GiveConsent();
        ASSERT_TRUE(first.StartGame());
        platform::LocalStoreClient& store = first.Store();
        engine::Lifetime life;
        // The callback is ignored and the connection is polled instead. Each store step is waited
        // for before the next: connected, then the product known, then the purchase.
        store.Connect(life.Token(), [](bool) {});
        ASSERT_TRUE(first.WaitFor([&] { return store.Connected(); }, 5.0));
        store.FetchProducts({{"com.glyphstead.coins_small", platform::ProductType::Consumable}});
        ASSERT_TRUE(first.WaitFor([&] { return store.GetProduct("com.glyphstead.coins_small").has_value(); }, 5.0));
        store.Purchase("com.glyphstead.coins_small");
        platform::StoreSheet* sheet = nullptr;
        // The condition also stores the sheet it finds, so the pointer is set for the lines below
        // as soon as the wait succeeds.
        ASSERT_TRUE(first.WaitFor(
            [&] { return (sheet = engine::GameObject::FindObjectOfType<platform::StoreSheet>()) != nullptr; }, 5.0));
        ASSERT_TRUE(first.WaitUntilTappable(sheet->btnConfirm->gameObject(), 5.0));
        first.App().Advance(0.5);
        first.Screenshot("store_sheet");
        first.Tap(sheet->btnConfirm->gameObject());
        // No extra wait is needed, because Tap runs a frame after lifting the finger and the
        // receipt is there by then.
        ASSERT_EQ(store.Receipts().size(), 1u);
        first.Kill();
    }
    GameHarness second(folder);
    // This run buys nothing, so its one receipt can only come from what the first run left behind.
    ASSERT_EQ(second.Store().Receipts().size(), 1u);
    EXPECT_EQ(second.Store().Receipts()[0].productId, "com.glyphstead.coins_small");
}

// Three events mark three moments. The first has a second to reach the server, the second gets one
// frame and is still queued at the kill, and the third is logged when the files are already fixed.
// The next run must find one record on the server, send the queued one within a second, and never
// show the third.
TEST(GameHarnessRestart, AKillKeepsTheServerFolderAndTheUserFoldersSubFolders) {
    std::shared_ptr<GameHarness::UserFolder> folder;
    {
        GameHarness first;
        folder = first.Folder();
        EXPECT_NE(first.ServerDir().parent_path(), first.UserDir()) << "the server is not in the player's folder";
        first.Analytics().LogEvent("sent_before_the_kill");
        first.App().Advance(1.0);
        first.Analytics().LogEvent("queued_at_the_kill");
        first.App().RunFrames(1);
        std::filesystem::create_directories(first.UserDir() / "packs");
        std::ofstream(first.UserDir() / "packs" / "pack.bin") << "pack";
        first.Kill();
        first.Analytics().LogEvent("after_the_kill");
        first.App().Advance(1.0);
    }
    GameHarness second(folder);
    EXPECT_TRUE(std::filesystem::exists(second.UserDir() / "packs" / "pack.bin"));
    // Read before this run has advanced any time, so it shows the server as the kill left it.
    ASSERT_EQ(second.ServerAnalytics().size(), 1u);
    second.App().Advance(1.0);
    std::vector<std::string> names;
    for (const platform::AnalyticsRecord& record : second.ServerAnalytics()) {
        names.push_back(record.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"sent_before_the_kill", "queued_at_the_kill"}));
}

TEST(GameHarnessAssets, APackDeliveredInOneRunIsOnTheDeviceAtTheNextStartOnTheSameFolder) {
    std::shared_ptr<GameHarness::UserFolder> folder;
    // A temporary folder of the test's own stands for the build's packs.
    const GameHarness::UserFolder packFolder;
    const std::filesystem::path& packs = packFolder.Path();
    std::filesystem::create_directories(packs / "chapter4");
    std::ofstream(packs / "manifest.json") << R"({"packs": {"chapter4": {"folder": "chapter4", "textures": ["t"]}}})";
    std::ofstream(packs / "chapter4/t.png") << "png";
    {
        GameHarness::Options options;
        options.packFolder = packs;
        options.platform = R"({"assets": {"downloadSeconds": 20}})";
        GameHarness first(options);
        folder = first.Folder();
        first.GiveConsent();
        ASSERT_TRUE(first.StartGame());
        // The client that the game looks up must be this harness's own, or the test would be
        // watching a different one.
        ASSERT_EQ(platform::AssetPackClient::Current(), &first.Assets());
        const auto request = first.Assets().RetrieveAssetPack("chapter4");
        first.App().Advance(10.0);
        // 10 s of a 20 s download is 0.5, with a little room for whole frames. The wait below
        // allows 15 s for the 10 s that remain.
        EXPECT_NEAR(request->DownloadProgress(), 0.5f, 0.05f);
        ASSERT_TRUE(first.WaitFor([&] { return request->IsDone(); }, 15.0));
        EXPECT_TRUE(std::filesystem::exists(first.UserDir() / "packs/chapter4/t.png"));
    }
    // With the source packs deleted, a finished request in the second run has to be served from
    // the player's folder.
    std::filesystem::remove_all(packs);
    GameHarness second(folder);
    EXPECT_TRUE(second.Assets().Delivered("chapter4"));
    EXPECT_TRUE(second.Assets().RetrieveAssetPack("chapter4")->IsDone()) << "served at once, with no pack folder";
}

// The first harness is held by pointer so that it can be ended in the middle of the scope, while
// the local handle still keeps the folder. Moving that handle into the second harness leaves the
// test without one, so the folder goes when the second run ends.
TEST(GameHarnessRestart, TheFolderGoesWithTheLastRunThatUsedIt) {
    std::filesystem::path path;
    std::filesystem::path server;
    {
        auto first = std::make_unique<GameHarness>();
        // Copied, because UserDir returns a reference into the folder object, which no longer
        // exists when the last checks run.
        path = first->UserDir();
        server = first->ServerDir();
        first->Analytics().LogEvent("app_open");
        first->App().Advance(1.0);
        EXPECT_TRUE(std::filesystem::exists(server / "analytics.jsonl"));
        std::shared_ptr<GameHarness::UserFolder> folder = first->Folder();
        first.reset();
        EXPECT_TRUE(std::filesystem::exists(path));
        GameHarness second(std::move(folder));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(server));
}

TEST(GameHarnessDevices, TwoPlayerFoldersOnOneServerShareTheCloudWhichGoesWithTheLastOfThem) {
    auto deviceA = std::make_shared<GameHarness::UserFolder>();
    auto deviceB = std::make_shared<GameHarness::UserFolder>(deviceA);
    const std::filesystem::path server = deviceA->ServerPath();
    EXPECT_EQ(deviceB->ServerPath(), server);
    EXPECT_NE(deviceB->Path(), deviceA->Path());
    // Declared outside both runs so that its token is still alive when the first game quits. The
    // upload is thus not dropped for want of an owner.
    engine::Lifetime owner;
    {
        GameHarness first(deviceA);
        // The game quits with the upload on its way: it still lands.
        first.Database().Update("au/ana", R"({"c": 120, "lc": 3})", owner.Token(), nullptr);
    }
    {
        GameHarness second(deviceB);
        std::optional<std::string> record;
        second.Database().Get("au/ana", owner.Token(),
                              [&](const platform::DatabaseClient::Read& read) { record = read.json; });
        ASSERT_TRUE(second.WaitFor([&] { return record.has_value(); }, 2.0));
        // The text comes back without the spaces it was sent with. The next check compares parsed
        // JSON, where spacing does not count.
        EXPECT_EQ(*record, R"({"c":120,"lc":3})");
        EXPECT_EQ(second.CloudRecord("ana"), nlohmann::ordered_json::parse(R"({"c": 120, "lc": 3})"));
        EXPECT_EQ(second.CloudRecord("boris"), std::nullopt);
    }
    // Device A's handle is dropped first, though the server folder was first its own, to show that
    // device B alone is enough to keep it.
    deviceA.reset();
    EXPECT_TRUE(std::filesystem::exists(server)) << "the other device still plays against it";
    deviceB.reset();
    EXPECT_FALSE(std::filesystem::exists(server));
}

} // namespace
} // namespace PTQ
