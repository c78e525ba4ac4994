/*
 * Checks the delivery of asset packs by a local client that copies them from a pack folder into a
 * user folder, both inside a temporary root. A test writes a manifest and files, builds a client
 * from a JSON section, asks for a pack and advances the app, on whose clock the scripted download
 * runs. The copy counts as delivered only when it is whole, and then outlives the client. An
 * opener passed to the client notes each folder it opens. Tests that loop over cases clear the
 * user folder first, because a delivered pack would skip the download.
 */
#include "platform/assets/LocalAssetPackClient.h"
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/JsonText.h"
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/net/NetworkReachability.h"
#include "platform/common/PlatformFile.h"

namespace platform {
namespace {

using Kind = LocalAssetPackClient::Call::Kind;

// The folder of chapter5 differs from its name, so a test can tell whether the delivered copy is
// placed by pack name or by source folder.
constexpr const char* kManifest = R"({"packs": {
    "chapter4": {"folder": "chapter4", "textures": ["chapter4_thumb", "chapter4_far"], "templates": ["chapter4_bg"]},
    "chapter5": {"folder": "nested/chapter5", "textures": ["chapter5_thumb"], "templates": []}
}})";

// Stands for the bundle reader: remembers which folder it was given.
class FolderBundle : public engine::AssetBundle {
public:
    FolderBundle(std::string name, std::filesystem::path folder) : name(std::move(name)), folder(std::move(folder)) {}
    const std::string& Name() const override { return name; }
    // Loads nothing: the tests ask a bundle only for its name and its folder.
    engine::TextureId LoadTexture(std::string_view) override { return engine::NoTexture; }
    engine::Template LoadTemplate(std::string_view) override { return {}; }

    std::string name;
    std::filesystem::path folder;
};

class LocalAssetPackClientTest : public ::testing::Test {
protected:
    // The process id and a random number keep test runs that share the temporary folder apart. The
    // files are written before any client exists, since a client reads them from disk.
    LocalAssetPackClientTest()
        : root(std::filesystem::temp_directory_path() /
               ("glyphstead-assets-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device()()))) {
        engine::NetworkReachability::Force(true);
        Write("packs/manifest.json", kManifest);
        for (const char* file : {"chapter4/chapter4_thumb.png", "chapter4/chapter4_far.png", "chapter4/chapter4_bg.json",
                                 "nested/chapter5/chapter5_thumb.png"}) {
            // Each file holds its own path as text, so a copy shows which source it came from.
            Write(std::string("packs/") + file, std::string("bytes of ") + file);
        }
    }
    ~LocalAssetPackClientTest() override {
        // Lifts the forced network state, which would otherwise stay for later tests, and removes
        // the delivered packs with the rest of the root.
        engine::NetworkReachability::Force(std::nullopt);
        std::filesystem::remove_all(root);
    }

    // Creates the folders on the way and replaces a file that is already there, which the tests
    // use to swap the manifest.
    void Write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((root / file).parent_path());
        std::ofstream(root / file, std::ios::binary) << text;
    }

    // A client over the test's pack folder and user folder, the section given as the platform file's.
    std::unique_ptr<LocalAssetPackClient> Client(const std::string& section = "{}") {
        // The section is pasted in as JSON text, so "{}" gives an empty section and with it the
        // defaults.
        const PlatformFile file(engine::JsonText::ParseOrdered(
            *std::make_unique<std::istringstream>(R"({"assets": )" + section + "}")));
        // The opener holds a pointer to the fixture, so a client must not outlive it. Its calls
        // are counted in opened, which shows whether a bundle was opened again or reused.
        return std::make_unique<LocalAssetPackClient>(AssetPackBehaviour::From(file, root / "packs"), root / "user",
                                                      [this](const std::string& name, const std::filesystem::path& folder) {
                                                          opened.push_back(folder);
                                                          return std::make_shared<FolderBundle>(name, folder);
                                                      });
    }

