#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Node.h"

using engine::Node;

namespace {

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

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
    EXPECT_TRUE(near(b->position(), glm::vec3(3, 2, 3)));
    EXPECT_TRUE(near(a->inverseTransformPoint(b->position()), glm::vec3(0, 0, 1)));

    Node* c = root.createChild("c");
    c->setLocalPosition({-5, 0, 0});
    b->setParent(c, true);
    EXPECT_TRUE(near(b->position(), glm::vec3(3, 2, 3)));
    EXPECT_TRUE(near(b->lossyScale(), glm::vec3(2)));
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
    hidden->setActive(false);
    panel->addComponent<Recorder>(&events);
    button->addComponent<Recorder>(&events);
    hidden->addComponent<Recorder>(&events);
    EXPECT_EQ(events, (std::vector<std::string>{"panel on", "button on"}));

    events.clear();
    panel->setActive(false);
    panel->setActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"panel off", "button off"}));
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_TRUE(button->activeSelf());

    events.clear();
    Node* outside = root.createChild("outside");
    outside->setActive(false);
    button->setParent(outside);
    EXPECT_TRUE(events.empty());
    outside->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"button on"}));
}

TEST(Node, DestroyListenersHearEveryNodeOfTheSubtree) {
    std::vector<std::string> gone;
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
    Node::removeDestroyListener(listener);
    EXPECT_EQ(gone.back(), "b");
}
