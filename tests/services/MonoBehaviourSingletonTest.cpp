#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "services/MonoBehaviourSingleton.h"

using namespace game;

namespace game {
// A stand-in with the name the game's A/B helper has, kept to this file: a
// second class of that name in the tests' program breaks the real one.
namespace {
class ABTestUtils : public MonoBehaviourSingleton<ABTestUtils> {
public:
    explicit ABTestUtils(bool trace = false) : MonoBehaviourSingleton(trace) {}
    int awakened = 0;

protected:
    void SingletonAwakened() override { ++awakened; }
};
}  // namespace
}  // namespace game

namespace {

struct SingletonFixture : ::testing::Test {
    engine::Node scene{"scene"};
    engine::FrameClock frames;
    void SetUp() override {
        ABTestUtils::resetForTests();
        SingletonScene::root = &scene;
        for (int i = 0; i < 7; ++i)
            frames.advance(1.0f / 60.0f);
        SingletonScene::clock = &frames;
    }
    void TearDown() override {
        SingletonScene::root = nullptr;
        SingletonScene::clock = nullptr;
    }
};

}  // namespace

TEST_F(SingletonFixture, AskingWithNoneInTheSceneMakesANamedObject) {
    ABTestUtils* made = ABTestUtils::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->node()->name(), "__ABTestUtils (Singleton)");
    EXPECT_EQ(made->awakened, 1);
    EXPECT_EQ(ABTestUtils::Instance(), made);
}

TEST_F(SingletonFixture, ADuplicateWarnsWhenTracedAndRemovesItself) {
    engine::LogCapture log;
    ABTestUtils* original = scene.createChild("first")->addComponent<ABTestUtils>();
    engine::Node* quiet = scene.createChild("quiet");
    quiet->addComponent<ABTestUtils>();
    EXPECT_EQ(quiet->getComponent<ABTestUtils>(), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "nothing is written with tracing off";

    engine::Node* traced = scene.createChild("traced");
    traced->addComponent<ABTestUtils>(true);
    EXPECT_EQ(traced->getComponent<ABTestUtils>(), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info,
                             "<b>[7][ABTESTUTILS] Found a duplicated instance of a Singleton with "
                             "type ABTestUtils in the scene object traced </b>"));
    EXPECT_EQ(ABTestUtils::Instance(), original);
    EXPECT_EQ(original->awakened, 1);
}

TEST_F(SingletonFixture, TracedLinesCarryTheFrameAndTypeAndDestructionIsFinal) {
    engine::LogCapture log;
    engine::Node* holder = scene.createChild("holder");
    ABTestUtils* instance = holder->addComponent<ABTestUtils>();
    instance->PrintTrace = true;
    instance->start();
    EXPECT_TRUE(log.contains(engine::LogLevel::Info,
                             "<b>[7][ABTESTUTILS] Start Singleton with type ABTestUtils in the "
                             "scene object holder </b>"));
    scene.destroyChild(holder);
    EXPECT_TRUE(ABTestUtils::IsDestroyed);
    EXPECT_EQ(ABTestUtils::Instance(), nullptr);
}