    // Gives an empty path when the request has no bundle, as the cast of a null pointer is null,
    // so a comparison fails instead of crashing.
    static std::filesystem::path FolderOf(const AssetPackRequest& request) {
        const auto* bundle = dynamic_cast<const FolderBundle*>(request.Bundle().get());
        return bundle == nullptr ? std::filesystem::path() : bundle->folder;
    }

    std::filesystem::path root;
    engine::TestApp app;
    std::vector<std::filesystem::path> opened;
};

TEST_F(LocalAssetPackClientTest, EachScriptDrivesTheRequestOnTheAppsClock) {
    // The time runs from the request and not from the check before it.
    struct Check {
        double atSeconds;
        bool done;
        std::string error;
        float progress;
    };
    struct Case {
        const char* name;
        std::string section;
        std::string pack;
        std::vector<Check> checks;
        bool delivered;
    };
    // Progress is time over download time: 1.0 of 2 seconds gives 0.5. An error at progress 0.5
    // therefore falls at 1.0 second, between the checks at 0.5 and 1.1. Names that are not offered
    // fail at 0.0, before the app moves at all, while a silent pack is still at zero after two
    // minutes.
    const std::vector<Case> cases = {
        {"two seconds by default", "{}", "chapter4", {{1.0, false, "NoError", 0.5f}, {2.1, true, "NoError", 1.0f}}, true},
        {"a slow pack", R"({"packs": {"chapter4": {"downloadSeconds": 20}}})", "chapter4",
         {{10.0, false, "NoError", 0.5f}, {20.1, true, "NoError", 1.0f}}, true},
        {"the defaults for every pack", R"({"downloadSeconds": 4})", "chapter5",
         {{2.0, false, "NoError", 0.5f}, {4.1, true, "NoError", 1.0f}}, true},
        {"a full disk half way", R"({"packs": {"chapter4": {"error": "InsufficientStorage", "errorAtProgress": 0.5}}})",
         "chapter4", {{0.5, false, "NoError", 0.25f}, {1.1, true, "InsufficientStorage", 0.5f}}, false},
        {"a network error at once", R"({"packs": {"chapter4": {"error": "NetworkError"}}})", "chapter4",
         {{0.02, true, "NetworkError", 0.0f}}, false},
        {"another pack's script is not this one's", R"({"packs": {"chapter5": {"error": "NetworkError"}}})", "chapter4",
         {{2.1, true, "NoError", 1.0f}}, true},
        {"silence", R"({"packs": {"chapter4": {"silent": true}}})", "chapter4", {{120.0, false, "NoError", 0.0f}}, false},
        {"a name the manifest does not offer", "{}", "chapter9", {{0.0, true, "PackUnavailable", 0.0f}}, false},
        {"a name that is a path", "{}", "../packs/chapter4", {{0.0, true, "PackUnavailable", 0.0f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, chapter4 delivered by one case would be served at once in the next, and
        // its script would never run.
        std::filesystem::remove_all(root / "user");
        auto client = Client(c.section);
        const auto request = client->RetrieveAssetPack(c.pack);
        double elapsed = 0.0;
        for (const Check& check : c.checks) {
            // Advances by the difference only: checks at 1.0 and 2.1 move the app by 1.0 and then
            // by 1.1.
            app.Advance(check.atSeconds - elapsed);
            elapsed = check.atSeconds;
            SCOPED_TRACE(check.atSeconds);
            EXPECT_EQ(request->IsDone(), check.done);
            EXPECT_EQ(request->Error(), check.error);
            EXPECT_NEAR(request->DownloadProgress(), check.progress, 0.02f);
        }
        // A bundle and the delivered state go together; a failed or silent request has neither.
        EXPECT_EQ(request->Bundle() != nullptr, c.delivered);
        EXPECT_EQ(client->Delivered(c.pack), c.delivered);
        EXPECT_FALSE(request->IsWaitingForWifi());
    }
}

TEST_F(LocalAssetPackClientTest, ADeliveredPackIsCopiedIntoThePlayersFolderAndOpenedFromThere) {
    auto client = Client();
    const auto request = client->RetrieveAssetPack("chapter5");
    app.Advance(2.1);
    ASSERT_TRUE(request->IsDone());
    // The copy goes under the name of the pack, although its source lies in nested/chapter5.
    const std::filesystem::path delivered = root / "user/packs/chapter5";
    EXPECT_EQ(FolderOf(*request), delivered);
    EXPECT_EQ(request->Bundle()->Name(), "chapter5");
    std::ifstream copied(delivered / "chapter5_thumb.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "bytes of nested/chapter5/chapter5_thumb.png");
    // The copy is built in a folder with this suffix and then moved into place, so nothing may be
    // left there after a delivery.
    EXPECT_FALSE(std::filesystem::exists(root / "user/packs/chapter5.partial"));

    const auto again = client->RetrieveAssetPack("chapter5");
    EXPECT_TRUE(again->IsDone()) << "a pack on the device is there at once";
    EXPECT_EQ(again->Bundle(), request->Bundle()) << "one bundle per pack";
    // The second request did not call the opener again.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(LocalAssetPackClientTest, DeliveredPacksAreServedAtOnceAfterARestartOnTheSameFolder) {
    {
        // This client ends with the block, so the next one can learn of the pack only from the
        // user folder.
        auto client = Client();
        const auto request = client->RetrieveAssetPack("chapter4");
        app.Advance(2.1);
        ASSERT_TRUE(request->IsDone());
    }
    // The pack folder is gone (another build): what is on the device stays.
    std::filesystem::remove_all(root / "packs");
    // The silent script would hold a download for good, so a finished request proves that the pack
    // came from the device.
    auto client = Client(R"({"packs": {"chapter4": {"silent": true}}})");
    EXPECT_TRUE(client->Delivered("chapter4"));
    const auto request = client->RetrieveAssetPack("chapter4");
    EXPECT_TRUE(request->IsDone()) << "done at the first poll";
    EXPECT_EQ(request->Error(), "NoError");
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(FolderOf(*request), root / "user/packs/chapter4");
    // This pack was never delivered, and with the pack folder gone there is nothing to offer it
    // from.
    EXPECT_EQ(client->RetrieveAssetPack("chapter5")->Error(), "PackUnavailable");
}

TEST_F(LocalAssetPackClientTest, APackLeftHalfCopiedByACrashIsNeverServed) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
    };
    // A pack is whole when its record can be read and the files it lists exist. The last case has
    // a valid record with an empty list, but in the folder of an unfinished copy, where even a
    // good record does not count.
    const std::vector<Case> cases = {
        {"files without the record", {{"chapter4/chapter4_thumb.png", "x"}}},
        {"a record whose file is gone",
         {{"chapter4/delivered.pack.json", R"({"files": ["chapter4_thumb.png", "chapter4_bg.json"]})"},
          {"chapter4/chapter4_thumb.png", "x"}}},
        {"a damaged record", {{"chapter4/delivered.pack.json", "{\"files\": [\"chapt"}}},
        {"the copy before its move into place",
         {{"chapter4.partial/chapter4_thumb.png", "x"}, {"chapter4.partial/delivered.pack.json", R"({"files": []})"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root / "user");
        for (const auto& [file, text] : c.files) {
            Write("user/packs/" + file, text);
        }
        // Starts before the client is built, so the message is caught whether the leftovers are
        // found while building it or at the first question.
        engine::LogCapture log;
        auto client = Client();
        EXPECT_FALSE(client->Delivered("chapter4"));
        EXPECT_TRUE(log.Contains("is not a whole pack; it is cleared away"));
        // The leftovers must not shorten the download: it takes the default two seconds, as if
        // nothing had been there.
        const auto request = client->RetrieveAssetPack("chapter4");
        EXPECT_FALSE(request->IsDone()) << "downloaded anew";
        app.Advance(2.1);
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), "NoError");
        // None of the leftovers had this file, so its presence shows that the pack was copied
        // afresh and in full.
        EXPECT_TRUE(std::filesystem::exists(root / "user/packs/chapter4/chapter4_bg.json"));
        EXPECT_FALSE(std::filesystem::exists(root / "user/packs/chapter4.partial"));
    }
}

TEST_F(LocalAssetPackClientTest, TheCellularQuestionHoldsOrReleasesTheDownload) {
    // The script is the pack's own; succeeded and accepted are what the asker is told. A failed
    // question reports false for both and leaves the request waiting, as a refusal does.
    struct Case {
        const char* name;
        std::string script;
        bool succeeded;
        bool accepted;
        // Seconds after the answer until the pack is there; negative: never.
        double deliveredAfter;
    };
    const std::vector<Case> cases = {
        {"the player accepts", R"({"waitForWifi": true})", true, true, 2.0},
        {"the player declines", R"({"waitForWifi": true, "cellularAnswer": "decline"})", true, false, -1.0},
        {"the question fails", R"({"waitForWifi": true, "cellularAnswer": "fail"})", false, false, -1.0},
        {"declined, then Wi-Fi comes",
         R"({"waitForWifi": true, "cellularAnswer": "decline", "wifiSeconds": 10})", true, false, 8.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root / "user");
        // The latency is a member of the section, while the script belongs to one pack. A latency
        // of 1 second puts the answer 3 seconds after the request, as the question is asked at 2.
        auto client = Client(R"({"latencySeconds": 1, "packs": {"chapter4": )" + c.script + "}}");
        const auto request = client->RetrieveAssetPack("chapter4");
        app.Advance(2.0);
        EXPECT_TRUE(request->IsWaitingForWifi());
        EXPECT_FALSE(request->IsDone());
        EXPECT_FLOAT_EQ(request->DownloadProgress(), 0.0f) << "nothing moves while it waits";
        EXPECT_EQ(request->Error(), "NoError");

        // Declared inside the loop, so it lives until the end of the case and the answer finds its
        // asker.
        engine::Lifetime owner;
        std::optional<std::pair<bool, bool>> answer;
        client->ShowCellularDataConfirmation(owner.Token(), [&answer](bool succeeded, bool accepted) {
            answer = std::pair(succeeded, accepted);
        });
        EXPECT_EQ(client->Count(Kind::CellularQuestion, "chapter4"), 1u);
        app.Advance(0.9);
        EXPECT_FALSE(answer) << "the player takes the latency to answer";
        app.Advance(0.2);
        // An assertion, because the next line reads the value and would be undefined without one.
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, std::pair(c.succeeded, c.accepted));
        // Only a yes ends the wait at this moment. When Wi-Fi is scripted for later, the request
        // is still waiting here.
        EXPECT_EQ(request->IsWaitingForWifi(), !c.accepted);
        // A wait without a yes or Wi-Fi has no time limit, so after a minute the request is
        // neither done nor failed.
        if (c.deliveredAfter < 0.0) {
            app.Advance(60.0);
            EXPECT_TRUE(request->IsWaitingForWifi());
            EXPECT_FALSE(request->IsDone());
            continue;
        }
        // The time is now 3.1 seconds after the request. After a yes at 3.0 the download ends at
        // 5.0, and the checks fall at 4.9 and 5.2. With Wi-Fi at 10 it ends at 12.0, between the
        // checks at 11.8 and 12.1.
        app.Advance(c.deliveredAfter - 0.2);
        EXPECT_FALSE(request->IsDone());
        app.Advance(0.3);
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), "NoError");
        EXPECT_FALSE(request->IsWaitingForWifi());
    }
}

