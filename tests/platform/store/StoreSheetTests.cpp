/*
 * Drives a LocalStoreClient in sheet mode through frames and taps, checking what the player sees,
 * what the journal hears and which receipts remain. Open leaves the store connected, with coins
 * fetched and the journal's lines cleared, so what a test compares afterwards comes from the
 * purchase alone. The folder's behaviour answers after 0.5 s, which is why a wait of 0.6 s covers
 * one answer.
 */
#include "platform/store/StoreSheet.h"
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/TestApp.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/net/NetworkReachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIService.h"
#include "platform/store/LocalStoreClient.h"
#include "tests/platform/GamePageFixture.h"
#include "tests/platform/store/StoreJournal.h"

namespace platform {
namespace {

using Heard = std::vector<std::string>;

// The window's store sheet over a game page with a button of its own.
class StoreSheetTest : public GamePageFixture {
protected:
    // A store showing its sheet, connected and its products fetched.
    void Open(LocalStoreClient& store, StoreJournal& journal) {
        journal.Listen(store);
        // The product fetch is sent once the connection has had time to answer, so each request
        // gets its own 0.6 s.
        store.Connect(owner.Token(), [](bool) {});
        app.Advance(0.6);
        store.FetchProducts({{"coins", ProductType::Consumable}});
        app.Advance(0.6);
        journal.heard.clear();
    }
    static StoreSheet* Sheet() { return engine::GameObject::FindObjectOfType<StoreSheet>(); }

    StoreFolder folder;
};

TEST_F(StoreSheetTest, TheSheetShowsTheProductAndPaysOrCancelsAsThePlayerTaps) {
    struct Case {
        const char* name;
        bool confirm;
        StoreBehaviour::Purchase scripted;
        Heard heard;
        std::size_t receipts;
    };
    // The tap is the player's choice and scripted is the outcome set beforehand. Confirming
    // overrides a scripted Cancelled and leaves a receipt, Declined still fails after a confirm,
    // and cancelling wins over a scripted Success.
    for (const Case& c : {Case{"confirm", true, StoreBehaviour::Purchase::Success, {"pending coins"}, 1},
                          Case{"confirm over a scripted cancel", true, StoreBehaviour::Purchase::Cancelled,
                               {"pending coins"}, 1},
                          Case{"confirm a declined card", true, StoreBehaviour::Purchase::Declined,
                               {"failed coins PaymentDeclined"}, 0},
                          Case{"cancel", false, StoreBehaviour::Purchase::Success, {"failed coins UserCancelled"}, 0}}) {
        SCOPED_TRACE(c.name);
        // A folder for each case gives it its own receipts.json, so a receipt from a confirmed
        // purchase is not counted in a later case that expects 0.
        StoreFolder own;
        StoreBehaviour behaviour = own.Behaviour();
        behaviour.purchase = c.scripted;
        LocalStoreClient store(behaviour, LocalStoreClient::Presentation::Sheet);
        StoreJournal journal;
        Open(store, journal);
        store.Purchase("coins");
        app.RunFrames(2);
        StoreSheet* sheet = Sheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->txtTitle->GetText(), "Pile of Coins");
        EXPECT_EQ(sheet->txtPrice->GetText(), "$0.99");
        EXPECT_TRUE(store.PurchaseUnderway());
        // Sixty times the latency passes here: while the sheet is open nothing may be heard or
        // recorded.
        app.Advance(30.0);
        EXPECT_TRUE(journal.heard.empty());
        EXPECT_TRUE(store.Receipts().empty());
        Tap(c.confirm ? sheet->btnConfirm->gameObject() : sheet->btnCancel->gameObject());
        // The sheet and the receipts are checked straight after the tap, the listener's line after
        // another 0.6 s for the store's delayed answer.
        EXPECT_EQ(Sheet(), nullptr);
        EXPECT_EQ(store.Receipts().size(), c.receipts);
        app.Advance(0.6);
        EXPECT_EQ(journal.heard, c.heard);
        EXPECT_FALSE(store.PurchaseUnderway());
    }
    EXPECT_EQ(gameTaps, 0);
}

TEST_F(StoreSheetTest, TheSheetTakesEveryTouchMeantForTheGameBelowIt) {
    LocalStoreClient store(folder.Behaviour(), LocalStoreClient::Presentation::Sheet);
    StoreJournal journal;
    Open(store, journal);
    store.Purchase("coins");
    app.RunFrames(2);
    // The same point is tapped twice. With the sheet open gameTaps stays 0 and after Cancel it
    // becomes 1, which proves that the point does reach the game and that the sheet blocked the
    // first tap.
    engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen({540.0f, 300.0f}));
    app.RunFrames(2);
    EXPECT_EQ(gameTaps, 0);
    ASSERT_NE(Sheet(), nullptr);
    Sheet()->Cancel();
    app.RunFrames(2);
    engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen({540.0f, 300.0f}));
    app.RunFrames(2);
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(StoreSheetTest, ASheetLeftOpenWhenTheStoreGoesAnswersNothing) {
    // The optional lets the test destroy the store while its sheet is still on screen and the
    // journal is still alive.
    std::optional<LocalStoreClient> store;
    store.emplace(folder.Behaviour(), LocalStoreClient::Presentation::Sheet);
    StoreJournal journal;
    Open(*store, journal);
    store->Purchase("coins");
    app.RunFrames(2);
    store.reset();
    ASSERT_NE(Sheet(), nullptr);
    // The button now outlives the store it would answer: the tap must still close the sheet, and
    // the journal must hear nothing in the second that follows.
    Tap(Sheet()->btnConfirm->gameObject());
    app.Advance(1.0);
    EXPECT_TRUE(journal.heard.empty());
    EXPECT_EQ(Sheet(), nullptr);
}

} // namespace
} // namespace platform
