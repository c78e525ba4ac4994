/*
 * Exercises the static event hub: adding, removing and raising handlers, what happens when
 * handlers or their owners change things, and the values, log lines and popups that go with
 * certain raises. Handlers are pairs of an owner and a method, and the owner's lifetime token
 * tells the hub whether it may still be called. Listeners write into one journal, so a single
 * comparison shows who was called and in what order. Events and GameConstants are static, so the
 * fixture resets both around each test.
 */
#include "game/core/GameEvents.h"
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "game/core/GameConstants.h"

namespace PTQ {
namespace {

// A handler owner that writes what it heard into a shared journal.
struct Listener {
    explicit Listener(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}

    // The hub takes this token from the owner to learn later whether the owner still lives.
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnSignal() { journal.push_back(name); }
    void OnOtherSignal() { journal.push_back(name + "-other"); }
    void OnFlag(bool value) { journal.push_back(name + (value ? ":true" : ":false")); }
    void OnText(const std::string& text) { journal.push_back(name + ":" + text); }
    void OnShown(bool shown, const std::string& text) { journal.push_back(name + (shown ? ":shown:" : ":hidden:") + text); }

    // Ending it makes the hub treat the listener as gone while the object itself still exists, so
    // a test can do this without destroying anything.
    engine::Lifetime life;
    std::string name;
    // A reference, so the journal must outlive the listener.
    std::vector<std::string>& journal;
};

// Calls whatever it is told to, for handlers that change the hub mid-raise.
struct Meddler {
    engine::LifetimeToken Token() const { return life.Token(); }
    // An empty std::function throws when called, so action must be set before the event is raised.
    void OnSignal() { action(); }

    engine::Lifetime life;
    std::function<void()> action;
};

// GameEvents::Clear leaves five events alone, so they are cleared one by one here. An event that
// is added to those five belongs in this list too, or its handlers carry over into the next test.
void ClearEveryEvent() {
    GameEvents::Clear();
    GameEvents::OnShowCoolDownToast.Clear();
    GameEvents::OnShowAdBuffer.Clear();
    GameEvents::OnRetryFailedAssets.Clear();
    GameEvents::OnClearSelectedLetter.Clear();
    GameEvents::OnAFEventLoggedNoParams.Clear();
}

class GameEventsTest : public ::testing::Test {
protected:
    // Starts each test from known values. The recording tests need this: a raise that stores true
    // proves nothing if the flag was true before.
    void SetUp() override {
        ClearEveryEvent();
        GameConstants::CurrentGameState = GameStates::Game;
        GameConstants::IsInternetConnected = false;
        GameConstants::IsSignedIn = false;
        GameConstants::signingInFrom = StateSignInFrom::Auto;
        GameConstants::isFirebaseInitialized = false;
        GameConstants::IsAppsFlyerSDKInitialized = false;
        GameConstants::GameplayCount = 0;
    }
    void TearDown() override {
        ClearEveryEvent();
        // The opener may hold references to locals of the test that set it, so it is taken out
        // before the next test.
        GameEvents::SetPopupOpener({}, nullptr);
    }

    // Declared before the listeners, because they bind to it and members are built in order of
    // declaration.
    std::vector<std::string> journal;
    Listener first{"first", journal};
    Listener second{"second", journal};
};

TEST_F(GameEventsTest, HandlersRunInTheOrderAddedAndDuplicatesRunTwice) {
    GameEvents::OnPlayClicked.Add(&first, &Listener::OnSignal);
    GameEvents::OnPlayClicked.Add(&second, &Listener::OnSignal);
    GameEvents::OnPlayClicked.Add(&first, &Listener::OnSignal);
    GameEvents::PlayButtonClicked();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "first"}));

    journal.clear();
    // One call removes one entry, although the pair was added twice; the other entry still runs.
    GameEvents::OnPlayClicked.Remove(&first, &Listener::OnSignal);
    GameEvents::PlayButtonClicked();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST_F(GameEventsTest, RemoveTakesOutOnlyTheLastEqualPair) {
    GameEvents::OnPlayClicked.Add(&first, &Listener::OnSignal);
    GameEvents::OnPlayClicked.Add(&second, &Listener::OnSignal);
    GameEvents::OnPlayClicked.Add(&first, &Listener::OnOtherSignal);
    GameEvents::OnPlayClicked.Add(&first, &Listener::OnSignal);
    GameEvents::OnPlayClicked.Add(&second, &Listener::OnSignal);

    // The list is first, second, first-other, first, second. The last entry matching both owner
    // and method is the fourth; taking out the earliest match instead would give second,
    // first-other, first, second.
    GameEvents::OnPlayClicked.Remove(&first, &Listener::OnSignal);
    GameEvents::PlayButtonClicked();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "first-other", "second"}));
}

