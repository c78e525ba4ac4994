/*
 * Drives the drop-down, text input and log view with injected taps, typed text, key presses and
 * log calls, then checks what they hold and show. The widget fixtures build their widget under one
 * Canvas root and run a frame before the test body starts. The helpers that inject input run a
 * frame afterwards, so assertions see the event already handled. Listeners append to vectors in
 * the fixture, which lets a test check how often and in what order changes were told. Lines
 * followed from the log need a frame between logging and checking.
 */
#include <algorithm>
#include <deque>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LogView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

struct InputWidgetFixture : UIFixture {
    UIBuilder root = UIBuilder::Root("Canvas");

    // Takes design units, converts them with Screen, and runs a frame so the tap is handled before
    // the caller looks at the result.
    void TapAt(Vec2 design) {
        Input::InjectTap(Screen(design.x, design.y));
        app.RunFrames(1);
    }
    // The centre of an object, in design units with y up.
    static Vec2 CentreOf(const GameObject& object) {
        // Corners 0 and 2 are taken as diagonal opposites: (100, 1500) and (700, 1610) average to
        // (400, 1555).
        const auto corners = object.transform().DesignCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // The child may be a path such as Scroll/Content/Lines. It must exist and carry a Text,
    // because both lookups are dereferenced at once.
    static std::string TextOf(const GameObject& object, const char* child) {
        return object.FindChild(child)->GetComponent<Text>()->GetText();
    }
};

// --- Drop-down ---

struct DropdownFixture : InputWidgetFixture {
    Dropdown* dropdown = nullptr;
    // Indices passed to onValueChanged, in the order they arrived.
    std::vector<int> told;