TEST_F(LocalAssetPackClientTest, AnAnswerToAnAskerWhoHasGoneIsDropped) {
    // Set on the section and not under a pack, so it applies to every pack without a script of its
    // own.
    auto client = Client(R"({"waitForWifi": true})");
    const auto request = client->RetrieveAssetPack("chapter4");
    bool heard = false;
    {
        // The asker is gone as soon as the block ends, before the answer is due. Its token must
        // keep the callback from running, while the answer itself still takes effect on the
        // download.
        engine::Lifetime owner;
        client->ShowCellularDataConfirmation(owner.Token(), [&heard](bool, bool) { heard = true; });
    }
    app.Advance(3.0);
    EXPECT_FALSE(heard);
    EXPECT_TRUE(request->IsDone()) << "the player's yes still lets the download go";
}

TEST_F(LocalAssetPackClientTest, OfflineNothingMovesAndTheDownloadGoesOnOnceOnline) {
    auto client = Client();
    const auto request = client->RetrieveAssetPack("chapter4");
    // A quarter of the two seconds is done. The 30 seconds offline must add nothing and raise no
    // error, which leaves 1.5 seconds: not done at 1.4, done at 1.6.
    app.Advance(0.5);
    engine::NetworkReachability::Force(false);
    app.Advance(30.0);
    EXPECT_FALSE(request->IsDone());
    EXPECT_NEAR(request->DownloadProgress(), 0.25f, 0.02f);
    engine::NetworkReachability::Force(true);
    app.Advance(1.4);
    EXPECT_FALSE(request->IsDone());
    app.Advance(0.2);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "NoError");
}