TEST_F(GameEventsTest, RemovingAPairThatIsNotThereChangesNothing) {
    GameEvents::OnPlayClicked.Add(&first, &Listener::OnSignal);
    // Three near misses: the right owner with another method, the right method with another owner,
    // and an event without handlers.
    GameEvents::OnPlayClicked.Remove(&first, &Listener::OnOtherSignal);
    GameEvents::OnPlayClicked.Remove(&second, &Listener::OnSignal);
    GameEvents::OnShowToast.Remove(&first, &Listener::OnText);
    GameEvents::PlayButtonClicked();
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
}

TEST_F(GameEventsTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Meddler meddler;
    // Runs as the first handler, while second is still waiting its turn in the same raise.
    meddler.action = [&] {
        GameEvents::OnPlayClicked.Remove(&second, &Listener::OnSignal);
        GameEvents::OnPlayClicked.Add(&first, &Listener::OnOtherSignal);
    };
    GameEvents::OnPlayClicked.Add(&meddler, &Meddler::OnSignal);
    GameEvents::OnPlayClicked.Add(&second, &Listener::OnSignal);

    GameEvents::PlayButtonClicked();
    // The raise goes on with the list it started with: second is still called though just removed,
    // and the handler just added is not.
    EXPECT_EQ(journal, (std::vector<std::string>{"second"}));

    journal.clear();
    // Without this the second raise would remove and add again; now it only shows what the first
    // one left behind.
    meddler.action = [] {};
    GameEvents::PlayButtonClicked();
    EXPECT_EQ(journal, (std::vector<std::string>{"first-other"}));
}

TEST_F(GameEventsTest, AHandlerMayClearTheHubWhileItIsBeingRaised) {
    Meddler meddler;
    // Empties the very list being walked, so the raise can't depend on that list staying in place.
    meddler.action = [] { GameEvents::Clear(); };
    GameEvents::OnPlayClicked.Add(&meddler, &Meddler::OnSignal);
    GameEvents::OnPlayClicked.Add(&first, &Listener::OnSignal);

    GameEvents::PlayButtonClicked();
    // The first raise still reaches first, the second finds no handlers, hence one entry for two
    // raises.
    GameEvents::PlayButtonClicked();
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
}

TEST_F(GameEventsTest, AHandlerWhoseOwnerIsGoneIsSkippedAndDropped) {
    GameEvents::OnAnyInput.Add(&first, &Listener::OnFlag);
    GameEvents::OnAnyInput.Add(&second, &Listener::OnFlag);
    first.life.End();

    GameEvents::RegisterAnyInput(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"second:true"}));
    // The dead entry is gone from the list after the raise, not merely passed over.
    EXPECT_EQ(GameEvents::OnAnyInput.Count(), 1u);
}

// Subscribes and never unsubscribes: the token alone must keep the hub safe.
class ForgetfulToastView : public engine::Component {
public:
    int shown = 0;
    void OnToast(const std::string&) { ++shown; }

private:
    void Awake() override { GameEvents::OnShowToast.Add(this, &ForgetfulToastView::OnToast); }
};

TEST_F(GameEventsTest, ADestroyedComponentThatForgotToRemoveItsHandlerIsDropped) {
    engine::TestApp app;
    engine::GameObject& object = engine::GameObject::Create("toast");
    object.AddComponent<ForgetfulToastView>();
    app.RunFrames(1);
    GameEvents::OnShowToast.Add(&first, &Listener::OnText);
    // Makes sure the view did subscribe in Awake; otherwise the count of 1 at the end would prove
    // nothing.
    ASSERT_EQ(GameEvents::OnShowToast.Count(), 2u);

    engine::GameObject::Destroy(object);
    // Lets a frame pass after Destroy, so the component is gone before the event is raised.
    app.RunFrames(1);
    GameEvents::ShowToast("after");
    EXPECT_EQ(journal, (std::vector<std::string>{"first:after"}));
    EXPECT_EQ(GameEvents::OnShowToast.Count(), 1u);
}

