/*
 * Checks a tree of nodes: lookup by path, turns, world poses, active state, destroy notices,
 * cached matrices and change stamps. The smaller tests build a tree on the stack and compare it
 * with values worked out by hand, turning callbacks into lists of names so that order and count
 * are compared at once. The last test keeps two equal trees, edits both alike and moves leaves
 * singly in one and as a batch in the other. Each tree is then the measure for the other, and
 * freshWorld is the measure for the matrices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Random.h"

using engine::Node;

namespace {

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

// Turns enable and disable callbacks into text. The vector is borrowed, so a test declares it
// before the root node: locals die in reverse order, and a callback during teardown still finds it
// alive.
struct Recorder : engine::Component {
    std::vector<std::string>* events;
    explicit Recorder(std::vector<std::string>* e) : events(e) {}
    void onEnable() override { events->push_back(node()->name() + " on"); }
    void onDisable() override { events->push_back(node()->name() + " off"); }
};

}  // namespace

TEST(Node, FindsChildrenByPathAndReportsMissingSteps) {
    Node root("root");
    Node* heart = root.createChild("steps")->createChild("first step")->createChild("heart");
    EXPECT_EQ(root.find("steps/first step/heart"), heart);
    EXPECT_EQ(root.find("steps/second step/heart"), nullptr);
    EXPECT_EQ(root.find("steps/first step/heart/beat"), nullptr);
    EXPECT_EQ(heart->path(), "steps/first step/heart");
}

TEST(Node, EulerAnglesApplyZThenXThenY) {
    // q = qy * qx * qz: a point on x is first turned by z, then x, then y.
    // With z first, x ends on y and the x turn then lifts it onto z.
    glm::quat q = Node::quatFromEuler({90, 0, 90});
    EXPECT_TRUE(near(q * glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)));
    glm::quat expected = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)) *
                         glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1));
    EXPECT_TRUE(near(Node::quatFromEuler({20, 30, 10}) * glm::vec3(1, 2, 3),
                     expected * glm::vec3(1, 2, 3)));
    // Reading back gives the same angles in [0, 360).
    for (glm::vec3 angles :
         {glm::vec3(20, 30, 10), glm::vec3(-17.649f, -47.905f, 18.552f), glm::vec3(0, 200, 0)}) {
        // Compares what the angles do to a vector, not the numbers, because different triples can
        // mean one turn: (0, 200, 0) and (180, 20, 180) do.
        glm::vec3 back = Node::eulerFromQuat(Node::quatFromEuler(angles));
        EXPECT_TRUE(near(Node::quatFromEuler(back) * glm::vec3(1, 2, 3),
                         Node::quatFromEuler(angles) * glm::vec3(1, 2, 3)));
        EXPECT_GE(back.y, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
}

TEST(Node, WorldPoseAndReparenting) {
    Node root("root");
    Node* a = root.createChild("a");
    a->setLocalPosition({1, 2, 3});
    a->setLocalEulerAngles({0, 90, 0});
    a->setLocalScale(2.0f);
    Node* b = a->createChild("b");
    b->setLocalPosition({0, 0, 1});
    // b's local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0, 0),
    // then shifted by (1, 2, 3) to (3, 2, 3).
    EXPECT_TRUE(near(b->position(), glm::vec3(3, 2, 3)));
    EXPECT_TRUE(near(a->inverseTransformPoint(b->position()), glm::vec3(0, 0, 1)));

    Node* c = root.createChild("c");
    c->setLocalPosition({-5, 0, 0});
    // With true the world pose stays and the local one is recomputed: c sits at (-5, 0, 0)
    // unturned and unscaled, so b gets local position (8, 2, 3) and takes over the scale of 2 it
    // had from a.
    b->setParent(c, true);
    EXPECT_TRUE(near(b->position(), glm::vec3(3, 2, 3)));
    EXPECT_TRUE(near(b->lossyScale(), glm::vec3(2)));
    // With false the local values stay, so b keeps (8, 2, 3) and its world position changes
    // instead.
    b->setParent(a, false);
    EXPECT_TRUE(near(b->localPosition(), glm::vec3(8, 2, 3)));
    EXPECT_EQ(a->childCount(), 1);
    EXPECT_EQ(c->childCount(), 0);
}

TEST(Node, ActiveChangesReachComponentsOfTheSubtreeOnce) {
    std::vector<std::string> events;
    Node root("root");
    Node* panel = root.createChild("panel");
    Node* button = panel->createChild("button");
    Node* hidden = panel->createChild("hidden");
    // Switched off before it gets its Recorder, so adding the component must not produce "hidden
    // on".
    hidden->setActive(false);
    panel->addComponent<Recorder>(&events);
    button->addComponent<Recorder>(&events);
    hidden->addComponent<Recorder>(&events);
    EXPECT_EQ(events, (std::vector<std::string>{"panel on", "button on"}));

    events.clear();
    panel->setActive(false);
    // The repeated call changes nothing and must add no second pair of "off" events.
    panel->setActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"panel off", "button off"}));
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_TRUE(button->activeSelf());

    events.clear();
    Node* outside = root.createChild("outside");
    outside->setActive(false);
    // button is inactive through panel before the move and through outside after it, so its
    // effective state doesn't change and no event is due. Its own flag stayed true, which is why
    // switching outside on is enough to enable it.
    button->setParent(outside);
    EXPECT_TRUE(events.empty());
    outside->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"button on"}));
}

TEST(Node, DestroyListenersHearEveryNodeOfTheSubtree) {
    std::vector<std::string> gone;
    // The listener is registered for the Node class, not for one tree, and captures gone by
    // reference, so it has to be removed before gone goes out of scope.
    int listener = Node::addDestroyListener([&](Node* n) { gone.push_back(n->name()); });
    {
        Node root("root");
        Node* a = root.createChild("a");
        a->createChild("a1");
        root.createChild("b");
        root.destroyChild(a);
        EXPECT_EQ(gone, (std::vector<std::string>{"a", "a1"}));
        EXPECT_EQ(root.childCount(), 1);
    }
    // Removed only after the block has closed, so the listener also hears root's teardown, in
    // which b is the last name reported.
    Node::removeDestroyListener(listener);
    EXPECT_EQ(gone.back(), "b");
}

namespace {

// The world matrix made afresh the way the node makes it: own local matrix,
// then each parent's, one at a time.
glm::mat4 freshWorld(const Node& node) {
    glm::mat4 m = node.localMatrix();
    // Each parent multiplies from the left onto the product so far, as in A * (B * C). Float
    // products are not associative, so grouping them as (A * B) * C could differ in the last bits
    // and fail the exact comparison.
    for (const Node* n = node.parent(); n; n = n->parent())
        m = n->localMatrix() * m;
    return m;
}

// Names in a walk of the tree, parents before children.
void walkNames(const Node& node, std::vector<std::string>& out) {
    out.push_back(node.name());
    for (int i = 0; i < node.childCount(); ++i)
        walkNames(*node.child(i), out);
}

}  // namespace

// Kept world matrices are bit for bit the fresh ones after every kind of edit
// anywhere above them; setParentOfAll ends where one setParent after another
// ends; and the tree stamp of a node changes exactly when its subtree does.
TEST(Node, KeptMatricesBatchMovesAndTreeStampsFollowEveryEdit) {
    engine::Random random(3);
    auto v3 = [&](float lo, float hi) {
        return glm::vec3(random.range(lo, hi), random.range(lo, hi), random.range(lo, hi));
    };
    Node rootA("root"), rootB("root");
    Node* branches[2][3];
    for (int t = 0; t < 2; ++t) {
        Node& root = t ? rootB : rootA;
        for (int b = 0; b < 3; ++b) {
            // Branch and leaf names are unique within a tree, so a name identifies one place in
            // the walk. Both trees use the same names, which makes their walks directly
            // comparable.
            branches[t][b] = root.createChild("branch " + std::to_string(b));
            branches[t][b]->setLocalPosition({float(b), 1, 2});
            branches[t][b]->setLocalEulerAngles({10.0f * b, 20, 30});
            branches[t][b]->setLocalScale({1, 0.5f + b, 2});
            for (int c = 0; c < 20; ++c)
                branches[t][b]
                    ->createChild("leaf " + std::to_string(b) + "." + std::to_string(c))
                    ->setLocalPosition(glm::vec3(c, -c, 0.5f * c));
        }
    }
    auto expectFresh = [](const Node& root) {
        std::vector<const Node*> stack{&root};
        while (!stack.empty()) {
            const Node* n = stack.back();
            stack.pop_back();
            ASSERT_EQ(n->localToWorldMatrix(), freshWorld(*n)) << n->name();
            ASSERT_EQ(n->worldToLocalMatrix(), glm::inverse(freshWorld(*n))) << n->name();
            for (int i = 0; i < n->childCount(); ++i)
                stack.push_back(n->child(i));
        }
    };
    for (int round = 0; round < 40; ++round) {
        int b = random.range(0, 3);
        // Drawn once, outside the loop over the trees, so both get identical values. Every third
        // round uses neither and tests the move alone.
        glm::vec3 p = v3(-3, 3), e = v3(0, 360);
        for (int t = 0; t < 2; ++t) {
            if (round % 3 == 0) branches[t][b]->setLocalPosition(p);
            if (round % 3 == 1) branches[t][b]->setLocalEulerAngles(e);
        }
        // The same leaves move to another branch: one by one in A, at once in B.
        int to = (b + 1 + random.range(0, 2)) % 3;
        // The same index can be drawn twice, so a leaf may stand twice in the lists; the batch
        // move must match the single moves then too.
        std::vector<int> picks;
        for (int k = 0; k < 5 && branches[0][b]->childCount() > 0; ++k)
            picks.push_back(random.range(0, branches[0][b]->childCount()));
        // Both lists are filled before anything moves, since a move would shift the child indices.
        std::vector<Node*> movedA, movedB;
        for (int pick : picks) {
            if (pick >= branches[0][b]->childCount()) continue;
            movedA.push_back(branches[0][b]->child(pick));
            movedB.push_back(branches[1][b]->child(pick));
        }
        // The branch indices add up to 3, so 3 - b - to is the branch not involved: b = 2 and to =
        // 1 give 0. Stamps are read after the pose edits, so a difference afterwards comes from
        // the move.
        std::uint64_t before = rootB.treeStamp(), untouched = branches[1][3 - b - to]->treeStamp();
        bool keep = round % 2 == 0;
        for (Node* n : movedA)
            n->setParent(branches[0][to], keep);
        Node::setParentOfAll(movedB, branches[1][to], keep);
        // An empty source branch gives nothing to move, and then no stamp change can be expected.
        if (!movedB.empty()) {
            EXPECT_NE(rootB.treeStamp(), before);
            EXPECT_EQ(branches[1][3 - b - to]->treeStamp(), untouched);
        }
        std::vector<std::string> namesA, namesB;
        walkNames(rootA, namesA);
        walkNames(rootB, namesB);
        ASSERT_EQ(namesA, namesB) << "round " << round;
        for (size_t i = 0; i < movedA.size(); ++i) {
            // Exact equality on purpose: the batch must do the same arithmetic as the single
            // moves, not merely come close.
            EXPECT_EQ(movedA[i]->localPosition(), movedB[i]->localPosition());
            EXPECT_EQ(movedA[i]->localRotation(), movedB[i]->localRotation());
            EXPECT_EQ(movedA[i]->localScale(), movedB[i]->localScale());
        }
        expectFresh(rootA);
        expectFresh(rootB);
        // A walk order question answered without walking.
        const Node* x = branches[0][random.range(0, 3)];
        // Without a child in the target branch y is x itself, and a node must not count as before
        // itself. When x is that branch, the pair is parent and child.
        const Node* y = branches[0][to]->childCount() ? branches[0][to]->child(0) : x;
        auto at = [&](const Node* n) {
            return std::find(namesA.begin(), namesA.end(), n->name()) - namesA.begin();
        };
        EXPECT_EQ(Node::inWalkOrder(*x, *y), at(x) < at(y));
    }
}
