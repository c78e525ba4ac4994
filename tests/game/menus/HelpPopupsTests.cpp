/*
 * Drives the support, rating, notification, update and how-to-play popups the way a player does,
 * by injected taps, and checks what comes out. The results are read from the URLs the device was
 * asked to open, the analytics lines kept in `heard`, the stored preferences and the static flags
 * in GameConstants. Each test opens a popup through Open, presses its buttons by object name
 * through TapOn, and reaches the typed popup through PopupOf. The fixture's constructor has to
 * register the popups before Build makes the managers. Much of the state is static, so the
 * destructor puts it back for the next test.
 */
#include <algorithm>
#include <any>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/AppUpdatePopup.h"
#include "game/menus/HelpPopups.h"
#include "game/menus/HowToPlayPopup.h"
#include "game/menus/RateUsPopup.h"
#include "game/menus/SupportPopup.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "tests/TestDataDir.h"
#include "tests/game/menus/HudSceneFixture.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationCollection;
using Tormelin::Localization::LocalizationHandler;

// Counts the hand-overs to the notification service.
struct NotificationRequests {
    engine::Lifetime life;
    int count = 0;
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnInteracted() { ++count; }
};

struct HelpPopupsTest : HudSceneFixture {
    NotificationRequests notificationRequests;

    // Register precedes Build because Build creates the popup manager from the templates known by
    // then. The popups exist from that point on: the how-to-play test looks its popup up before
    // opening it.
    HelpPopupsTest() {
        engine::Device::LoadConfig(DataDir() / "config/app.json");
        GameEvents::OnPNSPopupInteracted.Add(&notificationRequests, &NotificationRequests::OnInteracted);
        HelpPopups::Register();
        Build();
    }
    // These two flags are not among those ResetFlags clears, so they are put back here. The window
    // size is restored because the support test changes it.
    ~HelpPopupsTest() override {
        GameConstants::hasRateUsShown = false;
        GameConstants::checkingUpdate = false;
        engine::Device::Reset();
        engine::ScreenSpace::SetWindowSize(engine::ScreenSpace::defaultWindowSize);
    }

    // The cast is unchecked, so Kind must be the popup's real type or a base of it, as TapOn does
    // with plain Popup. An unknown id throws and ends the test with the id in the message.
    template <typename Kind>
    Kind& PopupOf(std::string_view id) {
        for (const PopupManager::PopupInfo& info : popups->popupInfos) {
            if (info.popupId == id) {
                return *static_cast<Kind*>(info.popup);
            }
        }
        throw std::runtime_error("no popup " + std::string(id));
    }
    // Hides the base fixture's Open, which shows a page; in these tests Open shows a popup. The
    // second that follows lets the opening finish before a test reads or taps anything.
    void Open(std::string_view id, const UIData& data = std::nullopt) {
        popups->Show(id, data);
        Run(1.0);
    }
    // The tap goes through the input system at the button's centre, converted from local to design
    // to screen coordinates, so whatever lies at that point receives it. One frame delivers the
    // tap and the second after it lets its effects play out. A failed ASSERT_NE leaves this helper
    // but not the calling test, which carries on.
    void TapOn(std::string_view id, std::string_view button) {
        engine::GameObject* target = PopupOf<Popup>(id).gameObject().FindDescendant(button);
        ASSERT_NE(target, nullptr) << button;
        const engine::RectTransform& rect = target->transform();
        const engine::Vec2 centre = rect.LocalToDesign(rect.GetRect().Center());
        engine::Input::InjectTap(ScreenPoint(centre.x, centre.y));
        app.RunFrames(1);
        Run(1.0);
    }
    // Joins the boxes in order and marks an empty one with "_", so a gap stays visible: boxes "A",
    // "" and "B" give "A_B".
    static std::string Letters(const std::vector<engine::Text*>& boxes) {
        std::string joined;
        for (const engine::Text* box : boxes) {
            joined += box->GetText().empty() ? "_" : box->GetText();
        }
        return joined;
    }
};

