/*
 * Shows the consent popup in a running popup manager and checks the two ways a player may try to
 * leave it. Accepting by a tap stores the choices and starts the progress check, while closing it
 * by other means must leave everything undecided.
 */
#include "game/monetization/ConsentPopup.h"
#include <string>
#include "engine/core/Lifetime.h"
#include "engine/core/RectTransform.h"
#include "game/core/Preferences.h"
#include "game/ui/PopupIDs.h"
#include "tests/game/monetization/AdServiceWorld.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {
namespace {

struct ConsentPopupTest : ManagersFixture {
    // Default behaviour, no remote overrides and no consent. As a member it is built before the
    // constructor body, so its scene load cannot clear the popup manager made there.
    AdServiceWorld ads{app, AdServiceWorld::Options{{}, nlohmann::json::object(), false}};
    engine::Lifetime life;
    int progressChecks = 0;
    PopupManager* popups = nullptr;

    engine::LifetimeToken Token() const { return life.Token(); }
    void OnCheckProgressStarted() { ++progressChecks; }

    ConsentPopupTest() {
        GameEvents::OnCheckProgressStarted.Add(this, &ConsentPopupTest::OnCheckProgressStarted);
        PopupManager::RegisterTemplate(std::string(PopupIDs::consentPopup), ConsentPopup::MakeTemplate());
        popups = &MakePopupManager();
        popups->Show(PopupIDs::consentPopup);
        // Lets the popup finish opening before a test taps it.
        Run(1.0);
    }

    engine::GameObject& Popup() const { return popups->popupInfos.front().popup->gameObject(); }
    void TapOn(const engine::GameObject& object) {
        const engine::RectTransform& rect = object.transform();
        const engine::Vec2 centre = rect.LocalToDesign(rect.GetRect().Center());
        engine::Input::InjectTap(ScreenPoint(centre.x, centre.y));
        app.RunFrames(1);
    }
};

TEST_F(ConsentPopupTest, AcceptingStoresBothChoicesOnDiskAndStartsTheProgressCheckOnce) {
    ASSERT_FALSE(Preferences::HasAdConsentGiven());
    engine::GameObject* accept = Popup().FindDescendant("btn_accept");
    ASSERT_NE(accept, nullptr);
    TapOn(*accept);
    TapOn(*accept);
    EXPECT_EQ(progressChecks, 1) << "a second tap while it closes starts nothing";
    Run(1.0);
    EXPECT_FALSE(popups->IsPopupActive(PopupIDs::consentPopup));
    EXPECT_FALSE(Popup().ActiveSelf());

    // Reads the choices back from the reopened store, not from memory.
    settings.Reopen();
    EXPECT_TRUE(Preferences::HasAdConsentGiven());
    EXPECT_TRUE(Preferences::ShouldShowPersonalizedAd());
}

TEST_F(ConsentPopupTest, NeitherTheBackKeyNorAClosingCornerPutsItAway) {
    EXPECT_EQ(Popup().FindDescendant("Close"), nullptr);
    // The request is reported as handled although the popup stays up.
    EXPECT_TRUE(popups->CloseActivePopup(false));
    Run(1.0);
    EXPECT_TRUE(popups->IsPopupActive(PopupIDs::consentPopup));
    EXPECT_TRUE(Popup().ActiveSelf());
    EXPECT_EQ(progressChecks, 0);
    EXPECT_FALSE(Preferences::HasAdConsentGiven());
}

} // namespace
} // namespace PTQ