TEST_F(GameEventsTest, AFailingHandlerStopsTheRaiseAndReachesTheRaiser) {
    Meddler thrower;
    thrower.action = [] { throw std::runtime_error("handler failed"); };
    GameEvents::OnPlayClicked.Add(&thrower, &Meddler::OnSignal);
    GameEvents::OnPlayClicked.Add(&first, &Listener::OnSignal);

    EXPECT_THROW(GameEvents::PlayButtonClicked(), std::runtime_error);
    // Handlers after the failing one are not called, so a handler that must not block the others
    // has to catch its own exceptions.
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameEventsTest, ClearKeepsTheFiveEventsThatOutliveTheGameScene) {
    GameEvents::OnShowToast.Add(&first, &Listener::OnText);
    GameEvents::OnAnyInput.Add(&first, &Listener::OnFlag);
    GameEvents::OnPlayClicked.Add(&first, &Listener::OnSignal);
    GameEvents::OnClearSelectedLetter.Add(&second, &Listener::OnSignal);
    GameEvents::OnRetryFailedAssets.Add(&second, &Listener::OnSignal);
    GameEvents::OnAFEventLoggedNoParams.Add(&second, &Listener::OnText);
    GameEvents::OnShowAdBuffer.Add(&second, &Listener::OnShown);
    struct TimerListener {
        engine::LifetimeToken Token() const { return life.Token(); }
        // Listener has no method with a timer parameter, so this event needs an owner of its own.
        void OnCoolDown(Tools::Timer*, const std::string& message) { heard.push_back(message); }
        engine::Lifetime life;
        std::vector<std::string> heard;
    } timerListener;
    GameEvents::OnShowCoolDownToast.Add(&timerListener, &TimerListener::OnCoolDown);

    // Three of the eight events subscribed above are emptied: the toast, any input and play. They
    // belong to first, the kept ones to second and timerListener.
    GameEvents::Clear();
    GameEvents::ShowToast("gone");
    GameEvents::RegisterAnyInput(true);
    GameEvents::PlayButtonClicked();
    GameEvents::ClearSelectedLetters();
    GameEvents::RetryFailedAssets();
    GameEvents::SendAFEvent("af_kept");
    GameEvents::ShowAdBuffer(true, "buffer");
    GameEvents::ShowCoolDownToast(nullptr, "cooling");

    // No entry from first, and one for each kept event in the order raised; the fifth is the
    // cool-down message checked below.
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "second", "second:af_kept", "second:shown:buffer"}));
    EXPECT_EQ(timerListener.heard, (std::vector<std::string>{"cooling"}));
}

TEST_F(GameEventsTest, RecordingRaisesStoreTheirValueWithNobodyListening) {
    // Each case raises an event without handlers and then reads the stored value, which differs
    // from what SetUp put there. FinishGameplay is raised twice to show that it counts up, from 0
    // to 2, instead of setting a flag.
    const std::vector<std::pair<std::string, std::function<bool()>>> cases = {
        {"ChangeState", [] { GameEvents::ChangeState(GameStates::Consent);
                             return GameConstants::CurrentGameState == GameStates::Consent; }},
        {"ChangeInternetState", [] { GameEvents::ChangeInternetState(true); return GameConstants::IsInternetConnected; }},
        {"ChangeSignInState", [] { GameEvents::ChangeSignInState(true); return GameConstants::IsSignedIn; }},
        {"StartSignIn", [] { GameEvents::StartSignIn(StateSignInFrom::Achievements, [](bool) {});
                             return GameConstants::signingInFrom == StateSignInFrom::Achievements; }},
        {"FirebaseInitialized", [] { GameEvents::FirebaseInitialized(); return GameConstants::isFirebaseInitialized; }},
        {"InitializeAppsFlyerSDK", [] { GameEvents::InitializeAppsFlyerSDK();
                                        return GameConstants::IsAppsFlyerSDKInitialized; }},
        {"FinishGameplay", [] { GameEvents::FinishGameplay(); GameEvents::FinishGameplay();
                                return GameConstants::GameplayCount == 2; }},
    };
    for (const auto& [name, raiseAndCheck] : cases) {
        EXPECT_TRUE(raiseAndCheck()) << name;
    }
}