// What the device's escaping makes of a name it reports (letters, digits, "-", "_", ".", "~"
// and spaces on this machine).
std::string Escaped(const std::string& name) {
    std::string escaped;
    // Repeats the escaping for spaces alone, so "My PC" becomes "My%20PC". A character outside the
    // listed set fails the expectation, since its escaped form is not worked out here. The cast to
    // unsigned char is needed because isalnum is undefined for negative values.
    for (const char c : name) {
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || std::string_view(" -_.~").find(c) != std::string_view::npos)
            << "an unexpected character in " << name;
        escaped += c == ' ' ? std::string("%20") : std::string(1, c);
    }
    return escaped;
}

TEST_F(HelpPopupsTest, TheSupportAddressOpensAMailWithTheBuildDeviceAndScreenAndSpacesAsPercent20) {
    // Set before the popup opens; the size comes back as "720x1280" at the end of the mail body.
    engine::ScreenSpace::SetWindowSize({720.0f, 1280.0f});
    Open(PopupIDs::supportPopup);
    EXPECT_EQ(PopupOf<SupportPopup>(PopupIDs::supportPopup).txtEmail->GetText(), "support@ptqgames.com");

    TapOn(PopupIDs::supportPopup, "btn_email");
    // The first tap found no user id and reports "guest-user"; the second must pick up the id
    // stored here without the popup being reopened.
    Preferences::SetFirebaseUserID("u-42");
    TapOn(PopupIDs::supportPopup, "btn_email");

    // In the escaped text %3A is a colon, %0A a line feed and %28 and %29 are brackets, so the
    // version line reads "App-Version:1.0.0-(1)".
    const std::string device = "OS%3A" + Escaped(engine::Device::OsName()) + "%0ADevice-Model%3A" +
                               Escaped(engine::Device::DeviceName()) + "%0ALevel%3A1%0AScreen%3A720x1280";
    const std::string head = "mailto:support@ptqgames.com?subject=Quillmere%20Puzzles%20Feedback&body="
                             "%0A%0A%0A%0A%0A-------------------%0D%0A"
                             "DO%20NOT%20DELETE%20THE%20IMPORTANT%20INFORMATION%20BELOW.%0A"
                             "App-Version%3A1.0.0-%281%29%0A";
    ASSERT_EQ(engine::Device::OpenedUrls().size(), 2u);
    EXPECT_EQ(engine::Device::OpenedUrls()[0], head + "User-ID%3Aguest-user%0A" + device);
    EXPECT_EQ(engine::Device::OpenedUrls()[1], head + "User-ID%3Au-42%0A" + device);
    // Form encoding writes a space as "+", which a mail program may show literally in a mailto
    // link.
    EXPECT_EQ(engine::Device::OpenedUrls()[0].find('+'), std::string::npos);
    EXPECT_TRUE(popups->IsPopupActive(PopupIDs::supportPopup)) << "the mail leaves the popup open";
}

TEST_F(HelpPopupsTest, RateUsCountsEveryShowingAndLogsTheReturnFromTheStoreOnce) {
    Open(PopupIDs::rateusPopupID);
    TapOn(PopupIDs::rateusPopupID, "btn_later");
    EXPECT_FALSE(popups->IsAnyPopupActive());
    // Leaving and returning after "later" must log nothing: the expected list has no resumed entry
    // between the cancel and the second showing.
    app.Pause(true);
    app.Pause(false);

    Open(PopupIDs::rateusPopupID);
    TapOn(PopupIDs::rateusPopupID, "btn_rate");
    EXPECT_FALSE(PopupOf<Popup>(PopupIDs::rateusPopupID).gameObject().ActiveSelf()) << "put away before the player returns";
    app.Pause(true);
    app.Pause(false);
    // A second trip away and back, to prove that the return from the store is logged once and not
    // on each resume.
    app.Pause(true);
    app.Pause(false);

    // Both openings count, the one put off and the one confirmed.
    EXPECT_EQ(Preferences::RateUsShownCounter(), 2);
    EXPECT_TRUE(Preferences::HasRateUsConfirmed());
    EXPECT_TRUE(GameConstants::hasRateUsShown);
    EXPECT_EQ(engine::Device::OpenedUrls(), std::vector<std::string>{"market://details?id=com.ptq.glyphstead"});
    EXPECT_EQ(heard.Starting("rateus"),
              (std::vector<std::string>{"rateus_popup_shown", "rateus_rate_now_cancelled", "rateus_popup_shown",
                                        "rateus_rate_now_clicked", "rateus_rate_now_resumed"}));
}

