/*
 * Checks when components are woken, enabled, started, updated, disabled and destroyed, and how
 * objects are found and moved in the hierarchy. A Probe writes each lifecycle call to a trace
 * shared through the fixture, and Take hands over what has gathered since the last look. Waking
 * and enabling happen inside the call that causes them, while Start, Update and the actual
 * destruction need a frame. That is why tests run frames between the action and the check.
 */
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Template.h"
#include "engine/core/TestApp.h"
#include "engine/core/Time.h"

namespace {

using engine::GameObject;
using Trace = std::vector<std::string>;

// Every lifecycle call of every Probe lands in one shared trace, as "name:Call".
class Probe : public engine::Component {
public:
    explicit Probe(std::shared_ptr<Trace> trace, std::string name) : trace(std::move(trace)), name(std::move(name)) {}
    bool throwInUpdate = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Noted before the throw, so a failing update still shows up in the trace.
        Note("Update");
        if (throwInUpdate) {
            throw std::runtime_error("update failed");
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& call) { trace->push_back(name + ":" + call); }
    std::shared_ptr<Trace> trace;
    std::string name;
};

// The trace pointer is destroyed before the app, but each Probe holds its own share, so calls made
// during the app's teardown still have a list to write to.
struct LifecycleFixture : ::testing::Test {
    engine::TestApp app;
    std::shared_ptr<Trace> trace = std::make_shared<Trace>();

