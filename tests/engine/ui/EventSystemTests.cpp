/*
 * Drives the UI event system with made-up pointer input and checks which object is hit, which
 * component receives each event and in what order. Most tests build boxes under a canvas, send
 * down, held and up states through the fixture, then compare a shared journal or a click count.
 * The raycast tests ask only for the topmost hit, and one test sends its tap through the
 * application's frame instead. Points are written in design units and converted by Screen before
 * use.
 */
#include <string>
#include <vector>
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

// Writes every event it gets into a shared journal as "name:event".
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public DragHandler {
public:
    // Keeps a reference to the journal, not a copy, so several recorders write into one list and
    // their relative order can be checked. The journal must outlive the events sent to the
    // recorder.
    Recorder(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void OnPointerDown(const PointerEvent&) override { journal.push_back(name + ":down"); }
    void OnPointerUp(const PointerEvent&) override { journal.push_back(name + ":up"); }
    void OnPointerClick(const PointerEvent&) override { journal.push_back(name + ":click"); }
    void OnBeginDrag(const PointerEvent&) override { journal.push_back(name + ":begin"); }
    void OnDrag(const PointerEvent&) override { journal.push_back(name + ":drag"); }
    void OnEndDrag(const PointerEvent&) override { journal.push_back(name + ":end"); }

private:
    std::vector<std::string>& journal;
    std::string name;
};

// Takes drags but no down, up or click, so it can stand above a button and compete with it for the
// drag alone.
class DragOnly : public Component, public DragHandler {
public:
    explicit DragOnly(std::vector<std::string>& journal) : journal(journal) {}
    void OnBeginDrag(const PointerEvent&) override { journal.push_back("list:begin"); }
    void OnDrag(const PointerEvent&) override { journal.push_back("list:drag"); }
    void OnEndDrag(const PointerEvent&) override { journal.push_back("list:end"); }

private:
    std::vector<std::string>& journal;
};

struct EventFixture : UIFixture {
    UIBuilder root = UIBuilder::Root("Canvas");
    std::vector<std::string> journal;
    EventSystem events;

    // Sends down and up at the same point with no held state between them, so a tap has no
    // movement that could start a drag.
    void Tap(Vec2 design) {
        events.Process(EventSystem::Pointer::Down(Screen(design.x, design.y)));
        events.Process(EventSystem::Pointer::Up(Screen(design.x, design.y)));
    }
    void Press(Vec2 design) { events.Process(EventSystem::Pointer::Down(Screen(design.x, design.y))); }
    void MoveTo(Vec2 design) { events.Process(EventSystem::Pointer::Held(Screen(design.x, design.y))); }
    void Release(Vec2 design) { events.Process(EventSystem::Pointer::Up(Screen(design.x, design.y))); }
    // Gives the object that owns the hit graphic, or null when nothing takes the pointer. Tests
    // that read Name() from the result rely on there being a hit.
    GameObject* HitAt(Vec2 design) {
        Graphic* hit = GraphicRaycaster::Raycast(Screen(design.x, design.y));
        return hit != nullptr ? &hit->gameObject() : nullptr;
    }
};

TEST_F(EventFixture, RaycastFindsTheTopmostTarget) {
    UIBuilder back = Box(root, "back", 100, 100, 400, 400);
    back.AddImage(Color::White());
    UIBuilder front = Box(root, "front", 300, 300, 400, 400);
    front.AddImage(Color::Black());
    UIBuilder passThrough = Box(root, "label", 0, 0, 1080, 1920);
    // The label covers the whole canvas and is the last sibling, so it would win each of the hits
    // below if it were a raycast target.
    passThrough.AddImage(Color::Clear()).SetRaycastTarget(false);

    struct Case { Vec2 point; GameObject* expected; };
    const Case cases[] = {
        {{150, 150}, &back.Object()},   // only the back box
        {{400, 400}, &front.Object()},  // both: the later sibling is on top
        {{650, 650}, &front.Object()},  // only the front box
        {{900, 1500}, nullptr},         // only the label, which lets the pointer through
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitAt(c.point), c.expected) << c.point.x << "," << c.point.y;
}

TEST_F(EventFixture, HitsFollowRoundShapesAndTurns) {
    UIBuilder round = Box(root, "round", 100, 100, 200, 200);
    round.AddCircle(Color::White());
    UIBuilder turned = Box(root, "turned", 500, 500, 200, 200);
    // The pivot is put at the centre so that the box turns in place, still centred on 600, 600.
    // Half its diagonal is 100 * 1.414, about 141, which puts the top point at 741; unturned, the
    // box would end at 700.
    turned.Pivot({0.5f, 0.5f}).At({600, 600});
    turned.AddImage(Color::White());
    turned.Object().transform().SetRotation(45);

    EXPECT_EQ(HitAt({200, 200}), &round.Object());
    // The point is 90 away from the centre on both axes, about 127 in all, while the radius is
    // 100.
    EXPECT_EQ(HitAt({110, 110}), nullptr); // the square's corner, outside the circle
    EXPECT_EQ(HitAt({600, 730}), &turned.Object()); // a diamond now: its top point reaches 741
    EXPECT_EQ(HitAt({510, 510}), nullptr); // the unturned corner is empty
}

TEST_F(EventFixture, GroupsAndMasksDecideWhatTakesThePointer) {
    UIBuilder back = Box(root, "back", 0, 0, 1080, 1920);
    back.AddImage(Color::White());
    UIBuilder blocked = Box(root, "blocked", 100, 100, 200, 200);
    blocked.AddImage(Color::Black());
    blocked.AddGroup().SetBlocksRaycasts(false);
    UIBuilder faded = Box(root, "faded", 400, 100, 200, 200);
    faded.AddImage(Color::Black());
    faded.AddGroup().SetAlpha(0.0f);
    UIBuilder clipper = Box(root, "clipper", 700, 100, 100, 100);
    clipper.Object().AddComponent<Mask>();
    // Reaches from 700 to 1000 across and from 100 to 400 up, but its parent's mask ends at 800
    // and 200. The two points tested below both lie within this box, and only the first is also
    // within the mask.
    UIBuilder clipped = Box(clipper, "clipped", 0, 0, 300, 300);
    clipped.AddImage(Color::Black());
    UIBuilder hidden = Box(root, "hidden", 100, 600, 200, 200);
    hidden.AddImage(Color::Black());
    hidden.Object().SetActive(false);

    EXPECT_EQ(HitAt({150, 150}), &back.Object());    // a group that does not block: through to the back
    EXPECT_EQ(HitAt({450, 150}), &faded.Object());   // invisible but still blocking
    EXPECT_EQ(HitAt({750, 150}), &clipped.Object()); // inside the mask
    EXPECT_EQ(HitAt({950, 350}), &back.Object());    // the clipped-off part takes nothing
    EXPECT_EQ(HitAt({150, 650}), &back.Object());    // inactive objects take nothing
}

TEST_F(EventFixture, OverrideSortingLiftsANestedCanvas) {
    UIBuilder low = UIBuilder::Root("Low", "Default", 0);
    UIBuilder high = UIBuilder::Root("High", "Default", 5);
    Box(low, "lowPanel", 0, 0, 1080, 1920).AddImage(Color::White());
    Box(high, "highPanel", 0, 0, 1080, 1920).AddImage(Color::White());
    UIBuilder cell = Box(low, "cell", 100, 100, 200, 200);
    cell.AddImage(Color::Black());

    EXPECT_EQ(HitAt({150, 150})->Name(), "highPanel");
    // Order 10 beats High's 5, although the cell still sits under Low, whose order is 0.
    Canvas& lifted = cell.AddCanvas("Default", 10);
    EXPECT_EQ(HitAt({150, 150}), &cell.Object());
    lifted.SetSortingOrder(1); // above Low's 0, still under High's 5
    EXPECT_EQ(HitAt({150, 150})->Name(), "highPanel");
    lifted.SetOverrideSorting(false); // back inside Low
    EXPECT_EQ(HitAt({150, 150})->Name(), "highPanel");
    // With High out of the way, the cell wins over lowPanel as the later sibling in the same
    // canvas.
    high.Object().SetActive(false);
    EXPECT_EQ(HitAt({150, 150}), &cell.Object());
}

// The icon is what the ray hits, but it has no handler, so the events climb to the card. The click
// comes after the up.
TEST_F(EventFixture, EventsBubbleToTheFirstReceiverAbove) {
    UIBuilder card = Box(root, "card", 100, 100, 400, 400);
    card.AddImage(Color::White());
    card.Object().AddComponent<Recorder>(journal, "card");
    UIBuilder icon = Box(card, "icon", 0, 0, 100, 100);
    icon.AddImage(Color::Black());

    Tap({150, 150});
    EXPECT_EQ(journal, (std::vector<std::string>{"card:down", "card:up", "card:click"}));
}

// The receiver of the press owns the whole gesture: the other box logs nothing, even though the
// pointer is released over it.
TEST_F(EventFixture, ThePressReceiverKeepsTheDrag) {
    UIBuilder wheel = Box(root, "wheel", 100, 100, 400, 400);
    wheel.AddImage(Color::White());
    wheel.Object().AddComponent<Recorder>(journal, "wheel");
    UIBuilder other = Box(root, "other", 600, 100, 400, 400);
    other.AddImage(Color::White());
    other.Object().AddComponent<Recorder>(journal, "other");

    Press({200, 200});
    MoveTo({210, 200}); // under the threshold: no drag yet
    // This move is 200 from the press, so it both begins the drag and sends the first drag event.
    // The next move adds the second.
    MoveTo({400, 200});
    MoveTo({800, 200}); // over the other receiver, still the wheel's drag
    Release({800, 200});
    EXPECT_EQ(journal, (std::vector<std::string>{"wheel:down", "wheel:begin", "wheel:drag", "wheel:drag",
                                                 "wheel:up", "wheel:end"}));
}

TEST_F(EventFixture, ReleaseElsewhereIsNoClick) {
    UIBuilder a = Box(root, "a", 100, 100, 200, 200);
    a.AddImage(Color::White());
    a.Object().AddComponent<Recorder>(journal, "a");
    Press({150, 150});
    // No held state comes first, so the release itself carries the long jump: it yields begin and
    // drag before up and end. No click follows, as the pointer is no longer over the box.
    Release({900, 900});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:down", "a:begin", "a:drag", "a:up", "a:end"}));
}

// The button takes the press but no drag, so the drag goes to the list above it. From then on the
// button is no longer pressed, and a release back over it does not count as a click.
TEST_F(EventFixture, ADragTakenByTheListCancelsTheButtonClick) {
    UIBuilder list = Box(root, "list", 0, 0, 1080, 1920);
    list.AddImage(Color::Clear());
    list.Object().AddComponent<DragOnly>(journal);
    UIBuilder item = Box(list, "item", 100, 100, 600, 200);
    Button& button = item.AddButton("Play");
    int clicks = 0;
    button.onClick.AddListener(item.Object().Token(), [&] { ++clicks; });

    Press({300, 200});
    EXPECT_TRUE(button.IsPressed());
    MoveTo({300, 400});
    EXPECT_FALSE(button.IsPressed()); // the list took over
    Release({300, 200});
    EXPECT_EQ(clicks, 0);
    // The second drag entry comes from the release, which moves the pointer from 400 back to 200
    // before the drag ends.
    EXPECT_EQ(journal, (std::vector<std::string>{"list:begin", "list:drag", "list:drag", "list:end"}));

    // The cancelled click affects only its own gesture; a new tap works as usual.
    Tap({300, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, ButtonsHonourInteractableAndTheirGroups) {
    UIBuilder item = Box(root, "item", 100, 100, 600, 200);
    Button& button = item.AddButton("Play");
    int clicks = 0;
    button.onClick.AddListener(item.Object().Token(), [&] { ++clicks; });
    // Read before the press, because the button shrinks while it is held and must return to
    // exactly this scale.
    const Vec2 rest = item.Object().transform().LocalScale();

    Press({300, 200});
    EXPECT_LT(item.Object().transform().LocalScale().x, rest.x); // pressed feedback
    Release({300, 200});
    EXPECT_EQ(item.Object().transform().LocalScale(), rest);
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    Tap({300, 200});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    // The group sits on the root, above the button, so it switches the button off while the
    // button's own flag stays true.
    CanvasGroup& group = root.AddGroup();
    group.SetInteractable(false);
    Tap({300, 200});
    EXPECT_EQ(clicks, 1);
    group.SetInteractable(true);
    Tap({300, 200});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventFixture, ChangeInteractionSetsTouchesAndBlockingTogether) {
    CanvasGroup& group = root.AddGroup();
    group.ChangeInteraction(false);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());
    group.ChangeInteraction(true);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());
}

TEST_F(EventFixture, AReceiverDestroyedDuringAPressIsLeftAlone) {
    UIBuilder a = Box(root, "a", 100, 100, 200, 200);
    a.AddImage(Color::White());
    a.Object().AddComponent<Recorder>(journal, "a");
    Press({150, 150});
    GameObject::Destroy(a.Object());
    // The frame runs while the press is still open, so the release finds its receiver gone. It
    // must not be delivered, and the journal, which belongs to the fixture, keeps only the down.
    app.RunFrames(1);
    Release({150, 150});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:down"}));
}

TEST_F(EventFixture, AnInjectedTapReachesAButtonThroughTheFrame) {
    UIBuilder item = Box(root, "item", 100, 100, 600, 200);
    Button& button = item.AddButton("Play");
    int clicks = 0;
    button.onClick.AddListener(item.Object().Token(), [&] { ++clicks; });
    // The tap goes in through Input instead of the fixture's event system. One frame is enough to
    // handle both its down and its up.
    Input::InjectTap(Screen(300, 200));
    app.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    // The button spans 100 to 700 across, so this tap misses it.
    Input::InjectTap(Screen(900, 200));
    app.RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, TogglesInAGroupKeepOneOn) {
    ToggleGroup& group = root.Object().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The boxes start at 100, 400 and 700 and are 200 wide, so the taps at 500 land on the
        // middle one. The first starts switched on.
        UIBuilder box = Box(root, "toggle", 100.0f + 300.0f * i, 100, 200, 100);
        Toggle& toggle = box.AddSwitch(i == 0);
        toggle.SetGroup(&group);
        toggles.push_back(&toggle);
    }
    std::vector<bool> changes;
    toggles[1]->onValueChanged.AddListener(root.Object().Token(), [&](bool on) { changes.push_back(on); });

    // Turning the middle toggle on makes the group turn the first one off.
    Tap({500, 150});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    Tap({500, 150}); // the one on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    group.allowSwitchOff = true;
    Tap({500, 150});
    EXPECT_FALSE(group.AnyTogglesOn());
    // Three taps give two changes: the second left the toggle on, so the listener was not called.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace engine