    DropdownFixture() {
        dropdown = &Box(root, "dropdown", 100, 1500, 600, 110).AddDropdown({"Add coins", "Choose level", "Sounds"});
        dropdown->onValueChanged.AddListener(dropdown->Token(), [this](int index) { told.push_back(index); });
        app.RunFrames(1);
    }
};

TEST_F(DropdownFixture, ATapOpensTheListAndAnOptionIsChosenOnceAndClosesIt) {
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(TextOf(dropdown->gameObject(), "Label"), "Add coins");

    TapAt(CentreOf(dropdown->gameObject()));
    ASSERT_TRUE(dropdown->IsExpanded());
    // Under the control, over the page.
    EXPECT_LT(CentreOf(*dropdown->ListItem(0)).y, CentreOf(dropdown->gameObject()).y);

    TapAt(CentreOf(*dropdown->ListItem(2)));
    app.RunFrames(1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(TextOf(dropdown->gameObject(), "Label"), "Sounds");

    TapAt(CentreOf(dropdown->gameObject()));
    TapAt(CentreOf(*dropdown->ListItem(2)));
    EXPECT_EQ(told, std::vector<int>{2}) << "choosing the chosen option again tells nobody";
}

TEST_F(DropdownFixture, ATapBesideTheListClosesItAndKeepsTheChoice) {
    TapAt(CentreOf(dropdown->gameObject()));
    // This point is outside both the control and its list, so the tap picks no option and no
    // listener runs.
    TapAt({900, 200});
    app.RunFrames(1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_TRUE(told.empty());
}

TEST_F(DropdownFixture, ValuesAreClampedSilentSetsTellNobodyAndNoOptionsMeansNoValue) {
    // The options have indices 0 to 2, so 9 clamps to 2 and -3 to 0, and both moves are told. The
    // silent set to 1 adds no entry, which is why told ends as {2, 0}.
    dropdown->SetValue(9);
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->SetValue(-3);
    EXPECT_EQ(dropdown->Value(), 0);
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(dropdown->ValueText(), "Choose level");
    EXPECT_EQ(told, (std::vector<int>{2, 0}));

    dropdown->ClearOptions();
    // An empty list has the value -1, which keeps it distinct from the first option at 0.
    EXPECT_EQ(dropdown->Value(), -1);
    EXPECT_EQ(TextOf(dropdown->gameObject(), "Label"), "");
    TapAt(CentreOf(dropdown->gameObject()));
    EXPECT_FALSE(dropdown->IsExpanded()) << "an empty list does not open";
}

TEST_F(DropdownFixture, SwitchingTheControlOffClosesItsList) {
    TapAt(CentreOf(dropdown->gameObject()));
    ASSERT_TRUE(dropdown->IsExpanded());
    dropdown->gameObject().SetActive(false);
    app.RunFrames(1);
    EXPECT_FALSE(dropdown->IsExpanded());
    // The list is looked up under the root, not under the control, so this also shows that no list
    // object stays behind in the page.
    EXPECT_EQ(root.Object().FindChild("Dropdown List"), nullptr);
}

// --- Text input ---

struct TextInputFixture : InputWidgetFixture {
    TextInput* field = nullptr;
    // Has no listeners; it is there to take the focus away from field.
    TextInput* other = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> submits;

    TextInputFixture() {
        field = &Box(root, "field", 100, 1200, 600, 110).AddTextInput("Amount");
        other = &Box(root, "other", 100, 900, 600, 110).AddTextInput("");
        field->onValueChanged.AddListener(field->Token(), [this](const std::string& v) { changes.push_back(v); });
        field->onSubmit.AddListener(field->Token(), [this](const std::string& v) { submits.push_back(v); });
        app.RunFrames(1);
    }
    // Sends the whole string as one text event, so typing "25" is reported as one change, not two.
    void Type(const std::string& text) {
        Input::Submit(InputEvent::Text(text));
        app.RunFrames(1);
    }
    void Press(Key key) {
        Input::InjectKeyPress(key);
        app.RunFrames(1);
    }
    bool PlaceholderShown() const {
        return field->gameObject().FindChild("Placeholder")->GetComponent<Text>()->Enabled();
    }
};

TEST_F(TextInputFixture, TypingCountsOnlyWhileFocusedAndBackspaceTakesAWholeLetter) {
    Type("7");
    EXPECT_EQ(field->Value(), "");
    EXPECT_TRUE(PlaceholderShown());

    TapAt(CentreOf(field->gameObject()));
    ASSERT_TRUE(field->IsFocused());
    Type("25");
    Type("\xD0\xAF"); // a Cyrillic letter, two bytes
    EXPECT_EQ(field->Value(), "25\xD0\xAF");
    EXPECT_EQ(TextOf(field->gameObject(), "Text"), "25\xD0\xAF");
    EXPECT_FALSE(PlaceholderShown());

    // One press removes both bytes of the letter; taking a single byte would leave half a UTF-8
    // sequence in the value.
    Press(Key::Backspace);
    EXPECT_EQ(field->Value(), "25");
    // The first of these presses leaves "2", the second empties the field and the third finds
    // nothing to remove, so five changes are recorded in total.
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Backspace);
    EXPECT_EQ(field->Value(), "");
    EXPECT_TRUE(PlaceholderShown());
    EXPECT_EQ(changes, (std::vector<std::string>{"25", "25\xD0\xAF", "25", "2", ""}))
        << "one change a frame, none for a backspace on an empty field";
}

TEST_F(TextInputFixture, ReturnSubmitsAndLetsGoAPressElsewhereOrAnotherFieldTakesTheFocus) {
    TapAt(CentreOf(field->gameObject()));
    // The line break inside the text event does not submit either: the single entry in submits
    // comes from the Return key press below.
    Type("40\n");
    EXPECT_EQ(field->Value(), "40") << "line breaks are not typed";
    Press(Key::Return);
    EXPECT_EQ(submits, std::vector<std::string>{"40"});
    EXPECT_FALSE(field->IsFocused());

    TapAt(CentreOf(field->gameObject()));
    TapAt({900, 100});
    EXPECT_FALSE(field->IsFocused());

    // One field holds the focus at a time. The second tap moves it to other without a Blur call,
    // so the "x" typed next must not reach field.
    TapAt(CentreOf(field->gameObject()));
    TapAt(CentreOf(other->gameObject()));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(other->IsFocused());
    EXPECT_EQ(TextInput::Focused(), other);
    Type("x");
    EXPECT_EQ(field->Value(), "40");
    EXPECT_EQ(other->Value(), "x");
}

TEST_F(TextInputFixture, TheLimitCountsLettersAndTheCaretBlinksOnlyWhileFocused) {
    field->characterLimit = 3;
    TapAt(CentreOf(field->gameObject()));
    // The Cyrillic letter is two bytes but counts as one, so a limit of 3 leaves room for "12" and
    // drops the rest. The literal is split because a hex escape takes in the hex digits that
    // follow it and would swallow the 1.
    Type("\xD0\xAF" "12345");
    EXPECT_EQ(field->Value(), "\xD0\xAF" "12");

    Graphic* caret = field->gameObject().FindChild("Text/Caret")->GetComponent<Graphic>();
    std::vector<bool> shown;
    // Samples the caret four times, one blink period apart. Both states must turn up, but the test
    // does not depend on which comes first.
    for (int i = 0; i < 4; ++i) {
        shown.push_back(caret->Enabled());
        app.Advance(field->caretBlinkSeconds);
    }
    EXPECT_NE(std::count(shown.begin(), shown.end(), true), 0);
    EXPECT_NE(std::count(shown.begin(), shown.end(), false), 0);

    field->Blur();
    app.Advance(2.0);
    EXPECT_FALSE(caret->Enabled());
}

// --- Log view ---

struct LogViewFixture : InputWidgetFixture {
    LogView* view = nullptr;
    LogViewFixture() {
        view = &Box(root, "log", 40, 40, 1000, 600).AddLogView();
        app.RunFrames(1);
    }
    // Reads the text on screen, not Lines(), so it also covers the step from stored lines to the
    // label.
    std::string Shown() const { return TextOf(view->gameObject(), "Scroll/Content/Lines"); }
};

TEST_F(LogViewFixture, KeepsTheNewestLinesUpToItsLimit) {
    // With room for two lines the third append pushes out "one". The coloured line counts as one
    // line and keeps its markup.
    view->maxLines = 2;
    view->AppendLine("one");
    view->AppendLine("<color=#ff0000ff>two</color>");
    view->AppendLine("three");
    EXPECT_EQ(Shown(), "<color=#ff0000ff>two</color>\nthree");
    view->Clear();
    EXPECT_EQ(Shown(), "");
}

TEST_F(LogViewFixture, FollowsTheLogFromAnyThreadInColourAndStopsWhenGone) {
    view->FollowLog(LogLevel::Info);
    Log::Debug("too quiet");
    Log::Info("plain line");
    // Joining before the next log call fixes the order of the lines, so the expected list can be
    // compared exactly.
    std::thread([] { Log::Warning("from a worker"); }).join();
    Log::Exception("it broke");
    EXPECT_TRUE(view->Lines().empty()) << "lines reach the view on the main thread";
    app.RunFrames(1);
    EXPECT_EQ(view->Lines(), (std::deque<std::string>{"plain line", LogView::Colored("from a worker", view->warningColor),
                                                      LogView::Colored("it broke", view->errorColor)}));

    // The first frame completes the destruction and the last one would deliver a waiting line.
    // There is no assertion: the test passes if logging after the view has gone does no harm.
    GameObject::Destroy(view->gameObject());
    app.RunFrames(1);
    Log::Info("after the view");
    app.RunFrames(1);
}

TEST_F(InputWidgetFixture, AViewThatNeverWokeLetsGoOfTheLogWhenItGoes) {
    UIBuilder hidden = Box(root, "hidden", 0, 0, 500, 500);
    // Switched off before the view is added, so the view follows the log without having woken. It
    // must still let go of the log when destroyed, or the calls below would reach a dead view.
    hidden.Object().SetActive(false);
    hidden.AddLogView().FollowLog(LogLevel::Info);
    GameObject::Destroy(hidden.Object());
    app.RunFrames(1);
    Log::Warning("after the hidden view");
    Log::Error("and an error");
    app.RunFrames(1);
}

} // namespace
} // namespace engine
