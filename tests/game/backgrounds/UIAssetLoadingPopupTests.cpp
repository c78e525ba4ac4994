/*
 * Tests the popup that shows a chapter's download, using scripted packs and simulated time. Each
 * test builds the chapters with their pack names, scripts the delivery, opens the popup and
 * advances the clock past the moments of interest. The script has to be set before the popup
 * opens, because a request copies it when made. Results are read from the bar, the recorded ways
 * of closing, the client's request log and the chapter itself.
 */
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "tests/game/backgrounds/AssetPackFixture.h"

namespace PTQ {
namespace {

// When the HUD's back button was made usable or not.
struct BackButtonRecorder {
    engine::Lifetime life;
    std::vector<std::pair<double, bool>> changes;
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnInteraction(const GameEvents::Keys& keys, bool interactable) {
        // The keys must equal the back key alone; an event about other buttons is ignored.
        if (keys == GameEvents::Keys{HudKeys::kBack}) {
            changes.emplace_back(engine::Time::time, interactable);
        }
    }
};

struct UIAssetLoadingPopupTest : AssetPackFixture {
    void Run(double seconds) { app.Advance(seconds); }
    bool Open() const { return popups->IsPopupActive(PopupIDs::assetProgressPopup); }
};

TEST_F(UIAssetLoadingPopupTest, TheBarFollowsOnlyTheChaptersPackAndStartsEmptyOnEveryShow) {
    // The position in the list is the chapter number, so "A" belongs to chapter 2, the one opened,
    // and "B" to chapter 3.
    Build({"", "", "A", "B"});
    // At 100 s long, the download has reached only 1/100 after the first second, far from the 0.7
    // and 0.6 sent by hand below.
    client.scripts["A"] = Delivers(100.0, {"brook"});
    OpenPopup(2);
    Run(1.0);
    EXPECT_NEAR(Popup().Progress(), 0.01f, 0.01f) << "the pack's own progress";
    GameEvents::UpdateDownloadProgress("B", 0.7f);
    EXPECT_NEAR(Popup().Progress(), 0.01f, 0.01f) << "another pack's progress changes nothing";
    // No frame runs between the event and the check, so the bar cannot yet have gone back to the
    // pack's own progress.
    GameEvents::UpdateDownloadProgress("A", 0.6f);
    EXPECT_FLOAT_EQ(Popup().Progress(), 0.6f);

    OpenPopup(2);
    EXPECT_FLOAT_EQ(Popup().Progress(), 0.0f) << "a second show starts at 0";
    Run(0.5);
    EXPECT_GT(Popup().Progress(), 0.0f) << "and follows the download again";
}

// Each show asks for a fresh retry, tells analytics where the player came from, and shows only
// the HUD's back button, usable after 0.3 s.
TEST_F(UIAssetLoadingPopupTest, ShowingRetriesAtOnceAndLetsTheBackButtonWorkAfterAMoment) {
    Build({"", "", "A"});
    client.scripts["A"] = Delivers(100.0, {"brook"});
    // With level 2 completed the player is on level 3, the number expected in the analytics event.
    controller->SetLastCompletedLevelNumber(2);
    GameConstants::AssetLoadingFrom = "loading_from_play_button";
    BackButtonRecorder back;
    // Subscribed before the popup opens, because the first change, switching the button off,
    // belongs to the show itself.
    GameEvents::OnButtonInteractionChanged.Add(&back, &BackButtonRecorder::OnInteraction);
    const double shownAt = engine::Time::time;
    OpenPopup(2);
    app.RunFrames(2);
    EXPECT_EQ(client.Requests(), std::vector<std::string>{"A"}) << "the show started the download";
    EXPECT_EQ(Heard("asset_loading_screen_shown"),
              std::vector<std::string>{"asset_loading_screen_shown coming_from=loading_from_play_button level_num=3"});
    Run(1.0);
    // An ASSERT, since the lines below index both entries.
    ASSERT_EQ(back.changes.size(), 2u);
    EXPECT_FALSE(back.changes[0].second);
    EXPECT_TRUE(back.changes[1].second);
    // The small allowance absorbs rounding in the summed frame times; the upper bound of 0.4
    // leaves room for the change to land on a later frame.
    EXPECT_GE(back.changes[1].first - shownAt, 0.3 - 1e-6);
    EXPECT_LT(back.changes[1].first - shownAt, 0.4);
    EXPECT_NEAR(Popup().titleRect->AnchoredPosition().y, UIAssetLoadingPopup::kTitleEndY, 1.0f);
}

TEST_F(UIAssetLoadingPopupTest, TheChaptersArtClosesItNotCancelled) {
    Build({"", "", "A"});
    client.scripts["A"] = Delivers(2.0, {"brook"});
    OpenPopup(2);
    // One second more than the 2 s delivery, leaving time for the popup to react.
    Run(3.0);
    EXPECT_FALSE(Open());
    EXPECT_EQ(closes, std::vector<std::string>{"arrived"});
    EXPECT_TRUE(Chapter(2).CanLoadChapter());
}

// The art event closes it even when the pack held no background; the chapter stays unenterable.
TEST_F(UIAssetLoadingPopupTest, APackWithoutTheBackgroundStillClosesIt) {
    Build({"", "", "A"});
    PackScript thumbnailOnly = Delivers(1.0, {});
    // The delivery succeeds and brings a texture, so only the absent background keeps the chapter
    // from loading.
    thumbnailOnly.textures = {"brook_thumb"};
    client.scripts["A"] = thumbnailOnly;
    OpenPopup(2);
    Run(2.0);
    EXPECT_EQ(closes, std::vector<std::string>{"arrived"});
    EXPECT_FALSE(Chapter(2).CanLoadChapter());
}

// Closed by the back key, the popup lets go of the chapter: the art arriving later closes nothing.
TEST_F(UIAssetLoadingPopupTest, ClosedByBackALaterDeliveryClosesNothing) {
    Build({"", "", "A"});
    client.scripts["A"] = Delivers(3.0, {"brook"});
    OpenPopup(2);
    Run(1.0);
    // Closed at 1 s of a 3 s download; the 4 s that follow carry the clock past the delivery.
    popups->CloseActivePopup(true);
    Run(4.0);
    EXPECT_EQ(closes, std::vector<std::string>{"cancelled"});
    EXPECT_TRUE(Chapter(2).CanLoadChapter()) << "the download went on in the background";
    // A count of zero shows that the popup has unsubscribed, not merely that it ignored the event.
    EXPECT_EQ(Chapter(2).OnAssetUnpacked.Count(), 0u);
}

} // namespace
} // namespace PTQ
