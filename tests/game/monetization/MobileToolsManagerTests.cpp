/*
 * Checks what the consent popup and the mobile-tools manager do together: which analytics events
 * come out, which pages open and what accepting sets in motion. The fixture builds an ad service,
 * then the manager, then shows the popup, and gathers both kinds of analytics event into one list
 * of strings. Tests tap the popup's buttons or call the manager directly, then compare that list,
 * the opened pages and the live objects with what they expect.
 */
#include "game/monetization/MobileToolsManager.h"
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/RectTransform.h"
#include "engine/device/Device.h"
#include "game/core/Preferences.h"
#include "game/monetization/ConsentPopup.h"
#include "game/monetization/IAPManager.h"
#include "game/ui/PopupIDs.h"
#include "tests/game/monetization/AdServiceWorld.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {
namespace {

constexpr const char* kPrivacy = "https://example.test/privacy";
constexpr const char* kTerms = "https://example.test/terms";

// The consent popup over a waiting ad service, with the mobile-tools manager of the splash.
struct MobileToolsTest : ManagersFixture {
    AdServiceWorld ads{app, AdServiceWorld::Options{{}, nlohmann::json::object(), false}};
    engine::Lifetime life;
    std::vector<std::string> events;
    PopupManager* popups = nullptr;
    MobileTools::MobileToolsManager* tools = nullptr;

    engine::LifetimeToken Token() const { return life.Token(); }
    void OnDict(const std::string& name, const GameEvents::TextParameters& parameters) {
        const std::string* after = parameters.Find("accepted_after");
        // The parameter joins the name as name:value, for example consent_agree_clicked:both; an
        // event without accepted_after is kept by its bare name.
        events.push_back(after != nullptr ? name + ":" + *after : name);
    }
    void OnName(const std::string& name) { events.push_back(name); }

    MobileToolsTest() {
        GameEvents::OnLogAnalyticsDictEvent.Add(this, &MobileToolsTest::OnDict);
        GameEvents::OnLogAnalyticsEventOnly.Add(this, &MobileToolsTest::OnName);
        tools = &engine::GameObject::Create("MobileToolsManager")
                     .AddComponent<MobileTools::MobileToolsManager>(MobileTools::MobileToolsManager::Settings{kPrivacy, kTerms, {}});
        PopupManager::RegisterTemplate(std::string(PopupIDs::consentPopup), ConsentPopup::MakeTemplate());
        popups = &MakePopupManager();
        popups->Show(PopupIDs::consentPopup);
        Run(1.0);
        // Drops whatever starting up and opening the popup logged, so a test can compare the whole
        // list with its own actions.
        events.clear();
    }

    void Tap(const char* name) {
        const engine::GameObject* target = popups->popupInfos.front().popup->gameObject().FindDescendant(name);
        // A failed ASSERT leaves Tap alone and not the calling test, which goes on to its own
        // checks.
        ASSERT_NE(target, nullptr) << name;
        const engine::RectTransform& rect = target->transform();
        // The centre goes from the button's own space to design space and then to the screen,
        // because a tap is injected as a screen position.
        const engine::Vec2 centre = rect.LocalToDesign(rect.GetRect().Center());
        engine::Input::InjectTap(ScreenPoint(centre.x, centre.y));
        app.RunFrames(1);
    }
};

struct AcceptedAfterCase {
    const char* name;
    std::vector<const char*> links;
    const char* acceptedAfter;
};

void PrintTo(const AcceptedAfterCase& row, std::ostream* out) { *out << row.name; }

class AcceptedAfterTest : public MobileToolsTest, public ::testing::WithParamInterface<AcceptedAfterCase> {};

TEST_P(AcceptedAfterTest, TheConsentEventNamesThePagesReadBeforeAccepting) {
    const AcceptedAfterCase& row = GetParam();
    for (const char* link : row.links) {
        Tap(link);
    }
    Tap("btn_accept");
    const std::string expected = std::string("consent_agree_clicked:") + row.acceptedAfter;
    // Counting by prefix also catches a second accept event with another value, which the exact
    // search below would let through.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("consent_agree"); }), 1);
    EXPECT_NE(std::find(events.begin(), events.end(), expected), events.end()) << expected;
    EXPECT_TRUE(Preferences::HasAdConsentGiven()) << "the ad service took the consent";
    EXPECT_EQ(MobileTools::IAPManager::Exists(), true);
}

// A page read twice still counts as one page: privacy tapped twice gives after_privacy, not both.
INSTANTIATE_TEST_SUITE_P(
    Consent, AcceptedAfterTest,
    ::testing::Values(AcceptedAfterCase{"Neither", {}, "direct"},
                      AcceptedAfterCase{"Privacy", {"btn_privacy_policy"}, "after_privacy"},
                      AcceptedAfterCase{"Terms", {"btn_terms"}, "after_tos"},
                      AcceptedAfterCase{"BothTermsFirst", {"btn_terms", "btn_privacy_policy"}, "both"},
                      AcceptedAfterCase{"PrivacyTwice", {"btn_privacy_policy", "btn_privacy_policy"}, "after_privacy"}));

TEST_F(MobileToolsTest, LinksOpenTheirPagesAndTheReturnIsReportedOnceInOrder) {
    // The list of opened pages belongs to the device and not to this fixture, so the test counts
    // from its present size.
    const std::size_t opened = engine::Device::OpenedUrls().size();
    Tap("btn_terms");
    Tap("btn_privacy_policy");
    Tap("btn_privacy_policy");
    tools->OpenTermsofServices(true);
    app.Pause(true);
    app.Pause(false);
    app.Pause(true);
    app.Pause(false);
    // A return is reported once per page, not once per open: two privacy opens give one
    // privacy_policy_resumed. Privacy comes before terms though terms was opened first, and the
    // second pause and resume adds nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"terms_of_service_clicked", "privacy_policy_clicked", "privacy_policy_clicked",
                                                "settings_termsofservices_clicked", "privacy_policy_resumed",
                                                "terms_of_service_resumed"}));
    const std::vector<std::string>& urls = engine::Device::OpenedUrls();
    ASSERT_EQ(urls.size(), opened + 4);
    EXPECT_EQ(std::vector<std::string>(urls.begin() + static_cast<std::ptrdiff_t>(opened), urls.end()),
              (std::vector<std::string>{kTerms, kPrivacy, kPrivacy, kTerms}));
}

TEST_F(MobileToolsTest, ASecondManagerRemovesItselfAndMakesNoSecondPurchaseService) {
    engine::GameObject& second = engine::GameObject::Create("MobileToolsManager");
    second.AddComponent<MobileTools::MobileToolsManager>(MobileTools::MobileToolsManager::Settings{kPrivacy, kTerms, {}});
    // The duplicate gets one frame to go before the objects are counted.
    app.RunFrames(1);
    EXPECT_EQ(MobileTools::MobileToolsManager::Instance(), tools);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<MobileTools::MobileToolsManager>().size(), 1u);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<MobileTools::IAPManager>().size(), 1u);
}

} // namespace
} // namespace PTQ
