/*
 * Drives the asset bundle handler through a scripted pack client and simulated time, checking
 * which packs are requested, in what order and when. A test builds a catalogue, scripts how each
 * pack answers, then raises ProgressFetched or opens the popup and advances the app. It then
 * compares the client's requests with the chapters' art, the pack statuses, the analytics events
 * and the dialogs shown. Scripts, connection state and listeners have to be set before the event
 * that starts the download. The cases cover queue order, shared packs, time-outs, retries, loss of
 * connection and the cellular prompt.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/assets/AssetLibrary.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "game/backgrounds/AndroidAssetDownloader.h"
#include "tests/game/backgrounds/AssetPackFixture.h"

namespace PTQ {
namespace {

// The position is the chapter index, so A, B and C belong to chapters 2, 3 and 4, the ones the
// tests look up with Chapter().
const std::vector<std::string> kThreePacks{"", "", "A", "B", "C"};

struct AssetBundleHandlerTest : AssetPackFixture {
    void Run(double seconds) { app.Advance(seconds); }
    void ScriptAll(const PackScript& script) {
        for (const char* pack : {"A", "B", "C"}) {
            client.scripts[pack] = script;
        }
    }
    // A pack the handler does not list reads as None, so a missing entry fails the comparison
    // instead of dereferencing null.
    AssetDownloadingStatus Status(const std::string& pack) const {
        const AssetDownloadingStatus* status = handler->AllPacks().Find(pack);
        return status != nullptr ? *status : AssetDownloadingStatus::None;
    }
};

// The expected list serves twice: as the order of the client's requests and as the handler's final
// queue.
struct OrderCase {
    const char* name;
    int lastCompleted;
    std::vector<std::string> expected;
};

struct PackOrderTest : AssetBundleHandlerTest, ::testing::WithParamInterface<OrderCase> {};

// The pack of the chapter the player is in comes first; the others follow in catalogue order.
TEST_P(PackOrderTest, PacksAreFetchedOneAtATimeFromThePlayersChapter) {
    Build(kThreePacks);
    client.scripts["A"] = Delivers(1.0, {"brook"});
    client.scripts["B"] = Delivers(1.0, {"pines"});
    client.scripts["C"] = Delivers(1.0, {"harbour"});
    controller->SetLastCompletedLevelNumber(GetParam().lastCompleted);
    // Starts the fetching pass, so the scripts and the player's level are set above it.
    GameEvents::ProgressFetched();
    // Half a second falls inside the first one-second delivery, so a second request by now would
    // mean packs are fetched in parallel. The five seconds that follow leave room for all three
    // deliveries.
    Run(0.5);
    EXPECT_EQ(client.Requests().size(), 1u) << "one pack at a time";
    Run(5.0);
    EXPECT_EQ(client.Requests(), GetParam().expected);
    EXPECT_EQ(handler->FinalQueue(), GetParam().expected);
    // The start event belongs to the whole pass: three packs, one event.
    EXPECT_EQ(std::count(plain.names.begin(), plain.names.end(), "asset_bundle_download_start"), 1);
    for (int chapter : {2, 3, 4}) {
        EXPECT_TRUE(Chapter(chapter).CanLoadChapter()) << Chapter(chapter).packName;
        EXPECT_EQ(Chapter(chapter).thumbnailTexture, Chapter(chapter).ThumbnailName());
        EXPECT_TRUE(engine::AssetLibrary::HasTemplate(Chapter(chapter).BackgroundName()));
    }
    for (const char* pack : {"A", "B", "C"}) {
        EXPECT_EQ(Status(pack), AssetDownloadingStatus::Downloaded) << pack;
    }
}

// The queue wraps round: starting at B it runs on to C and then comes back to A. With 2 or -1 as
// the last completed level it starts at A and keeps catalogue order.
INSTANTIATE_TEST_SUITE_P(Orders, PackOrderTest,
                         ::testing::Values(OrderCase{"InPacksChapter", 5, {"B", "C", "A"}},
                                           OrderCase{"InABuiltInChapter", 2, {"A", "B", "C"}},
                                           OrderCase{"TutorialUnfinished", -1, {"A", "B", "C"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetBundleHandlerTest, WithEveryChapterEnterableNothingIsFetched) {
    Build({"", "", "", "", ""});
    GameEvents::ProgressFetched();
    Run(3.0);
    EXPECT_TRUE(client.Requests().empty());
    EXPECT_TRUE(handler->AllPacks().Empty());
    // Not even the start event goes out when there is nothing to fetch.
    EXPECT_TRUE(plain.names.empty());
}

// Two chapters on one pack: one request, and one delivery gives both their art, each raising
// its own event.
TEST_F(AssetBundleHandlerTest, ASharedPackIsFetchedOnceForBothChapters) {
    Build({"", "", "A", "A", "B"});
    client.scripts["A"] = Delivers(1.0, {"brook", "pines"});
    client.scripts["B"] = Delivers(1.0, {"harbour"});
    // Each chapter has its own counter, so one chapter raising its event twice cannot pass for
    // both raising it once.
    struct Unpacked {
        engine::Lifetime life;
        int count = 0;
        engine::LifetimeToken Token() const { return life.Token(); }
        void On() { ++count; }
    } brook, pines;
    Chapter(2).OnAssetUnpacked.Add(&brook, &Unpacked::On);
    Chapter(3).OnAssetUnpacked.Add(&pines, &Unpacked::On);
    GameEvents::ProgressFetched();
    Run(4.0);
    EXPECT_EQ(client.Requests(), (std::vector<std::string>{"A", "B"}));
    // The handler lists packs, not chapters: three chapters on A, A and B make two entries.
    EXPECT_EQ(handler->AllPacks().Size(), 2u);
    EXPECT_EQ(brook.count, 1);
    EXPECT_EQ(pines.count, 1);
    EXPECT_EQ(Chapter(2).bgPrefab, "brook_bg");
    EXPECT_EQ(Chapter(3).bgPrefab, "pines_bg");
}

// A pack whose art lacks the background still tells its chapter, which stays locked to entry.
TEST_F(AssetBundleHandlerTest, APackWithoutTheBackgroundLeavesTheChapterUnenterable) {
    Build({"", "", "A"});
    // Delivers with no names leaves the pack without art; the thumbnail is then added by hand, so
    // only the background is missing.
    PackScript thumbnailOnly = Delivers(1.0, {});
    thumbnailOnly.textures = {"brook_thumb"};
    client.scripts["A"] = thumbnailOnly;
    GameEvents::ProgressFetched();
    Run(2.0);
    EXPECT_EQ(Chapter(2).thumbnailTexture, "brook_thumb");
    EXPECT_TRUE(Chapter(2).bgPrefab.empty());
    EXPECT_FALSE(Chapter(2).CanLoadChapter());
}

TEST_F(AssetBundleHandlerTest, ATimeOutOfZeroFailsEveryAttemptAtItsFirstCheck) {
    Build({"", "", "A"}, {{"asset_downloading_timeout", 0}});
    // Delivery takes only half a second, so the time-out of zero is the only thing that can stop
    // it.
    client.scripts["A"] = Delivers(0.5, {"brook"});
    engine::LogCapture log;
    GameEvents::ProgressFetched();
    app.RunFrames(3);
    EXPECT_TRUE(log.Contains("[AssetBundle] A Download failed:weak_connection_error"));
    EXPECT_EQ(Status("A"), AssetDownloadingStatus::Failed);
    Run(5.0);
    EXPECT_FALSE(Chapter(2).CanLoadChapter()) << "no attempt lives long enough";
    // More than two requests show that a timed-out attempt is followed by a new request, not by
    // waiting on the old one.
    EXPECT_GT(client.Requests().size(), 2u);
}

// A second ask for a pack on its way hears nothing, and the asker goes on at once.
TEST_F(AssetBundleHandlerTest, ASecondRequestForAPackOnItsWayEndsWithoutAnswer) {
    Build({"", "", "A"});
    client.scripts["A"] = Delivers(2.0, {"brook"});
    // The test calls a downloader of its own and never raises ProgressFetched, so the handler's
    // queue adds no requests.
    AndroidAssetDownloader& downloader = handler->gameObject().AddComponent<AndroidAssetDownloader>();
    std::vector<std::string> heard;
    const auto delivered = [&](const std::string& name, std::shared_ptr<engine::AssetBundle>) {
        heard.push_back("delivered " + name);
    };
    const auto failed = [&](const std::string& name, const std::string& message) {
        heard.push_back("failed " + name + " " + message);
    };
    const engine::RoutineHandle first = downloader.DownloadAsset("A", delivered, failed, 60);
    const engine::RoutineHandle second = downloader.DownloadAsset("A", delivered, failed, 60);
    EXPECT_TRUE(first.IsRunning());
    // The second routine ends inside the call that starts it, while the first runs on until
    // delivery.
    EXPECT_TRUE(second.IsDone());
    Run(3.0);
    // Both calls passed the same callbacks, so a single entry proves the second got neither a
    // delivery nor a failure.
    EXPECT_EQ(heard, std::vector<std::string>{"delivered A"});
    EXPECT_EQ(client.Requests(), std::vector<std::string>{"A"});
    EXPECT_TRUE(downloader.DownloadingAssets().empty());
}

// With the popup closed a failing pack is tried again every half second plus the attempt; the
// retry event goes out on its 1st, 11th and 21st retry.
TEST_F(AssetBundleHandlerTest, AFailingPackIsRetriedSilentlyWithAnEventEveryTenthRetry) {
    Build({"", "", "A"});
    PackScript failing;
    failing.seconds = 1.0;
    failing.error = "NetworkError";
    client.scripts["A"] = failing;
    std::vector<std::size_t> eventsAtRequest;
    // Notes how many retry events have gone out at the moment of each request, which ties every
    // event to the retry it precedes.
    client.onRequest = [&](const std::string&) {
        eventsAtRequest.push_back(Heard("asset_bundle_download_retry").size());
    };
    GameEvents::ProgressFetched();
    // An attempt lasts 1 second and the pause 0.5, so requests come 1.5 seconds apart. Retry 21 is
    // due at about 31.5 seconds, and 36 leaves some slack for frame steps.
    Run(36.0);
    const std::vector<double> times = client.RequestTimes("A");
    ASSERT_GE(times.size(), 22u);
    for (std::size_t retry = 1; retry < times.size(); ++retry) {
        EXPECT_NEAR(times[retry] - times[retry - 1], 1.5, 0.1) << "retry " << retry;
    }
    // The first request is the first pass's; request k is retry k.
    for (std::size_t retry = 1; retry <= 21; ++retry) {
        // The division is on whole numbers: retries 1 to 10 give 1, retry 11 gives 1 + 10 / 10 = 2
        // and retry 21 gives 3. The event is counted before its own retry's request is made.
        EXPECT_EQ(eventsAtRequest[retry], 1 + (retry - 1) / 10) << "retry " << retry;
    }
    EXPECT_EQ(Heard("asset_bundle_download_retry").front(),
              "asset_bundle_download_retry failed_packs=A level_num=1 internet_status=online");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(Heard("asset_bundle_download_failed").front(),
              "asset_bundle_download_failed failed_packs=A reason=NetworkError");
}

// One way for a download to fail, with the popup open or closed. An empty dialog list also selects
// the branch of the test that expects a retry without the player.
struct ErrorCase {
    const char* name;
    std::optional<std::string> error;  // none: the attempt times out
    bool online;
    bool popupOpen;
    std::vector<std::string> failedEvents;
    std::vector<std::string> dialog;  // title and text; empty: no dialog, a retry at once
};

struct DownloadErrorTest : AssetBundleHandlerTest, ::testing::WithParamInterface<ErrorCase> {};

TEST_P(DownloadErrorTest, EachFailureIsToldAndTriedAgain) {
    const ErrorCase& c = GetParam();
    Build({"", "", "A"}, {{"asset_downloading_timeout", 2}});
    PackScript script;
    if (c.error) {
        script.seconds = 1.0;
        script.error = *c.error;
    } else {
        // With no delivery time the request never finishes, so the two-second time-out set above
        // ends the attempt.
        script.seconds = std::nullopt;
    }
    client.scripts["A"] = script;
    GameConstants::IsInternetConnected = c.online;
    // Opening the popup for chapter 2 starts the download itself, so ProgressFetched is raised
    // only in the closed cases.
    if (c.popupOpen) {
        OpenPopup(2);
    } else {
        GameEvents::ProgressFetched();
    }
    // Capturing from here misses nothing, since the earliest scripted failure is a second away.
    engine::LogCapture log;
    ASSERT_TRUE(app.RunUntil([&] { return log.Contains("A Download failed:"); }, 10.0));
    // One more frame lets the events and the dialog that follow the log line come out before they
    // are checked.
    app.RunFrames(1);
    EXPECT_EQ(Heard("asset_bundle_download_failed"), c.failedEvents);
    // The baseline for both branches: without a dialog the count must grow by itself, with one it
    // must stand still until Retry is pressed.
    const std::size_t requests = client.Requests().size();
    if (c.dialog.empty()) {
        EXPECT_TRUE(dialogs.shown.empty());
        Run(1.0);
        EXPECT_GT(client.Requests().size(), requests) << "tried again at once";
        return;
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0], (std::vector<std::string>{"retry_assetbundle", c.dialog[0], c.dialog[1], "Retry"}));
    Run(5.0);
    EXPECT_EQ(client.Requests().size(), requests) << "the player's Retry is awaited";
    ASSERT_EQ(dialogs.lastActions.size(), 1u);
    // Runs the dialog's action as the Retry button would. Exactly one new request must follow, so
    // pressing it does not also set off a silent retry.
    dialogs.lastActions[0]();
    Run(1.0);
    EXPECT_EQ(client.Requests().size(), requests + 1);
}

const std::vector<std::string> kNoStorage{"Not enough space",
                                          "There is not enough free space on your device for the new chapter. Free up "
                                          "some space and try again."};
const std::vector<std::string> kDownloading{"Download failed",
                                            "The chapter's art could not be downloaded. Please try again."};
const std::vector<std::string> kWeak{"Weak connection",
                                     "Your internet connection seems slow. Please try again in a moment."};

// InsufficientStorage is reported as no_storage, while other errors keep their own name. A
// time-out sends a failure event only when offline; online it sends none and shows the weak
// connection dialog if the popup is open. Offline, even an open popup gets no dialog and the
// download is retried.
INSTANTIATE_TEST_SUITE_P(
    Errors, DownloadErrorTest,
    ::testing::Values(
        ErrorCase{"StorageClosed", "InsufficientStorage", true, false,
                  {"asset_bundle_download_failed failed_packs=A reason=no_storage"}, {}},
        ErrorCase{"StorageOpen", "InsufficientStorage", true, true,
                  {"asset_bundle_download_failed failed_packs=A reason=no_storage"}, kNoStorage},
        ErrorCase{"OtherClosed", "NetworkError", true, false,
                  {"asset_bundle_download_failed failed_packs=A reason=NetworkError"}, {}},
        ErrorCase{"OtherOpen", "NetworkError", true, true,
                  {"asset_bundle_download_failed failed_packs=A reason=NetworkError"}, kDownloading},
        ErrorCase{"TimeOutOnlineClosed", std::nullopt, true, false, {}, {}},
        ErrorCase{"TimeOutOnlineOpen", std::nullopt, true, true, {}, kWeak},
        ErrorCase{"TimeOutOfflineOpen", std::nullopt, false, true,
                  {"asset_bundle_download_failed failed_packs=A reason=no_internet"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Offline, attempts time out again and again: the "no_internet" failure goes out once per pack
// for the handler's life.
TEST_F(AssetBundleHandlerTest, AnOfflineTimeOutIsReportedOncePerPack) {
    Build({"", "", "A", "B"}, {{"asset_downloading_timeout", 1}});
    GameConstants::IsInternetConnected = false;
    // C gets a script too, but it is not in this catalogue and so is never requested.
    ScriptAll(Delivers(1.0, {}));
    GameEvents::ProgressFetched();
    Run(20.0);
    // Several attempts on A must have timed out, or the single event per pack below would prove
    // nothing.
    EXPECT_GT(client.RequestTimes("A").size(), 5u);
    EXPECT_EQ(Heard("asset_bundle_download_failed"),
              (std::vector<std::string>{"asset_bundle_download_failed failed_packs=A reason=no_internet",
                                        "asset_bundle_download_failed failed_packs=B reason=no_internet"}));
    EXPECT_EQ(Heard("asset_bundle_download_retry").front(),
              "asset_bundle_download_retry failed_packs=A level_num=1 internet_status=offline");
}

// A pack a retry pass took up while offline never reports "no_internet" when it then times out.
TEST_F(AssetBundleHandlerTest, APackRetriedWhileOfflineNeverReportsNoInternet) {
    Build({"", "", "A"}, {{"asset_downloading_timeout", 1}});
    GameConstants::IsInternetConnected = false;
    // The first attempt fails with an error, not a time-out, so the retry pass takes the pack up
    // before any no_internet event could have gone out.
    PackScript failsAtOnce;
    failsAtOnce.seconds = 0.0;
    failsAtOnce.error = "NetworkError";
    client.scripts["A"] = failsAtOnce;
    GameEvents::ProgressFetched();
    // The script is swapped only after that first failure. The new one neither delivers nor fails,
    // so from here on attempts end by timing out.
    ASSERT_TRUE(app.RunUntil([&] { return !Heard("asset_bundle_download_failed").empty(); }, 5.0));
    client.scripts["A"] = PackScript{std::nullopt, platform::AssetPackRequest::NoError, std::nullopt, true, {}, {}};
    Run(10.0);
    EXPECT_GT(client.RequestTimes("A").size(), 3u) << "its attempts time out";
    EXPECT_EQ(Heard("asset_bundle_download_failed"),
              std::vector<std::string>{"asset_bundle_download_failed failed_packs=A reason=NetworkError"});
}

// The connection coming back starts a retry pass, which brings the pack that made no progress.
TEST_F(AssetBundleHandlerTest, TheConnectionComingBackResumesTheDownload) {
    // The limit of 60 seconds is longer than the whole 13-second run, so no time-out can end the
    // request and cause a second one.
    Build({"", "", "A"}, {{"asset_downloading_timeout", 60}});
    GameConstants::IsInternetConnected = false;
    client.scripts["A"] = Delivers(2.0, {"brook"});
    GameEvents::ProgressFetched();
    Run(10.0);
    EXPECT_FALSE(Chapter(2).CanLoadChapter()) << "no progress offline";
    GameEvents::ChangeInternetState(true);
    Run(3.0);
    EXPECT_TRUE(Chapter(2).CanLoadChapter());
    EXPECT_EQ(client.Requests(), std::vector<std::string>{"A"}) << "the request on its way delivered";
}

// Declining the cellular download reports a failure at once; the request still waits for Wi-Fi
// and delivers, and the retry it caused asks for nothing new.
TEST_F(AssetBundleHandlerTest, ADeclinedCellularDownloadStillDeliversOverWifi) {
    Build({"", "", "A"});
    PackScript cellular = Delivers(1.0, {"brook"});
    // Over Wi-Fi the pack needs 5 seconds of waiting and 1 of delivery. The first check, at 1
    // second, falls before that, and the second, at 7 seconds, after it.
    cellular.wifiSeconds = 5.0;
    cellular.acceptCellular = false;
    client.scripts["A"] = cellular;
    GameEvents::ProgressFetched();
    Run(1.0);
    EXPECT_EQ(client.Count("cellular"), 1);
    EXPECT_EQ(Status("A"), AssetDownloadingStatus::Downloading) << "the retry took it up again";
    // The declined prompt is no error of the request itself, so the event's reason is NoError.
    EXPECT_EQ(Heard("asset_bundle_download_failed"),
              std::vector<std::string>{"asset_bundle_download_failed failed_packs=A reason=NoError"});
    EXPECT_FALSE(Chapter(2).CanLoadChapter());
    Run(6.0);
    EXPECT_TRUE(Chapter(2).CanLoadChapter());
    // One request in all: the retry joined the download already waiting instead of asking again.
    EXPECT_EQ(client.Requests(), std::vector<std::string>{"A"});
    EXPECT_EQ(Status("A"), AssetDownloadingStatus::Downloaded);
}

TEST_F(AssetBundleHandlerTest, AnAcceptedCellularDownloadGoesOnAtOnce) {
    Build({"", "", "A"});
    PackScript cellular = Delivers(1.0, {"brook"});
    // Wi-Fi would come only after 30 seconds, so a chapter enterable within 2 shows that the
    // cellular answer let the download through. The test relies on the script accepting cellular
    // by default.
    cellular.wifiSeconds = 30.0;
    client.scripts["A"] = cellular;
    GameEvents::ProgressFetched();
    Run(2.0);
    EXPECT_TRUE(Chapter(2).CanLoadChapter());
    EXPECT_TRUE(Heard("asset_bundle_download_failed").empty());
}

// A new queue stops the old pass before its next pack; the download it waited for runs on and
// still brings its pack.
TEST_F(AssetBundleHandlerTest, APassStoppedInsideItsDownloadStillGetsThePack) {
    Build(kThreePacks);
    client.scripts["A"] = Delivers(5.0, {"brook"});
    client.scripts["B"] = Delivers(1.0, {"pines"});
    client.scripts["C"] = Delivers(1.0, {"harbour"});
    GameEvents::ProgressFetched();
    Run(1.0);
    // Raised again while A is one second into its five-second delivery, which replaces the queue
    // the first pass was working through.
    GameEvents::ProgressFetched();
    Run(0.5);
    EXPECT_EQ(client.Requests(), (std::vector<std::string>{"A", "B"})) << "A on its way is passed over";
    // B is delivered at about 2 seconds and C at about 3, while A arrives at about 5 from its
    // first request. The run ends at 7.5, and no pack has been asked for twice.
    Run(6.0);
    EXPECT_EQ(client.Requests(), (std::vector<std::string>{"A", "B", "C"}));
    for (int chapter : {2, 3, 4}) {
        EXPECT_TRUE(Chapter(chapter).CanLoadChapter()) << Chapter(chapter).packName;
    }
}

} // namespace
} // namespace PTQ
