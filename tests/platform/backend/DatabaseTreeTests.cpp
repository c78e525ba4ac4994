/*
 * Checks the JSON tree of a DatabaseTree through its merge, remove and find operations, all
 * addressed by slash-separated paths. A test builds a tree from JSON text, changes it and compares
 * the whole tree as text, so that an unwanted change anywhere, even in the order of the children,
 * makes it fail.
 */
#include "platform/backend/DatabaseTree.h"
#include <string>
#include <gtest/gtest.h>

namespace platform {
namespace {

DatabaseTree Tree(const char* json) { return DatabaseTree(nlohmann::ordered_json::parse(json)); }

// The dump is compact and follows the tree's own order, so one string comparison covers names,
// values and positions.
std::string Text(const DatabaseTree& tree) { return tree.Root().dump(); }

TEST(DatabaseTreeTest, AMergeReplacesTheNamedChildrenInPlaceKeepsTheOthersAndAppendsNewOnes) {
    DatabaseTree tree = Tree(R"({"au": {"p1": {"os": 1, "c": 5, "lc": 2, "old": "x", "al": [{"id": 1}]}}})");
    // The merge goes one level deep: the list under "al" is replaced whole, not combined with the
    // old one, and a null deletes its child. "lc" keeps its old place and the new "tc" goes to the
    // end.
    ASSERT_TRUE(tree.Merge("au/p1", nlohmann::ordered_json::parse(R"({"lc": 7, "al": [], "old": null, "tc": true})")));
    EXPECT_EQ(Text(tree), R"({"au":{"p1":{"os":1,"c":5,"lc":7,"al":[],"tc":true}}})");

    // A missing node is made with its parents, and a plain value in the way becomes a node.
    ASSERT_TRUE(tree.Merge("/au//p2/", nlohmann::ordered_json::parse(R"({"c": 1})")));
    ASSERT_TRUE(tree.Merge("au/p1/c/deeper", nlohmann::ordered_json::parse(R"({"n": 2})")));
    EXPECT_EQ(Text(tree), R"({"au":{"p1":{"os":1,"c":{"deeper":{"n":2}},"lc":7,"al":[],"tc":true},"p2":{"c":1}}})");
}

TEST(DatabaseTreeTest, AMergeThatIsNoObjectOrWouldNestTooDeepChangesNothing) {
    DatabaseTree tree = Tree(R"({"au": {"p1": {"c": 5}}})");
    const std::string before = Text(tree);
    EXPECT_FALSE(tree.Merge("au/p1", nlohmann::ordered_json::parse("[1, 2]")));
    EXPECT_FALSE(tree.Merge("au/p1", nlohmann::ordered_json::parse("3")));

    std::string path = "au";
    // Leaves a path of kMaxDepth - 1 names: "au" and kMaxDepth - 2 times "n". A plain child then
    // sits exactly at the limit, and an object holding a child goes one level past it.
    for (int level = 2; level < DatabaseTree::kMaxDepth; ++level) {
        path += "/n";
    }
    EXPECT_FALSE(tree.Merge(path, nlohmann::ordered_json::parse(R"({"c": {"d": 1}})")));
    // The refused merge must not leave the missing parents of its path behind either, so the depth
    // has to be known before any node is made.
    EXPECT_EQ(Text(tree), before);
    EXPECT_TRUE(tree.Merge(path, nlohmann::ordered_json::parse(R"({"c": 1})")));
}

TEST(DatabaseTreeTest, ARemovalTakesTheNodeWithEverythingUnderItAndNothingElse) {
    struct Case {
        const char* path;
        const char* after;
    };
    // A path that leads to nothing, whether an absent child or a step below the plain value x,
    // leaves the tree as it was. The empty path names the root and clears everything.
    for (const Case& c : {Case{"au/p1", R"({"au":{"p2":{"c":2}},"x":1})"},
                          Case{"/au/p1/c/", R"({"au":{"p1":{"lc":4},"p2":{"c":2}},"x":1})"},
                          Case{"au/p3", R"({"au":{"p1":{"c":1,"lc":4},"p2":{"c":2}},"x":1})"},
                          Case{"x/y", R"({"au":{"p1":{"c":1,"lc":4},"p2":{"c":2}},"x":1})"},
                          Case{"", "{}"}}) {
        DatabaseTree tree = Tree(R"({"au": {"p1": {"c": 1, "lc": 4}, "p2": {"c": 2}}, "x": 1})");
        tree.Remove(c.path);
        EXPECT_EQ(Text(tree), c.after) << c.path;
    }
}

TEST(DatabaseTreeTest, APathFindsItsNodeWhateverItsSlashes) {
    const DatabaseTree tree = Tree(R"({"au": {"p1": {"c": 1, "gone": null}}})");
    ASSERT_NE(tree.Find("//au/p1/c/"), nullptr);
    EXPECT_EQ(*tree.Find("//au/p1/c/"), 1);
    // A child loaded as null counts as absent.
    EXPECT_EQ(tree.Find("au/p1/gone"), nullptr);
    EXPECT_EQ(tree.Find("au/p1/c/deeper"), nullptr);
    // The root must be an object, so a list given in its place becomes an empty tree.
    EXPECT_EQ(Text(DatabaseTree(nlohmann::ordered_json::array())), "{}");
}

} // namespace
} // namespace platform