TEST_F(GameEventsTest, HandlersAlreadySeeTheRecordedValue) {
    struct Reader {
        engine::LifetimeToken Token() const { return life.Token(); }
        // Compares inside the handler. If the value were stored after the raise, the constant
        // would still be false here while connected is true.
        void OnInternet(bool connected) { sawRecorded = connected == GameConstants::IsInternetConnected; }
        void OnState(GameStates) { sawState = GameConstants::CurrentGameState; }
        engine::Lifetime life;
        bool sawRecorded = false;
        // Starts as Game, so reading Tutorial later proves that the handler ran and saw the new
        // state.
        GameStates sawState = GameStates::Game;
    } reader;
    GameEvents::OnInternetStatusChanged.Add(&reader, &Reader::OnInternet);
    GameEvents::OnGameStateChanged.Add(&reader, &Reader::OnState);

    GameEvents::ChangeInternetState(true);
    GameEvents::ChangeState(GameStates::Tutorial);
    EXPECT_TRUE(reader.sawRecorded);
    EXPECT_EQ(reader.sawState, GameStates::Tutorial);
}

TEST_F(GameEventsTest, StartSignInPassesOnlyTheCallback) {
    struct SignIn {
        engine::LifetimeToken Token() const { return life.Token(); }
        // Answers at once, so result is already set when StartSignIn returns. The origin isn't a
        // parameter; a handler that needs it reads GameConstants::signingInFrom.
        void OnStarted(const std::function<void(bool)>& onResult) { onResult(true); }
        engine::Lifetime life;
    } service;
    GameEvents::OnSignInStarted.Add(&service, &SignIn::OnStarted);
    bool result = false;
    GameEvents::StartSignIn(StateSignInFrom::Settings, [&](bool signedIn) { result = signedIn; });
    EXPECT_TRUE(result);
    EXPECT_EQ(GameConstants::signingInFrom, StateSignInFrom::Settings);
}

TEST_F(GameEventsTest, RaisesLogTheirFixedLines) {
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { GameEvents::ChangeState(GameStates::Tutorial); }, "<color=yellow>Changing state:Tutorial</color>"},
        {[] { GameEvents::BreakStreak(); }, "BreakStreak:"},
        {[] { GameEvents::CompleteGameLoad(); }, "CompletedGameLoad"},
        {[] { GameEvents::StartRewardedTimer(); }, "StartRewardedTimer"},
        {[] { GameEvents::ChangeInternetState(true); }, "Internet Connected::"},
        {[] { GameEvents::ChangeInternetState(false); }, "Internet not Connected::"},
        {[] { GameEvents::FirebaseInitialized(); }, "[Firebase]Initialized"},
        {[] { GameEvents::FirebaseLoginSuccessful(true); }, "[Firebase]Firebase:Login Success"},
        {[] { GameEvents::FirebaseLoginSuccessful(false); }, "[Firebase]Firebase:Logout Success"},
        {[] { GameEvents::SavingData(); }, "[SaveData] Event Fired [FirebaseDB]"},
        {[] { GameEvents::ProgressFetched(); }, "OnProgressFetched:"},
        {[] { GameEvents::PauseChallengeTimer(true); }, "PAUSECHALLENGE:True"},
        {[] { GameEvents::PauseChallengeTimer(false); }, "PAUSECHALLENGE:False"},
    };
    for (const auto& [raise, line] : cases) {
        // A new capture for each case keeps the lines of earlier raises out of the count.
        engine::LogCapture capture;
        raise();
        const auto lines = capture.Lines();
        // Stops the test when the count is off, since front() on an empty list is undefined.
        ASSERT_EQ(lines.size(), 1u) << line;
        EXPECT_EQ(lines.front().text, line);
        EXPECT_EQ(lines.front().level, engine::LogLevel::Info) << line;
    }
}