TEST_F(LocalAssetPackClientTest, ANewRequestAfterACancelOrAFailureResumesWhereTheLastStopped) {
    // With 10 seconds for the whole pack, each second is 0.1 of progress. The failure waits at 0.6
    // and may happen once.
    auto client = Client(R"({"packs": {"chapter4": {"downloadSeconds": 10, "error": "NetworkError",
                                                    "errorAtProgress": 0.6, "errorTimes": 1}}})");
    const auto first = client->RetrieveAssetPack("chapter4");
    app.Advance(3.0);
    // A cancel takes effect within the call, so the request is done without another frame.
    first->AttemptCancel();
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(first->Error(), "Canceled");
    EXPECT_EQ(first->Bundle(), nullptr);
    app.Advance(5.0);
    EXPECT_NEAR(first->DownloadProgress(), 0.3f, 0.02f) << "a cancelled request stays where it stopped";

    const auto second = client->RetrieveAssetPack("chapter4");
    EXPECT_NE(second, first);
    EXPECT_NEAR(second->DownloadProgress(), 0.3f, 0.02f);
    // From 0.3 to the failure at 0.6 takes 3.0 seconds. A download begun again from zero would be
    // at 0.31 and still running.
    app.Advance(3.1);
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(second->Error(), "NetworkError") << "the scripted failure, once";

    const auto third = client->RetrieveAssetPack("chapter4");
    EXPECT_NEAR(third->DownloadProgress(), 0.6f, 0.02f);
    // Starts at 0.6 and needs 4.0 seconds more, so it is not done at 3.9 and done at 4.1. The one
    // scripted failure is used up and does not return at the same point.
    app.Advance(3.9);
    EXPECT_FALSE(third->IsDone());
    app.Advance(0.2);
    EXPECT_TRUE(third->IsDone());
    EXPECT_EQ(third->Error(), "NoError");
    third->AttemptCancel();
    EXPECT_EQ(third->Error(), "NoError") << "a delivered pack cannot be cancelled";

    // Calls are counted whether they had an effect or not: the cancel after the delivery changed
    // nothing and is still the second.
    EXPECT_EQ(client->Count(Kind::Retrieve, "chapter4"), 3u);
    EXPECT_EQ(client->Count(Kind::Cancel, "chapter4"), 2u);
}