TEST_F(HelpPopupsTest, TheNotificationPromptHandsOverOnlyWhenAllowed) {
    Open(PopupIDs::pnsPopup);
    EXPECT_TRUE(Preferences::HasPNSPopupShown());
    TapOn(PopupIDs::pnsPopup, "btn_later");
    EXPECT_EQ(notificationRequests.count, 0);
    Open(PopupIDs::pnsPopup);
    TapOn(PopupIDs::pnsPopup, "btn_allow");
    // The closed popup's button can still be found, so TapOn aims at where it stood. Nothing may
    // answer, which the count of 1 and the single allow entry confirm.
    TapOn(PopupIDs::pnsPopup, "btn_allow");
    EXPECT_EQ(notificationRequests.count, 1) << "a tap on the closed popup asks nothing";
    EXPECT_FALSE(popups->IsAnyPopupActive());
    EXPECT_EQ(heard.Starting("notification"),
              (std::vector<std::string>{"notification_popup_shown", "notification_popup_later_clicked",
                                        "notification_popup_shown", "notification_popup_allow_clicked"}));
}

// `data` is what would be handed to Show, and `forced` is the answer expected from IsForced.
struct UpdateCase {
    UIData data;
    bool forced;
};

TEST_F(HelpPopupsTest, AForcedUpdateHasNoWayOutAndAnOptionalOneClosesAndReleasesTheStartUp) {
    // The flag may come as a bool or as text. Both "True" and "true" force the update, while other
    // text, false or no data at all leave it optional.
    const UpdateCase cases[] = {
        {UIData{std::vector<std::any>{true}}, true},
        {UIData{std::vector<std::any>{std::string("True")}}, true},
        {UIData{std::vector<std::any>{std::string("true")}}, true},
        {UIData{std::vector<std::any>{std::string("yes")}}, false},
        {UIData{std::vector<std::any>{false}}, false},
        {std::nullopt, false},
    };
    for (const UpdateCase& update : cases) {
        EXPECT_EQ(AppUpdatePopup::IsForced(update.data), update.forced);
    }

    // Set by hand so that its clearing can be seen: it must stay true while the forced popup
    // stands and turn false when the popup goes.
    GameConstants::checkingUpdate = true;
    Open(PopupIDs::appUpdatePopup, UIData{std::vector<std::any>{std::string("True")}});
    AppUpdatePopup& popup = PopupOf<AppUpdatePopup>(PopupIDs::appUpdatePopup);
    EXPECT_FALSE(popup.btnClose->ActiveSelf());
    TapOn(PopupIDs::appUpdatePopup, "btn_update");
    PressBackKey();
    Run(1.0);
    // ClosePopup on the popup itself is refused while the update is forced. The manager's
    // CloseActivePopup further down does take it away, and that clears checkingUpdate.
    popup.ClosePopup();
    Run(1.0);
    EXPECT_TRUE(popups->IsPopupActive(PopupIDs::appUpdatePopup)) << "neither updating, the back key nor closing ends it";
    EXPECT_TRUE(GameConstants::checkingUpdate);
    EXPECT_TRUE(Preferences::HasClickedUpdateButton());
    EXPECT_EQ(engine::Device::OpenedUrls(), std::vector<std::string>{"market://details?id=com.ptq.glyphstead"});
    EXPECT_FALSE(bar->IsButtonActive(HudKeys::kCoins));
    popups->CloseActivePopup(true);
    Run(1.0);
    EXPECT_FALSE(GameConstants::checkingUpdate);

    GameConstants::checkingUpdate = true;
    Open(PopupIDs::appUpdatePopup, UIData{std::vector<std::any>{false}});
    // `popup` still refers to the same instance, so this shows that reopening with other data
    // brings back the close button hidden by the forced run.
    EXPECT_TRUE(popup.btnClose->ActiveSelf());
    TapOn(PopupIDs::appUpdatePopup, "Close");
    EXPECT_FALSE(popups->IsAnyPopupActive());
    EXPECT_FALSE(GameConstants::checkingUpdate);
    // There is no closed entry for the forced popup, although the manager removed it; the one at
    // the end comes from the tap on "Close".
    EXPECT_EQ(heard.Starting("update_"),
              (std::vector<std::string>{"update_popup_shown sign_in_state=GUEST",
                                        "update_button_clicked user_type=fresh_install sign_in_state=GUEST version_code=1",
                                        "update_popup_shown sign_in_state=GUEST",
                                        "update_button_closed user_type=fresh_install sign_in_state=GUEST version_code=1"}));
}