TEST_F(GameEventsTest, AnalyticsNamesOfFortyLettersAreReportedAndStillRaised) {
    struct Sink {
        engine::LifetimeToken Token() const { return life.Token(); }
        void OnOnly(const std::string& name) { heard.push_back(name); }
        void OnDict(const std::string& name, const GameEvents::TextParameters&) { heard.push_back(name); }
        void OnParameter(const std::string& name, const platform::AnalyticsParameter*) { heard.push_back(name); }
        engine::Lifetime life;
        std::vector<std::string> heard;
    } sink;
    // Each overload of LogAnalyticsEvent raises an event of its own, so the sink listens to all
    // three.
    GameEvents::OnLogAnalyticsEventOnly.Add(&sink, &Sink::OnOnly);
    GameEvents::OnLogAnalyticsDictEvent.Add(&sink, &Sink::OnDict);
    GameEvents::OnLogAnalyticsEvent.Add(&sink, &Sink::OnParameter);
    // The two sides of the limit: 40 letters are already reported, 39 are not.
    const std::string forty(40, 'a');
    const std::string thirtyNine(39, 'b');
    // 39 letters but more bytes: the limit counts letters.
    std::string cyrillic;
    for (int letter = 0; letter < 39; ++letter) {
        // This letter takes two bytes in UTF-8, so the name has 39 letters but 78 bytes, and a
        // count of bytes would report it.
        cyrillic += "ж";
    }
    const std::vector<std::function<void(const std::string&)>> forms = {
        [](const std::string& name) { GameEvents::LogAnalyticsEvent(name); },
        [](const std::string& name) { GameEvents::LogAnalyticsEvent(name, GameEvents::TextParameters{}); },
        [](const std::string& name) { GameEvents::LogAnalyticsEvent(name, nullptr); },
    };
    for (const auto& raise : forms) {
        // The sink is shared by the three forms, so its list is emptied for each.
        sink.heard.clear();
        engine::LogCapture capture;
        raise(forty);
        raise(thirtyNine);
        raise(cyrillic);
        EXPECT_EQ(capture.Count(":exceeds 40 characters limit"), 1u);
        EXPECT_TRUE(capture.Contains(forty + ":exceeds 40 characters limit"));
        // The limit only leads to a log line: the long name is passed on uncut like the others,
        // and each form reaches the sink once per name.
        EXPECT_EQ(sink.heard, (std::vector<std::string>{forty, thirtyNine, cyrillic}));
    }
}

TEST_F(GameEventsTest, HasInternetOpensTheNoInternetPopupOnlyWhenOffline) {
    // Must stay alive through the test, as the opener is only used while its token's owner lives.
    engine::Lifetime popupManager;
    std::vector<std::string> opened;
    GameEvents::SetPopupOpener(popupManager.Token(), [&](const std::string& id) { opened.push_back(id); });

    GameConstants::IsInternetConnected = true;
    EXPECT_TRUE(GameConstants::HasInternet());
    // A query that finds a connection has no side effect on popups.
    EXPECT_TRUE(opened.empty());

    GameConstants::IsInternetConnected = false;
    engine::LogCapture capture;
    // HasInternet is more than a getter: offline it logs and opens the popup, so calling it
    // repeatedly can ask for the popup repeatedly.
    EXPECT_FALSE(GameConstants::HasInternet());
    EXPECT_EQ(opened, (std::vector<std::string>{"no_internet"}));
    EXPECT_TRUE(capture.Contains("No Internet Found"));
}

TEST_F(GameEventsTest, NoInternetPopupIsOnlyLoggedOnceThePopupManagerIsGone) {
    std::vector<std::string> opened;
    {
        // Its lifetime ends with this block while the opener stays registered, as when a manager
        // goes away without taking it out.
        engine::Lifetime popupManager;
        GameEvents::SetPopupOpener(popupManager.Token(), [&](const std::string& id) { opened.push_back(id); });
    }
    engine::LogCapture capture;
    GameEvents::ShowNoInternetPopup();
    // The dead token keeps the opener from being called; a log line takes its place.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(capture.Contains("No popup manager"));
}

} // namespace
} // namespace PTQ