TEST_F(LocalAssetPackClientTest, APackAskedForAgainOnItsWayIsTheSameRequest) {
    auto client = Client(R"({"packs": {"chapter4": {"error": "NetworkError", "errorAtProgress": 0.5}}})");
    const auto first = client->RetrieveAssetPack("chapter4");
    app.Advance(0.5);
    const auto second = client->RetrieveAssetPack("chapter4");
    // The very same object is returned, so both askers see one download and one result.
    EXPECT_EQ(second, first);
    EXPECT_NE(client->RetrieveAssetPack("chapter5"), first);
    // The failure is due at 1.0 second, half of the default two, and the time is now 1.5.
    app.Advance(1.0);
    ASSERT_TRUE(first->IsDone());
    EXPECT_NE(client->RetrieveAssetPack("chapter4"), first) << "once it failed, a new request";
    // The joined call and the one after the failure are counted too; the request for chapter5 is
    // kept apart by its name.
    EXPECT_EQ(client->Count(Kind::Retrieve, "chapter4"), 3u);
}

TEST_F(LocalAssetPackClientTest, OnlyTheFoldersInsideThePackFolderAreRead) {
    // A real file with a name the packs ask for, so a client that followed one of the paths below
    // would find it and deliver it.
    Write("outside/chapter4_thumb.png", "not the game's");
    std::filesystem::create_directory_symlink(root / "outside", root / "packs/link");
    // The manifest is replaced before the client is built. Its folders try to leave by climbing,
    // by an absolute path, by climbing after a valid start and through a link, and one pack puts
    // the path in a texture name instead.
    Write("packs/manifest.json", R"({"packs": {
        "climbs": {"folder": "../outside", "textures": ["chapter4_thumb"]},
        "absolute": {"folder": ")" + (root / "outside").string() + R"(", "textures": ["chapter4_thumb"]},
        "hidden": {"folder": "chapter4/../../outside", "textures": ["chapter4_thumb"]},
        "linked": {"folder": "link", "textures": ["chapter4_thumb"]},
        "../climbs": {"folder": "chapter4", "textures": ["chapter4_thumb"]},
        "badnames": {"folder": "chapter4", "textures": ["../../outside/chapter4_thumb"]},
        "missing": {"folder": "chapter4", "textures": ["chapter4_gone"]},
        "chapter4": {"folder": "chapter4", "textures": ["chapter4_thumb"]}
    }})");
    struct Case {
        const char* pack;
        std::string error;
    };
    engine::LogCapture log;
    // With no download time, two frames are enough for a pack to finish or fail.
    auto client = Client(R"({"downloadSeconds": 0})");
    // A folder whose text is wrong is not offered at all, hence PackUnavailable. The link looks
    // like a plain name and is found out only when it is followed, so that pack fails later with
    // InternalError, as does one whose file is not there.
    for (const Case& c : {Case{"climbs", "PackUnavailable"}, Case{"absolute", "PackUnavailable"},
                          Case{"hidden", "PackUnavailable"}, Case{"linked", "InternalError"},
                          Case{"badnames", "NoError"}, Case{"missing", "InternalError"}, Case{"chapter4", "NoError"}}) {
        SCOPED_TRACE(c.pack);
        const auto request = client->RetrieveAssetPack(c.pack);
        app.RunFrames(2);
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), c.error);
    }
    EXPECT_TRUE(log.Contains("must name a relative folder inside the pack folder"));
    EXPECT_TRUE(log.Contains("leads out of the pack folder"));
    // Counts the entries of the folder; the empty braces stand for the end of the iteration.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "user/packs/badnames"), {}), 1)
        << "a name that is a path is left out: only the record is there";
    // A pack that fails during the copy leaves no folder behind, so a later client cannot take it
    // for delivered.
    EXPECT_FALSE(std::filesystem::exists(root / "user/packs/linked"));
    EXPECT_FALSE(std::filesystem::exists(root / "user/packs/missing"));
    EXPECT_FALSE(std::filesystem::exists(root / "user/packs/climbs"));
}

