/*
 * Covers the kinds of tween beyond a plain number: punches, rotations, curved paths and colours,
 * along with angle conversion and the path type itself. Where a tween is linear, half the time
 * means half the way, and the expected value can be worked out by hand. Rotation tweens are judged
 * by the angle between two rotations, because different angle sets or quaternions can mean the
 * same turn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/EulerAngles.h"
#include "engine/core/Log.h"
#include "engine/tween/BezierPath.h"
#include "engine/tween/TweenManager.h"

using engine::BezierPath;
using engine::EaseType;
using engine::RotateMode;
using engine::TweenManager;

namespace {

// How far apart two rotations are, in degrees.
float angleBetween(const glm::quat& p, const glm::quat& q) {
    // q and -q are the same rotation, hence the absolute value. Rounding can push the dot product
    // of equal rotations just above 1, where acos gives NaN, hence the cap. The dot product is the
    // cosine of half the angle: 90 degrees apart gives 0.707, and twice 45 is 90.
    float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(p), glm::normalize(q))));
    return glm::degrees(2 * std::acos(dot));
}

}  // namespace

TEST(PunchTween, SwaysBothWaysAndReturnsToTheStart) {
    TweenManager tweens;
    glm::vec3 scale(1);
    float highest = 1, lowest = 1;
    tweens
        .punch<glm::vec3>([&] { return scale; }, [&](glm::vec3 s) { scale = s; }, glm::vec3(0.5f),
                          0.3f, 10, 1)
        .setEase(EaseType::Linear);
    // 30 steps of 0.01 s cover the 0.3 s. The extremes are gathered on the way, since the end
    // value shows nothing of the swing.
    for (int i = 0; i < 30; ++i) {
        tweens.update(0.01f);
        highest = std::max(highest, scale.x);
        lowest = std::min(lowest, scale.x);
    }
    EXPECT_EQ(scale, glm::vec3(1));
    EXPECT_GT(highest, 1.3f) << "the first swing goes most of the punch forward";
    EXPECT_LE(highest, 1.5f);
    EXPECT_LT(lowest, 0.8f) << "full elasticity swings back as well";
}

TEST(PunchTween, NoElasticityOnlySpringsForward) {
    TweenManager tweens;
    float value = 2, lowest = 2, highest = 2;
    // The last argument, 0 here and 1 in the test above, is the elasticity: at 0 the value must
    // not fall below its start.
    tweens.punch<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f, 10, 0);
    for (int i = 0; i < 50; ++i) {
        tweens.update(0.01f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(value, 2);
    EXPECT_GE(lowest, 2);
    EXPECT_GT(highest, 2.5f);
}

TEST(EulerAngles, RoundTripInTheEnginesOrder) {
    for (glm::vec3 e : {glm::vec3(0), glm::vec3(30, 0, 0), glm::vec3(0, 45, 0), glm::vec3(0, 0, 60),
                        glm::vec3(10, -120, 170), glm::vec3(-80, 20, -5)}) {
        // One rotation can be written as many angle sets. The samples keep x within 90 degrees and
        // y and z within 180 either way, so the same numbers can be expected back.
        glm::vec3 back = engine::quatToEuler(engine::eulerToQuat(e));
        EXPECT_NEAR(back.x, e.x, 1e-3f);
        EXPECT_NEAR(back.y, e.y, 1e-3f);
        EXPECT_NEAR(back.z, e.z, 1e-3f);
    }
    // z first, then x, then y: the x turn tips the already z-turned frame.
    glm::quat q = engine::eulerToQuat({90, 0, 90});
    glm::vec3 xAxis = q * glm::vec3(1, 0, 0);
    EXPECT_NEAR(xAxis.z, 1, 1e-5f);
    // Straight up or down, y and z share an axis: the whole turn lands in y.
    glm::vec3 locked = engine::quatToEuler(engine::eulerToQuat({90, 30, 0}));
    EXPECT_NEAR(locked.x, 90, 1e-2f);
    EXPECT_NEAR(locked.y, 30, 1e-2f);
    EXPECT_NEAR(locked.z, 0, 1e-2f);
}

TEST(RotateTween, FullTurnSpinsWhereShortestStaysPut) {
    TweenManager tweens;
    glm::quat full(1, 0, 0, 0), shortest(1, 0, 0, 0);
    tweens
        .rotate([&] { return full; }, [&](glm::quat q) { full = q; }, {0, 0, 360}, 1,
                RotateMode::FullTurn)
        .setEase(EaseType::Linear);
    tweens
        .rotate([&] { return shortest; }, [&](glm::quat q) { shortest = q; }, {0, 0, 360}, 1,
                RotateMode::Shortest)
        .setEase(EaseType::Linear);
    // 360 degrees is the same orientation as 0. The shortest way there is no movement, while the
    // full turn has gone 90 degrees after a quarter of the time.
    tweens.update(0.25f);
    EXPECT_NEAR(angleBetween(full, engine::eulerToQuat({0, 0, 90})), 0, 0.01f);
    EXPECT_NEAR(angleBetween(shortest, glm::quat(1, 0, 0, 0)), 0, 0.01f);
    tweens.update(0.25f);
    EXPECT_NEAR(angleBetween(full, engine::eulerToQuat({0, 0, 180})), 0, 0.01f);
    tweens.update(0.5f);
    EXPECT_NEAR(angleBetween(full, glm::quat(1, 0, 0, 0)), 0, 0.01f);
}

TEST(RotateTween, FullTurnRepeatsFromWhereTheLastTurnEnded) {
    // The slot spin: to (90, 360, 0) again and again; each round is one more turn about y.
    TweenManager tweens;
    glm::quat rotation = engine::eulerToQuat({90, 0, 0});
    tweens
        .rotate([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, {90, 360, 0}, 1,
                RotateMode::FullTurn)
        .setEase(EaseType::Linear);
    tweens.update(1);
    tweens
        .rotate([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, {90, 360, 0}, 1,
                RotateMode::FullTurn)
        .setEase(EaseType::Linear);
    // A rotation matrix or quaternion gives the same orientation for 360 as for 0, so the second
    // round starts at (90, 0, 0) again and is at 180 about y halfway.
    tweens.update(0.5f);
    EXPECT_NEAR(angleBetween(rotation, engine::eulerToQuat({90, 180, 0})), 0, 0.05f);
}

TEST(RotateTween, ShortestTakesTheShortWay) {
    TweenManager tweens;
    glm::quat rotation = engine::eulerToQuat({0, 0, 170});
    tweens.rotate([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, {0, 0, -170}, 1)
        .setEase(EaseType::Linear);
    // From 170 to -170 is 20 degrees by way of 180; the long way would pass 0 at this point.
    tweens.update(0.5f);
    EXPECT_NEAR(angleBetween(rotation, engine::eulerToQuat({0, 0, 180})), 0, 0.01f);
}

TEST(BezierPath, EndpointsAndMidpoints) {
    // One arch, symmetric about x = 0.5: halfway along it is the top at u = 0.5.
    BezierPath arch({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    EXPECT_EQ(arch.at(0), glm::vec3(0, 0, 0));
    EXPECT_EQ(arch.at(1), glm::vec3(1, 0, 0));
    // At u = 0.5 the control points weigh 1, 3, 3 and 1 eighths: x = (3 + 1) / 8 = 0.5 and y = (3
    // + 3) / 8 = 0.75.
    glm::vec3 top = arch.at(0.5f);
    EXPECT_NEAR(top.x, 0.5f, 1e-4f);
    EXPECT_NEAR(top.y, 0.75f, 1e-4f);

    // Two segments, the second a mirror of the first: halfway is the joint.
    BezierPath twoArches(
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, -1, 0}, {2, -1, 0}, {2, 0, 0}});
    EXPECT_EQ(twoArches.segments(), 2);
    glm::vec3 joint = twoArches.at(0.5f);
    EXPECT_NEAR(joint.x, 1, 1e-4f);
    EXPECT_NEAR(joint.y, 0, 1e-4f);
    EXPECT_EQ(twoArches.at(1), glm::vec3(2, 0, 0));
}

TEST(BezierPath, KeepsAnEvenSpeedAlongBunchedControls) {
    // A straight line whose controls crowd its end: by parameter it would rush, by length not.
    BezierPath line({{0, 0, 0}, {0.9f, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 10);
    EXPECT_NEAR(line.length(), 1, 1e-3f);
    for (float t : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f})
        EXPECT_NEAR(line.at(t).x, t, 0.02f) << t;
}

TEST(PathTween, FliesTheStarPathAndLandsOnItsEnd) {
    TweenManager tweens;
    glm::vec3 position(0);
    std::vector<glm::vec3> points = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    tweens.path([&](glm::vec3 p) { position = p; }, points, 1.2f).setEase(EaseType::Linear);
    tweens.update(0.6f);
    EXPECT_NEAR(position.x, 0.5f, 1e-4f);
    EXPECT_NEAR(position.y, 0.75f, 1e-4f);
    tweens.update(0.6f);
    EXPECT_EQ(position, glm::vec3(1, 0, 0));
}

TEST(PathTween, ReportsAPathWithStrayPoints) {
    engine::LogCapture log;
    TweenManager tweens;
    glm::vec3 position(5);
    tweens.path([&](glm::vec3 p) { position = p; }, {{1, 2, 3}, {0, 1, 0}}, 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "a path needs a start point and three more points for each segment"));
    // The tween still runs after the error and leaves the value at the start point, not at the
    // stray one.
    tweens.update(1);
    EXPECT_EQ(position, glm::vec3(1, 2, 3));
}

TEST(ColourTween, FadesTheAlphaOfAColour) {
    TweenManager tweens;
    glm::vec4 colour(0, 1, 0, 1);
    tweens
        .to<glm::vec4>([&] { return colour; }, [&](glm::vec4 c) { colour = c; },
                       glm::vec4(0, 0, 0, 0.7f), 0.5f)
        .setEase(EaseType::Linear);
    tweens.update(0.25f);
    EXPECT_NEAR(colour.g, 0.5f, 1e-6f);
    EXPECT_NEAR(colour.a, 0.85f, 1e-6f);
    tweens.update(0.25f);
    EXPECT_EQ(colour, glm::vec4(0, 0, 0, 0.7f));
}
