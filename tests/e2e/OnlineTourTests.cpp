/*
 * Tells one story in four runs on one user folder, once per language: a new player offline, the
 * return of the network after a kill, a finished level with reminders, and an outdated build.
 * Analytics are turned into text lines, so that what the game raised, what waits in the
 * preferences and what the server holds can be compared as ordered lists. Reminders and translated
 * texts are checked against the shipped JSON files, not against the game's own lookup. Each run
 * takes over the queue, the progress and the permissions the last one left, so neither the runs
 * nor the steps can be reordered.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/CalendarClock.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/OfflineEventsCollection.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/AppUpdatePopup.h"
#include "game/menus/LanguageButtonUI.h"
#include "game/menus/LanguageSelectPopup.h"
#include "game/online/GameAnalyticsHandler.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Screen.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "platform/backend/AnalyticsRecord.h"
#include "platform/backend/LocalAnalyticsClient.h"
#include "platform/notifications/LocalNotificationClient.h"
#include "tests/TestDataDir.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;
using ShippedGame::PageShown;
using ShippedGame::PopupOpen;
using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationHandler;
using NotificationRequest = platform::LocalNotificationClient::Request;

// Holds the three forms one language takes here: the code for the harness and the screenshots, the
// enum for the picker and the localization handler, the name for the table's file and the
// reminders' content.
struct Language {
    std::string code;
    LanguageType type;
    // As the localization tables and the reminders' content name it.
    std::string name;
};

Language LanguageOf(const std::string& code) {
    if (code == "ru") {
        return {"ru", LanguageType::Russian, "Russian"};
    }
    // Whatever is not "ru" becomes English, so a third language needs its own branch before it is
    // added to the suite.
    return {"en", LanguageType::English, "English"};
}

// Works as a swap between two languages: "en" gives Russian, anything else gives English.
Language OtherThan(const Language& language) { return LanguageOf(language.code == "en" ? "ru" : "en"); }

// The table's own text for the key, read from the shipped file rather than through the game.
std::string Translated(const Language& language, const std::string& key) {
    // `at` throws on a missing field, as the end of the function does on a missing key. A wrong
    // table thus fails the test instead of yielding an empty text to compare with.
    const nlohmann::json table = ShippedGame::ReadJson(DataDir() / "localization" / (language.name + ".json"));
    for (const nlohmann::json& entry : table.at("words")) {
        if (entry.at("id") == key) {
            return entry.at("translatedWord").get<std::string>();
        }
    }
    throw std::runtime_error("no " + key + " in " + language.name);
}

nlohmann::json RemoteDefaultJson(const char* key) {
    // The remote values the runs below set leave notification_data alone, so the shipped default
    // is what the game is expected to follow.
    return ShippedGame::ReadJson(DataDir() / "config/remote_defaults.json").at(key);
}

struct Reminder {
    std::string title;
    std::string body;
    // Orders by title and looks at the body only when the titles are equal, as std::set needs. It
    // has to agree with the == below, which comparing two sets uses: two reminders are equivalent
    // exactly when both fields match.
    bool operator<(const Reminder& other) const { return title < other.title || (title == other.title && body < other.body); }
    bool operator==(const Reminder&) const = default;
};

std::string Lower(std::string text) {
    // Goes through unsigned char because std::tolower is undefined for negative values, which a
    // plain char can hold. It works byte by byte, which is enough for the English language names
    // compared here.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The authored reminder texts of the language.
std::set<Reminder> AuthoredReminders(const Language& language) {
    const nlohmann::json reminders = RemoteDefaultJson("notification_data");
    for (const nlohmann::json& item : reminders.at("content")) {
        // Compared without regard to case, so the content may spell the language differently from
        // the table's file name. The first entry that matches is used.
        if (Lower(item.at("language").get<std::string>()) == Lower(language.name)) {
            std::set<Reminder> texts;
            for (const nlohmann::json& text : item.at("data")) {
                texts.insert({text.at("title").get<std::string>(), text.at("body").get<std::string>()});
            }
            return texts;
        }
    }
    throw std::runtime_error("no reminders for " + language.name);
}

std::set<Reminder> ScheduledReminders(GameHarness& game) {
    // A set, because the order of scheduling does not matter for the texts. It would also swallow
    // a doubled reminder; that is caught by the list of days in ExpectAuthoredTimes.
    std::set<Reminder> texts;
    for (const auto& entry : game.Notifications().Scheduled()) {
        texts.insert({entry.notification.title, entry.notification.body});
    }
    return texts;
}

std::string Described(const std::string& name, const std::vector<platform::AnalyticsParameter>& parameters) {
    // Writes name{first=value,second=value}, as in
    // "consent_agree_clicked{accepted_after=after_tos}". The brace opens with the first parameter
    // and closes in the return, so an event without parameters stays a bare name.
    std::string text = name;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        text += (i == 0 ? "{" : ",") + parameters[i].name + "=" + parameters[i].ValueText();
    }
    return parameters.empty() ? text : text + "}";
}

std::vector<std::string> Described(const OfflineEventsCollection& queue) {
    // Keeps the queue's order. The overload for server records writes the same form, so the two
    // lists can be compared line by line.
    std::vector<std::string> events;
    for (const OfflineEventData& event : queue.events) {
        events.push_back(Described(event.eventName, event.eventParams));
    }
    return events;
}

std::vector<std::string> Described(const std::vector<platform::AnalyticsRecord>& records) {
    std::vector<std::string> events;
    for (const platform::AnalyticsRecord& record : records) {
        events.push_back(Described(record.name, record.parameters));
    }
    return events;
}

// The analytics events the game raised, as the server would write them; attribution events
// go elsewhere.
std::vector<std::string> Raised(const AnalyticsRecorder& recorder) {
    std::vector<std::string> events;
    // Taken by copy, because the line is shortened below and the recorder's own list must stay as
    // it is.
    for (std::string event : recorder.Events()) {
        if (event.starts_with("af:")) {
            continue;
        }
        // The recorder ends an event without parameters in "{}", while Described writes the bare
        // name. Cutting two characters turns "terms_of_service_clicked{}" into
        // "terms_of_service_clicked", so that both sides match.
        if (event.ends_with("{}")) {
            event.resize(event.size() - 2);
        }
        events.push_back(std::move(event));
    }
    return events;
}

bool EndsWith(const std::vector<std::string>& events, const std::vector<std::string>& tail) {
    // The sizes are compared first, because std::equal walks the whole tail and would run past the
    // start of a shorter list. An empty tail always fits, so a caller must check separately that
    // there was something to compare.
    return tail.size() <= events.size() && std::equal(tail.rbegin(), tail.rend(), events.rbegin());
}

// Where `run` sits, whole and in order, within `events`.
std::vector<std::size_t> PlacesOf(const std::vector<std::string>& run, const std::vector<std::string>& events) {
    std::vector<std::size_t> places;
    // An empty run has no places. For others, exactly one place means the run arrived whole, in
    // order, with nothing in between, and once.
    for (auto from = events.begin(); !run.empty();) {
        const auto found = std::ranges::search(from, events.end(), run.begin(), run.end());
        if (found.empty()) {
            break;
        }
        places.push_back(static_cast<std::size_t>(found.begin() - events.begin()));
        // Goes on one step after the start of the hit, not after its end, so overlapping places
        // count too: {a, a} within {a, a, a} is found at 0 and 1.
        from = found.begin() + 1;
    }
    return places;
}

std::vector<std::int64_t> RepeatedIds(const std::vector<platform::AnalyticsRecord>& records) {
    std::set<std::int64_t> seen;
    std::vector<std::int64_t> repeated;
    for (const platform::AnalyticsRecord& record : records) {
        // insert reports false for an id that is already there. An id seen three times is listed
        // twice; an empty result means no record was written twice.
        if (!seen.insert(record.id).second) {
            repeated.push_back(record.id);
        }
    }
    return repeated;
}

// Every text the popup shows.
std::vector<std::string> TextsOf(std::string_view popup) {
    std::vector<std::string> texts;
    for (const engine::Text* text : ShippedGame::PopupObject(popup).GetComponentsInChildren<engine::Text>()) {
        texts.push_back(text->GetText());
    }
    return texts;
}

bool Shows(const std::vector<std::string>& texts, const std::string& text) {
    // The whole text must match; a label that merely contains it does not count.
    return std::ranges::find(texts, text) != texts.end();
}

// Healthy services that ask for the reminders after every level.
std::string PromptEveryLevel() {
    // With 1, the first finished level already brings the prompt, so the story needs to play only
    // level 1 for it.
    return R"({"backend": {"remoteConfig": {"values": {"notification_gameplay_num": 1}}}})";
}

// An installed 1.0.0 facing a 1.1.0 on the store that must be taken.
std::string ForcedUpdate() {
    // The installed version is below the minimum and the update is forced.
    // notification_gameplay_num stays at 1 as in the runs before, so the version is what changes
    // for the game.
    return R"({"device": {"version": "1.0.0", "versionCode": 100},
               "backend": {"remoteConfig": {"values": {"notification_gameplay_num": 1,
                 "latest_app_version": {"latestVersion": "1.1.0", "minimumVersion": "1.1.0", "forceUpdate": true}}}}})";
}

GameHarness::Options Online(std::string platform) {
    GameHarness::Options options;
    options.platform = std::move(platform);
    return options;
}

GameHarness::Options Offline() {
    GameHarness::Options options;
    options.offline = true;
    return options;
}

// The helpers use ASSERT macros and so return void. A failed ASSERT leaves only the helper, so the
// test wraps these calls in ASSERT_NO_FATAL_FAILURE; without it the story would go on from a page
// that never came.
class OnlineTour : public ::testing::TestWithParam<const char*> {
protected:
    void Shot(GameHarness& game, const std::string& step) {
        // The counter is padded to two digits, so that the pictures sort in the order of the
        // story: the first one in English is online_en_01_consent.
        game.Screenshot(fmt::format("online_{}_{:02}_{}", GetParam(), ++shots, step));
    }

    // A new player spells the tutorial's words by finger, each once the tutorial names it.
    static void PlayTutorial(GameHarness& game) {
        ASSERT_TRUE(game.TapPlay());
        ASSERT_TRUE(ShippedGame::SpellTheTutorial(game));
        ASSERT_TRUE(game.WaitFor([] { return PageShown(ScreenIDs::tutorialLevelCompleteScreenID); }, 10.0));
    }

    static void OpenSettings(GameHarness& game) {
        engine::GameObject& settings = ShippedGame::HudPart("btn_settings");
        ASSERT_TRUE(game.WaitUntilTappable(settings, 5.0));
        game.Tap(settings);
        ASSERT_TRUE(game.WaitFor([] { return PageShown(ScreenIDs::settingsScreenID); }, 5.0)) << "the settings";
    }

    // The settings' language entry, the language's row, confirm; the picker closes.
    void ChooseLanguageInSettings(GameHarness& game, const Language& language) {
        engine::GameObject* entry =
            ScreenManager::Instance()->FindScreen(ScreenIDs::settingsScreenID)->gameObject().FindDescendant("btn_language");
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(game.WaitUntilTappable(*entry, 5.0));
        ASSERT_TRUE(game.WaitFor([entry] { return GameHarness::IsOnTop(*entry); }, 5.0)) << "nothing over the entry";
        game.Tap(*entry);
        ASSERT_TRUE(game.WaitFor([] { return PopupOpen(PopupIDs::languageSelectPopup); }, 5.0)) << "the picker";
        LanguageSelectPopup& picker =
            *ShippedGame::PopupObject(PopupIDs::languageSelectPopup).GetComponent<LanguageSelectPopup>();
        // Found by the language it stands for, not by position or label, so the rows may be
        // reordered or renamed.
        const auto row = std::ranges::find_if(picker.languageButtons, [&](const LanguageButtonUI* button) {
            return button->languageData.languageType == language.type;
        });
        ASSERT_NE(row, picker.languageButtons.end());
        ASSERT_TRUE(game.WaitUntilTappable((*row)->gameObject(), 5.0));
        game.Tap((*row)->gameObject());
        game.App().Advance(0.3);
        Shot(game, "language_" + language.code);
        engine::GameObject& confirm = *picker.gameObject().FindDescendant("btn_confirm");
        ASSERT_TRUE(game.WaitUntilTappable(confirm, 3.0));
        game.Tap(confirm);
        ASSERT_TRUE(game.WaitFor([] { return !PopupOpen(PopupIDs::languageSelectPopup); }, 5.0));
        // The picker's closing is not taken as the end of the change: the language is read only
        // once no popup at all is left.
        ASSERT_TRUE(game.WaitFor([] { return !PopupManager::Instance()->IsAnyPopupActive(); }, 5.0)) << "the change ends";
        EXPECT_EQ(LocalizationHandler::GetLanguageType(), language.type);
    }

    // Three reminders in the language, at the authored time on the next three days, after the
    // service heard `calls` from the request numbered `requestsBefore` on.
    static void ExpectRemindersIn(GameHarness& game, const Language& language, std::size_t requestsBefore,
                                  const std::vector<NotificationRequest::Kind>& calls) {
        // The wait has to come first: the list of requests is complete only when the new reminders
        // are in place. Until then the old language's texts may still be scheduled.
        ASSERT_TRUE(game.WaitFor([&] { return ScheduledReminders(game) == AuthoredReminders(language); }, 5.0))
            << "the reminders in " << language.name;
        const std::vector<NotificationRequest>& requests = game.Notifications().Requests();
        std::vector<NotificationRequest::Kind> kinds;
        // Skips the calls made before the step under test: with 6 requests on record beforehand,
        // it starts at index 6.
        for (std::size_t i = requestsBefore; i < requests.size(); ++i) {
            kinds.push_back(requests[i].kind);
        }
        // Compares the exact sequence, so one call too many fails as surely as a missing one or a
        // wrong order.
        EXPECT_EQ(kinds, calls);
        ExpectAuthoredTimes(game);
    }

    static void ExpectAuthoredTimes(GameHarness& game) {
        const std::string timeOfDay = RemoteDefaultJson("notification_data").at("timeOfDay").get<std::string>();
        // Splits hour and minute at the colon: "18:05" gives 18 and 5.
        const int hour = std::stoi(timeOfDay.substr(0, timeOfDay.find(':')));
        const int minute = std::stoi(timeOfDay.substr(timeOfDay.find(':') + 1));
        const engine::DateTime today = engine::CalendarClock::LocalNow();
        const auto texts = static_cast<int>(game.Notifications().Scheduled().size());
        std::vector<int> days;
        for (const auto& entry : game.Notifications().Scheduled()) {
            const engine::DateTime at = engine::CalendarClock::ToLocal(entry.notification.fireTime);
            EXPECT_EQ(at.hour, hour) << entry.notification.title;
            EXPECT_EQ(at.minute, minute) << entry.notification.title;
            EXPECT_EQ(at.second, 0);
            EXPECT_EQ(at.month, today.month);
            days.push_back(at.day - today.day);
            // With three texts the interval is 72 hours. The first comes on days 1, 4 and 7, the
            // second on 2, 5 and 8, the third on 3, 6 and 9, so each day has exactly one.
            EXPECT_EQ(entry.notification.repeatInterval, std::chrono::hours(24 * texts)) << "each text in its turn";
            EXPECT_EQ(entry.channelId, GameConstants::NotificationChannelId);
        }
        // Sorted because the service may list the reminders in another order than their days.
        std::ranges::sort(days);
        EXPECT_EQ(days, (std::vector<int>{1, 2, 3})) << "one a day from tomorrow";
    }

    // Runs on through all four games of one test. gtest builds a new fixture for each test, so
    // every language begins again at 1.
    int shots = 0;
};

using enum NotificationRequest::Kind;
// Every earlier reminder goes before the new ones are set.
const std::vector<NotificationRequest::Kind> kReplaced{CancelAll, Schedule, Schedule, Schedule};

// A new player meets the consent offline, reads the terms, accepts and plays the tutorial; the
// events wait for the network through a kill and reach the server once each when it is back,
// through another kill. A level asks for reminders, which follow the language, and an outdated
// install is held behind an update that cannot be put off.
TEST_P(OnlineTour, EventsWaitOfflineRemindersFollowTheLanguageAndAnOldBuildMustUpdate) {
    const Language language = LanguageOf(GetParam());
    const Language other = OtherThan(language);
    // Read from the shipped configuration, so the test follows a changed address without being
    // edited.
    const std::string termsUrl = ShippedGame::ReadJson(DataDir() / "config/online.json").at("termsOfServicesUrl");
    // Made here and not by the first harness, because all four runs use it in turn and it has to
    // survive each kill.
    auto folder = std::make_shared<GameHarness::UserFolder>();

    // Offline: the terms, the consent and the tutorial; the player switches away and the
    // system ends the game.
    OfflineEventsCollection queuedOffline;
    {
        GameHarness game(folder, Offline());
        game.UseLanguage(language.code);
        ASSERT_TRUE(game.StartGame());
        // Listens only from here, after StartGame, so the stored queue may begin with events it
        // did not hear. That is why the comparison below asks for the end of the queue and not for
        // equality.
        const AnalyticsRecorder heard;
        ASSERT_TRUE(game.WaitFor([] { return PopupOpen(PopupIDs::consentPopup); }, 10.0)) << "a new player is asked";
        engine::GameObject& terms = *ShippedGame::PopupObject(PopupIDs::consentPopup).FindDescendant("btn_terms");
        ASSERT_TRUE(game.WaitUntilTappable(terms, 5.0));
        game.App().Advance(0.5);
        Shot(game, "consent");
        const std::vector<std::string> consentTexts = TextsOf(PopupIDs::consentPopup);
        EXPECT_TRUE(Shows(consentTexts, Translated(language, "consent_terms")));
        EXPECT_TRUE(Shows(consentTexts, Translated(language, "consent_privacy")));
        game.Tap(terms);
        ASSERT_FALSE(engine::Device::OpenedUrls().empty()) << "the terms open in the browser";
        EXPECT_EQ(engine::Device::OpenedUrls().back(), termsUrl);
        // Plays the trip to the browser and back. The return is an event of its own,
        // terms_of_service_resumed, which the consent steps below expect.
        game.PauseAndResume();
        ASSERT_TRUE(game.AcceptConsent());
        ASSERT_NO_FATAL_FAILURE(PlayTutorial(game));
        const engine::GameObject* onToLevelOne = GameHarness::PlayButtonOn(ScreenIDs::tutorialLevelCompleteScreenID);
        ASSERT_NE(onToLevelOne, nullptr);
        ASSERT_TRUE(game.WaitUntilTappable(*onToLevelOne, 20.0)) << "the tutorial's page has played";
        Shot(game, "tutorial_done_offline");
        game.App().Pause(true);
        // Read from the preferences while the game is paused, the last state it has before the
        // kill. The next run must find exactly this queue.
        queuedOffline = Preferences::OfflineEvents();
        // Without this check an empty recording would make the next comparison pass for nothing.
        EXPECT_FALSE(heard.Events().empty());
        EXPECT_TRUE(EndsWith(Described(queuedOffline), Raised(heard))) << "every event the game raised waits";
        EXPECT_TRUE(game.ServerAnalytics().empty()) << "nothing reaches the server offline";
        EXPECT_TRUE(game.Analytics().Calls().empty()) << "nothing is handed to the analytics client offline";
        game.Kill();
    }
    const std::vector<std::string> offlineEvents = Described(queuedOffline);
    const std::vector<std::string> consentSteps{"terms_of_service_clicked", "terms_of_service_resumed",
                                                "consent_agree_clicked{accepted_after=after_tos}"};
    std::vector<std::string> consentSeen;
    // Picks the three steps out of the queue in their stored order. Since the result is compared
    // whole, it shows their order and that none came twice.
    std::ranges::copy_if(offlineEvents, std::back_inserter(consentSeen),
                         [&](const std::string& event) { return std::ranges::find(consentSteps, event) != consentSteps.end(); });
    EXPECT_EQ(consentSeen, consentSteps) << "the link, the return and the consent, once each and in order";
    // Strictly more than the three steps, otherwise the queue would hold nothing from the
    // tutorial.
    EXPECT_GT(offlineEvents.size(), consentSteps.size()) << "the tutorial's events wait too";

    // Online again: the stored events go to the server, once each and in the order they came.
    std::vector<platform::AnalyticsRecord> serverAfterFirstReturn;
    {
        GameHarness game(folder, Online(PromptEveryLevel()));
        game.UseLanguage(language.code);
        // Must be read before StartGame, because the online run empties the queue once it is
        // going.
        EXPECT_EQ(Described(Preferences::OfflineEvents()), offlineEvents) << "the kill lost nothing of the queue";
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(game.WaitFor([] { return PageShown(ScreenIDs::mainScreenID); }, 20.0)) << "home";
        ASSERT_TRUE(game.WaitFor(
            [&] { return PlacesOf(offlineEvents, Described(game.ServerAnalytics())).size() == 1; }, 10.0))
            << "the stored events on the server";
        game.App().Advance(1.0);
        Shot(game, "home_online");
        EXPECT_TRUE(Preferences::OfflineEvents().events.empty()) << "the stored queue is emptied";
        EXPECT_EQ(GameAnalyticsHandler::Instance()->QueuedCount(), 0u);
        // Kept for the next run, which checks that these records still open the server's list.
        serverAfterFirstReturn = game.ServerAnalytics();
        // Asked again although the wait just proved it: a second has passed since, in which a
        // second delivery would have arrived.
        EXPECT_EQ(PlacesOf(offlineEvents, Described(serverAfterFirstReturn)).size(), 1u);
        EXPECT_EQ(RepeatedIds(serverAfterFirstReturn), std::vector<std::int64_t>{});
        game.Kill();
    }

    // After another kill nothing is sent again. A finished level asks for reminders.
    std::vector<std::string> raisedOnline;
    {
        GameHarness game(folder, Online(PromptEveryLevel()));
        game.UseLanguage(language.code);
        EXPECT_TRUE(Preferences::OfflineEvents().events.empty());
        ASSERT_TRUE(game.StartGame());
        const AnalyticsRecorder heard;
        ASSERT_TRUE(game.TapPlay());
        ASSERT_TRUE(ShippedGame::ReachLevelPastIntroductions(game, 1));
        const std::vector<platform::AnalyticsRecord> server = game.ServerAnalytics();
        EXPECT_EQ(PlacesOf(offlineEvents, Described(server)).size(), 1u) << "the stored events once, after a restart";
        EXPECT_EQ(RepeatedIds(server), std::vector<std::int64_t>{});
        // Has to hold before the comparison below, which reads as many records from `server` as
        // the earlier list has.
        ASSERT_GE(server.size(), serverAfterFirstReturn.size());
        // The earlier records must be the beginning of the new list, unchanged and in place, so
        // the restart rewrote and reordered nothing.
        EXPECT_TRUE(std::equal(serverAfterFirstReturn.begin(), serverAfterFirstReturn.end(), server.begin()))
            << "the server's file only grows";

        // Finishing this level is what brings up the prompt, since PromptEveryLevel asks after
        // each one.
        ASSERT_TRUE(ShippedGame::SpellTheBoard(game));
        ASSERT_TRUE(game.WaitFor([] { return PopupOpen(PopupIDs::pnsPopup); }, 15.0)) << "the reminders' prompt";
        engine::GameObject& allow = *ShippedGame::PopupObject(PopupIDs::pnsPopup).FindDescendant("btn_allow");
        ASSERT_TRUE(game.WaitUntilTappable(allow, 5.0));
        Shot(game, "reminders_prompt");
        const std::vector<std::string> promptTexts = TextsOf(PopupIDs::pnsPopup);
        EXPECT_TRUE(Shows(promptTexts, Translated(language, "pns_title")));
        EXPECT_TRUE(Shows(promptTexts, Translated(language, "pns_allow")));
        // Has to be checked before the tap, which is what sets the reminders.
        EXPECT_TRUE(game.Notifications().Scheduled().empty()) << "nothing before the player allows";
        game.Tap(allow);
        // The first grant asks for permission and registers the channel before it schedules;
        // kReplaced, for later changes, has neither. Counted from request 0, the exact list also
        // shows that this run sent the service nothing before the player allowed it.
        const std::vector<NotificationRequest::Kind> granted{RequestPermission, RegisterChannel, CancelAll,
                                                             Schedule,          Schedule,        Schedule};
        ASSERT_NO_FATAL_FAILURE(ExpectRemindersIn(game, language, 0, granted));
        EXPECT_EQ(game.Notifications().Channels().size(), 1u);

        ASSERT_TRUE(game.TapContinue());
        ASSERT_TRUE(ShippedGame::ReachLevelPastIntroductions(game, 2));
        engine::GameObject& back = ShippedGame::HudPart("btn_back");
        ASSERT_TRUE(game.WaitUntilTappable(back, 5.0));
        game.Tap(back);
        ASSERT_TRUE(game.WaitFor([] { return PageShown(ScreenIDs::mainScreenID); }, 5.0)) << "home";
        ASSERT_NO_FATAL_FAILURE(OpenSettings(game));
        // Counted right before the change, so that only the calls this change causes are compared.
        const std::size_t requestsBefore = game.Notifications().Requests().size();
        ASSERT_NO_FATAL_FAILURE(ChooseLanguageInSettings(game, other));
        ASSERT_NO_FATAL_FAILURE(ExpectRemindersIn(game, other, requestsBefore, kReplaced));
        game.App().Advance(1.0);
        Shot(game, "settings_" + other.code);
        const std::size_t requestsBack = game.Notifications().Requests().size();
        // Changes back to the starting language, which also leaves the reminders in the language
        // the last run expects.
        ASSERT_NO_FATAL_FAILURE(ChooseLanguageInSettings(game, language));
        ASSERT_NO_FATAL_FAILURE(ExpectRemindersIn(game, language, requestsBack, kReplaced));
        // Copied out before the block ends, because the recorder goes with it. This run is not
        // killed but ends as the harness does, and the last run checks that its events arrived.
        raisedOnline = Raised(heard);
    }

    // An old build: the update popup holds the start-up and cannot be closed.
    GameHarness game(folder, Online(ForcedUpdate()));
    game.UseLanguage(language.code);
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(game.WaitFor([] { return PopupOpen(PopupIDs::appUpdatePopup); }, 15.0)) << "the update popup";
    const auto& update = *ShippedGame::PopupObject(PopupIDs::appUpdatePopup).GetComponent<AppUpdatePopup>();
    // Waiting for the button also lets the popup settle, so the picture and the checks of its
    // texts see it finished.
    ASSERT_TRUE(game.WaitUntilTappable(*update.gameObject().FindDescendant("btn_update"), 5.0));
    Shot(game, "update_forced");
    ASSERT_NE(update.btnClose, nullptr);
    // The close button exists in the popup but must not be visible, so it is its state in the
    // hierarchy that counts and not its presence.
    EXPECT_FALSE(update.btnClose->ActiveInHierarchy()) << "no close button";
    const std::vector<std::string> updateTexts = TextsOf(PopupIDs::appUpdatePopup);
    EXPECT_TRUE(Shows(updateTexts, Translated(language, "update_title")));
    EXPECT_TRUE(Shows(updateTexts, Translated(language, "update_btn")));
    engine::Input::InjectKeyPress(engine::Key::Escape);
    // Time for the popup to close if the key did reach it; without the wait the check would prove
    // nothing.
    game.App().Advance(1.0);
    EXPECT_TRUE(PopupOpen(PopupIDs::appUpdatePopup)) << "the back key does not close it";
    game.Tap(*update.gameObject().FindDescendant("btn_update"));
    EXPECT_EQ(engine::Device::OpenedUrls().back(), GameConstants::updateURL()) << "the store's page";
    // Being sent to the store must not release the start-up either, so the popup, the flag and the
    // missing home page are checked after a longer wait.
    game.App().Advance(4.0);
    EXPECT_TRUE(PopupOpen(PopupIDs::appUpdatePopup)) << "open until the new build comes";
    EXPECT_TRUE(GameConstants::checkingUpdate) << "the start-up waits";
    EXPECT_FALSE(PageShown(ScreenIDs::mainScreenID)) << "no home behind it";
    // The update holds back the home page but not the reminders, which are set while the popup is
    // still up.
    EXPECT_EQ(ScheduledReminders(game), AuthoredReminders(language)) << "the reminders set again at the launch";
    std::vector<NotificationRequest::Kind> atLaunch;
    for (const NotificationRequest& request : game.Notifications().Requests()) {
        atLaunch.push_back(request.kind);
    }
    // The permission is not asked for again, since it was granted in the run before. A schedule
    // set twice would show as further calls at the end of the list.
    EXPECT_EQ(atLaunch, (std::vector<NotificationRequest::Kind>{DismissAll, RegisterChannel, CancelAll, Schedule,
                                                                Schedule, Schedule}))
        << "the shown ones cleared, the schedule set once";
    Shot(game, "update_still_waiting");
    // One place within the whole server list: the events of the reminders' run arrived complete,
    // in order and a single time.
    EXPECT_EQ(PlacesOf(raisedOnline, Described(game.ServerAnalytics())).size(), 1u)
        << "the last run's events on the server, once each, after it ended";
    EXPECT_EQ(RepeatedIds(game.ServerAnalytics()), std::vector<std::int64_t>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, OnlineTour, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace PTQ