TEST_F(LocalAssetPackClientTest, AManifestThatCannotBeReadOffersNoPack) {
    // The texts go from no JSON at all, through a cut-off object, to valid JSON with the wrong
    // type at each level. None may throw or offer a pack, even where only the texture list is
    // wrong.
    for (const char* text : {"", "{\"packs\": {\"chapter4\": {\"folder\": \"chap", "[]", R"({"packs": []})",
                             R"({"packs": {"chapter4": "chapter4"}})", R"({"packs": {"chapter4": {"folder": 4}}})",
                             R"({"packs": {"chapter4": {"folder": "chapter4", "textures": "chapter4_thumb"}}})"}) {
        SCOPED_TRACE(text);
        Write("packs/manifest.json", text);
        // A new client for each text, so that the manifest just written is the one it works from.
        auto client = Client();
        EXPECT_EQ(client->RetrieveAssetPack("chapter4")->Error(), "PackUnavailable");
    }
    // A manifest that does not exist gives the same error to the asker, but has a log message of
    // its own.
    std::filesystem::remove(root / "packs/manifest.json");
    engine::LogCapture log;
    EXPECT_EQ(Client()->RetrieveAssetPack("chapter4")->Error(), "PackUnavailable");
    EXPECT_TRUE(log.Contains("no pack manifest at"));
}