    Probe& AddProbe(GameObject& object, const std::string& name) { return object.AddComponent<Probe>(trace, name); }
    // Empties the trace as it returns it, so each expectation covers only the calls since the one
    // before.
    Trace Take() {
        Trace taken = *trace;
        trace->clear();
        return taken;
    }
};

// Order follows the creation of the components, not of the objects and not grouped by object: "a"
// and "c" sit on one object, yet "b" comes between them. All three start before any of them
// updates, and the second frame brings updates alone.
TEST_F(LifecycleFixture, AwakeAndOnEnableAtCreationStartBeforeTheFirstUpdateInCreationOrder) {
    GameObject& second = GameObject::Create("second");
    GameObject& first = GameObject::Create("first");
    AddProbe(second, "a");
    AddProbe(first, "b");
    AddProbe(second, "c");
    EXPECT_EQ(Take(), (Trace{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable"}));
    app.RunFrames(2);
    EXPECT_EQ(Take(), (Trace{"a:Start", "b:Start", "c:Start", "a:Update", "b:Update", "c:Update", "a:Update",
                             "b:Update", "c:Update"}));
}

// Components added under an inactive parent stay silent, even through a frame. Activating the
// parent wakes and enables the parent's component before the child's, and a second activation
// enables them again without another Awake. Start still comes only once, in the first frame they
// are active for.
TEST_F(LifecycleFixture, AnInactiveObjectWakesOnlyWhenActivatedAndNeverTwice) {
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("child");
    AddProbe(parent, "parent");
    AddProbe(child, "child");
    app.RunFrames(1);
    EXPECT_TRUE(Take().empty());

    parent.SetActive(true);
    EXPECT_EQ(Take(), (Trace{"parent:Awake", "parent:OnEnable", "child:Awake", "child:OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Trace{"parent:OnDisable", "child:OnDisable"}));
    // The child's own flag was never changed; it is inactive only because its parent is.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    app.RunFrames(1);
    EXPECT_EQ(Take(), (Trace{"parent:OnEnable", "child:OnEnable", "parent:Start", "child:Start", "parent:Update",
                             "child:Update"}));
}

// Awake depends on the object being active, whereas OnEnable, Start and Update also need the
// component to be enabled. Start is put off, not lost: it comes in the first frame after enabling,
// before the update.
TEST_F(LifecycleFixture, ADisabledComponentIsAwakeButWaitsForItsStart) {
    GameObject& object = GameObject::Create("object");
    object.SetActive(false);
    Probe& probe = AddProbe(object, "p");
    probe.SetEnabled(false);
    object.SetActive(true);
    app.RunFrames(2);
    EXPECT_EQ(Take(), (Trace{"p:Awake"}));
    probe.SetEnabled(true);
    app.RunFrames(1);
    EXPECT_EQ(Take(), (Trace{"p:OnEnable", "p:Start", "p:Update"}));
}

// Destroy marks the object at once but leaves it working until the frame ends. In that last frame
// both probes still update, then the whole subtree is disabled before any of it is destroyed,
// parent first each time.
TEST_F(LifecycleFixture, DestroyWaitsForTheEndOfTheFrameThenDisablesAndDestroysTheSubtree) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = parent.CreateChild("child");
    AddProbe(parent, "parent");
    AddProbe(child, "child");
    app.RunFrames(1);
    Take();
    // Taken in advance because the references to both objects must not be used once the frame has
    // destroyed them; the tokens can still be asked.
    const engine::LifetimeToken parentToken = parent.Token();
    const engine::LifetimeToken childToken = child.Token();

    GameObject::Destroy(parent);
    EXPECT_TRUE(parent.IsDestroyed());
    // Already marked as destroyed, but lookups go on finding its component until the frame is
    // over.
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), parent.GetComponent<Probe>());
    EXPECT_TRUE(Take().empty());
    app.RunFrames(1);
    EXPECT_EQ(Take(), (Trace{"parent:Update", "child:Update", "parent:OnDisable", "child:OnDisable",
                             "parent:OnDestroy", "child:OnDestroy"}));
    EXPECT_FALSE(parentToken.Alive());
    EXPECT_FALSE(childToken.Alive());
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(engine::SceneManager::ActiveScene().RootCount(), 0u);
}

TEST_F(LifecycleFixture, DestroyingOneComponentLeavesTheObjectAndItsOthers) {
    GameObject& object = GameObject::Create("object");
    Probe& doomed = AddProbe(object, "doomed");
    AddProbe(object, "kept");
    // The reference to the doomed component is dead after the next frame, so its end is checked
    // through this token.
    const engine::LifetimeToken token = doomed.Token();
    GameObject::Destroy(doomed);
    app.RunFrames(1);
    EXPECT_FALSE(token.Alive());
    EXPECT_EQ(object.ComponentCount(), 1u);
    app.RunFrames(1);
    EXPECT_EQ(Take(), (Trace{"doomed:Awake", "doomed:OnEnable", "kept:Awake", "kept:OnEnable", "doomed:Start",
                             "kept:Start", "doomed:Update", "kept:Update", "doomed:OnDisable", "doomed:OnDestroy",
                             "kept:Update"}));
}

// A component whose object was never active had no Awake, so it gets no OnDestroy to match it.
TEST_F(LifecycleFixture, OnDestroyRunsOnlyForComponentsThatWereAwake) {
    GameObject& sleeping = GameObject::Create("sleeping");
    sleeping.SetActive(false);
    AddProbe(sleeping, "never awake");
    GameObject::Destroy(sleeping);
    app.RunFrames(1);
    EXPECT_TRUE(Take().empty());
}

// The thrower isn't switched off after its first failure: it throws in both frames and is logged
// twice. The component after it gets its update each time.
TEST_F(LifecycleFixture, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    engine::LogCapture log;
    GameObject& object = GameObject::Create("object");
    AddProbe(object, "thrower").throwInUpdate = true;
    AddProbe(object, "next");
    app.RunFrames(2);
    EXPECT_EQ(log.Count("update failed"), 2u);
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "next:Update"), 2);
}

// Finds its sibling in Awake: only works if the whole template exists before anything wakes.
class FindsSiblingOnAwake : public engine::Component {
public:
    bool foundSibling = false;

protected:
    void Awake() override { foundSibling = gameObject().Parent()->FindChild("second/leaf") != nullptr; }
};

TEST_F(LifecycleFixture, ATemplateWakesOnlyOnceItsWholeSubtreeIsBuilt) {
    // The first child gets its component before the second child exists. If adding it woke it at
    // once, its search would find nothing, so the flag proves that waking waits until the builder
    // is done.
    const engine::Template popup("Popup", [](GameObject& root) {
        root.CreateChild("first").AddComponent<FindsSiblingOnAwake>();
        root.CreateChild("second").CreateChild("leaf");
    });
    GameObject& parent = GameObject::Create("canvas");
    GameObject& made = engine::Instantiate(popup, &parent);
    EXPECT_EQ(made.Name(), "Popup");
    EXPECT_EQ(made.Parent(), &parent);
    EXPECT_TRUE(made.FindChild("first")->GetComponent<FindsSiblingOnAwake>()->foundSibling);
}

// FindChild follows a path from the direct children, so "Button" alone isn't found from the root,
// while FindDescendant looks at every depth. Component searches skip inactive objects unless they
// are passed true: the scene then has two probes to offer and not one.
TEST_F(LifecycleFixture, LookupsWalkTheHierarchyAndRespectActivity) {
    GameObject& root = GameObject::Create("root");
    AddProbe(root, "root");
    GameObject& panel = root.CreateChild("Panel");
    GameObject& button = panel.CreateChild("Button");
    GameObject& hidden = panel.CreateChild("Hidden");
    Probe& hiddenProbe = AddProbe(hidden, "hidden");
    hidden.SetActive(false);

    EXPECT_EQ(root.FindChild("Panel/Button"), &button);
    EXPECT_EQ(root.FindChild("Panel/Missing"), nullptr);
    EXPECT_EQ(root.FindChild("Button"), nullptr);
    EXPECT_EQ(root.FindDescendant("Button"), &button);
    EXPECT_EQ(button.GetComponentInParent<Probe>(), root.GetComponent<Probe>());
    EXPECT_EQ(panel.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(panel.GetComponentInChildren<Probe>(true), &hiddenProbe);
    EXPECT_EQ(GameObject::FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Probe>(true).size(), 2u);
}

TEST_F(LifecycleFixture, SiblingOrderAndReparenting) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& a = parent.CreateChild("a");
    GameObject& b = parent.CreateChild("b");
    GameObject& c = parent.CreateChild("c");
    // An index past the end means the last place, so 99 puts "c" back behind its two siblings.
    c.SetAsFirstSibling();
    EXPECT_EQ(parent.Children(), (std::vector<GameObject*>{&c, &a, &b}));
    c.SetSiblingIndex(99);
    EXPECT_EQ(parent.Children(), (std::vector<GameObject*>{&a, &b, &c}));
    EXPECT_EQ(b.SiblingIndex(), 1u);

    // Refused because "a" is a child of the parent, and the move would close a loop. Moving to a
    // null parent is allowed and makes the object a root of the active scene.
    EXPECT_FALSE(parent.SetParent(&a));
    EXPECT_TRUE(b.SetParent(&a));
    EXPECT_EQ(a.FindChild("b"), &b);
    EXPECT_TRUE(b.SetParent(nullptr));
    EXPECT_EQ(b.Parent(), nullptr);
    EXPECT_EQ(engine::SceneManager::ActiveScene().FindRoot("b"), &b);
}

// A move counts like switching the object off or on, because what matters is whether its whole
// chain of parents is active. It was awake already, so only OnDisable and OnEnable appear.
TEST_F(LifecycleFixture, MovingUnderAnInactiveParentDisablesAndBackEnables) {
    GameObject& hiddenParent = GameObject::Create("hidden");
    hiddenParent.SetActive(false);
    GameObject& object = GameObject::Create("object");
    AddProbe(object, "p");
    Take();
    object.SetParent(&hiddenParent);
    EXPECT_EQ(Take(), (Trace{"p:OnDisable"}));
    object.SetParent(nullptr);
    EXPECT_EQ(Take(), (Trace{"p:OnEnable"}));
}

} // namespace