// One string for each group of boxes, in the order in which the test fills `shown`.
struct HowToPlayCase {
    LanguageType language;
    std::vector<std::string> boxes;
};

TEST_F(HelpPopupsTest, HowToPlayFillsItsBoxesInEachLanguageAndAlwaysOpensOnItsFirstPage) {
    const std::shared_ptr<LocalizationCollection> tables = LocalizationCollection::Load(DataDir() / "localization");
    ASSERT_NE(tables, nullptr);
    engine::GameObject::Create("Localization").AddComponent<LocalizationHandler>(tables);
    app.RunFrames(1);
    // The second to fourth strings are rearrangements of the same letters. The sixth joins three
    // whole words without a gap: "HEART", "EARTH" and "HEAT" give "HEARTEARTHHEAT".
    const HowToPlayCase cases[] = {
        {LanguageType::English, {"MAGIC", "STOP", "POTS", "TOPS", "HEART", "HEARTEARTHHEAT", "GREAT", "GAME"}},
        {LanguageType::Portuguese, {"MAGIA", "AMOR", "ROMA", "RAMO", "PRATO", "PRATOPARTORATO", "ÓTIMO", "JOGO"}},
        {LanguageType::Russian, {"МАГИЯ", "ТРОС", "СОРТ", "РОСТ", "АВТОР", "АВТОРОТВАРТОВАР", "СУПЕР", "ИГРА"}},
    };
    HowToPlayPopup& popup = PopupOf<HowToPlayPopup>(PopupIDs::howtoplayPopupID);
    for (const HowToPlayCase& language : cases) {
        LocalizationHandler::ChangeLanguage(language.language);
        Open(PopupIDs::howtoplayPopupID);
        // From the second language on this has something to prove, because the pass before left
        // the same popup on page 3.
        EXPECT_EQ(popup.scrollView->CurrentPage(), 0);
        const std::vector<std::string> shown = {
            Letters(popup.htpPage1Texts),       Letters(popup.htpPage2Texts1),       Letters(popup.htpPage2Texts2),
            Letters(popup.htpPage2Texts3),      Letters(popup.htpPage3CircleTexts),  Letters(popup.htpPage3SelectedTexts),
            Letters(popup.htpPage5Texts1),      Letters(popup.htpPage5Texts2)};
        EXPECT_EQ(shown, language.boxes) << static_cast<int>(language.language);
        popup.scrollView->GoToPage(3, false);
        popups->CloseActivePopup(false);
        Run(1.0);
    }
    EXPECT_EQ(log.Count("[HowToPlay]"), 0u) << "every language fits its boxes";
}

TEST_F(HelpPopupsTest, HowToPlayTextsThatDoNotFitLeaveTheRestBlankAndSaySo) {
    // Without tables every text is its own id.
    Open(PopupIDs::howtoplayPopupID);
    HowToPlayPopup& popup = PopupOf<HowToPlayPopup>(PopupIDs::howtoplayPopupID);
    // Page 1 has five boxes, one letter each, so the id is cut after its fifth character.
    EXPECT_EQ(Letters(popup.htpPage1Texts), "htp_p");
    EXPECT_EQ(Letters(popup.htpPage2Texts2), "____");
    // The last two underscores stand for blank boxes. The twenty characters before them are the id
    // itself, underscores included, held whole in the first box.
    EXPECT_EQ(Letters(popup.htpPage3SelectedTexts), "htp_p3_content_words__");
    // Words are counted from 0, so word 1 is the group just seen as four blanks.
    EXPECT_TRUE(log.Contains("[HowToPlay] htp_p2_content word 1: 0 letters for 4 boxes"));
}

} // namespace
} // namespace PTQ