TEST_F(LocalAssetPackClientTest, TheSectionsMembersOverTheDefaultsAndEachOther) {
    engine::LogCapture log;
    // Some values are wrong on purpose: a progress above 1, zero error times, "NoError" as an
    // error, an unknown answer and a pack that is not an object. The good ones beside them must
    // still be taken.
    const PlatformFile file(engine::JsonText::ParseOrdered(*std::make_unique<std::istringstream>(R"({"assets": {
        "folder": "/elsewhere/packs", "latencySeconds": 2, "downloadSeconds": 5, "waitForWifi": true,
        "errorAtProgress": 1.5, "errorTimes": 0, "error": "NoError", "cellularAnswer": "maybe",
        "packs": {"chapter4": {"error": "NetworkError", "errorTimes": 3, "wifiSeconds": 4, "silent": true},
                  "chapter5": "fast"}}})")));
    // The path passed here is a fallback: the folder named in the file wins, and the last check
    // gets the fallback back from an empty file.
    const AssetPackBehaviour behaviour = AssetPackBehaviour::From(file, "/build/packs");
    EXPECT_EQ(behaviour.folder, "/elsewhere/packs");
    EXPECT_DOUBLE_EQ(behaviour.latencySeconds, 2.0);
    // A pack without an entry gets the section's own script, with the wrong members at their
    // defaults: a progress of 1.5 becomes 0.0, and zero error times leave the count unset.
    const AssetPackBehaviour::Script& other = behaviour.For("chapter6");
    EXPECT_DOUBLE_EQ(other.downloadSeconds, 5.0);
    EXPECT_TRUE(other.waitForWifi);
    EXPECT_DOUBLE_EQ(other.errorAtProgress, 0.0);
    EXPECT_FALSE(other.errorTimes);
    EXPECT_TRUE(other.error.empty());
    EXPECT_EQ(other.cellularAnswer, AssetPackBehaviour::CellularAnswer::Accept);
    // Three layers meet here: the download time comes from the section, the error from the pack,
    // and whatever neither sets from the defaults.
    const AssetPackBehaviour::Script& chapter4 = behaviour.For("chapter4");
    EXPECT_DOUBLE_EQ(chapter4.downloadSeconds, 5.0) << "a pack's script starts from the defaults";
    EXPECT_EQ(chapter4.error, "NetworkError");
    EXPECT_EQ(chapter4.errorTimes, 3);
    EXPECT_EQ(chapter4.wifiSeconds, 4.0);
    EXPECT_TRUE(chapter4.silent);
    // A pack entry in the wrong form is left out altogether, so chapter5 would use the section's
    // script.
    EXPECT_FALSE(behaviour.packs.contains("chapter5"));
    // The log names a wrong member by its full path, which tells a pack's entry from the
    // section's.
    for (const char* member : {"assets.errorAtProgress", "assets.errorTimes", "assets.error", "assets.cellularAnswer",
                               "assets.packs.chapter5"}) {
        EXPECT_TRUE(log.Contains(member)) << member;
    }
    EXPECT_EQ(AssetPackBehaviour::From(PlatformFile(), "/build/packs").folder, "/build/packs");
}

} // namespace
} // namespace platform
