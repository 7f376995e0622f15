/*
 * Checks the camera's conversions between world, viewport and screen points, and the rays it
 * casts. The tests share one portrait screen and take their expected values from the geometry of
 * the view. Viewport coordinates run from 0 to 1 with y up, screen coordinates are pixels with y
 * down, and the third component is the distance in front of the camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"

using engine::Camera;

namespace {

// The screen centre is (270, 480) and the aspect 540 / 960 = 0.5625; position, rotation and field
// of view stay at their defaults.
Camera portraitCamera() {
    Camera camera;
    camera.setScreenSize({540.0f, 960.0f});
    return camera;
}

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Camera, CentreRayRunsAlongPlusZFromTheCamera) {
    Camera camera = portraitCamera();
    auto ray = camera.screenPointToRay({270.0f, 480.0f});
    expectNear(ray.direction, {0, 0, 1});
    EXPECT_NEAR(ray.origin.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ray.origin.y, 0.0f, 1e-4f);
    // The ray starts on the near plane, not at the camera itself, whose default position is z =
    // -20.
    EXPECT_NEAR(ray.origin.z, -20.0f + camera.nearPlane, 1e-4f);
}

TEST(Camera, FrustumEdgesMapToViewportEdges) {
    Camera camera = portraitCamera();
    // Half of a 40 degree vertical field of view gives 20 * tan(20 degrees), about 7.28; times the
    // aspect of 0.5625 the half width is about 4.09.
    float halfHeight = 20.0f * std::tan(glm::radians(20.0f));
    float halfWidth = halfHeight * camera.aspect();
    // Points on the plane z = 0, twenty units in front of the camera.
    expectNear(camera.worldToViewportPoint({0, halfHeight, 0}), {0.5f, 1.0f, 20.0f});
    expectNear(camera.worldToViewportPoint({0, -halfHeight, 0}), {0.5f, 0.0f, 20.0f});
    expectNear(camera.worldToViewportPoint({halfWidth, 0, 0}), {1.0f, 0.5f, 20.0f});
    expectNear(camera.worldToViewportPoint({-halfWidth, 0, 0}), {0.0f, 0.5f, 20.0f});
    // Screen points have y down from the top.
    expectNear(camera.worldToScreenPoint({-halfWidth, halfHeight, 0}), {0.0f, 0.0f, 20.0f}, 1e-2f);
}

TEST(Camera, RayThroughTopEdgeRisesAtHalfTheFieldOfView) {
    Camera camera = portraitCamera();
    auto ray = camera.screenPointToRay({270.0f, 0.0f});
    EXPECT_NEAR(std::atan2(ray.direction.y, ray.direction.z), glm::radians(20.0f), 1e-4f);
    EXPECT_NEAR(ray.direction.x, 0.0f, 1e-5f);
}

TEST(Camera, ConversionsRoundTripForMovedAndTurnedCameras) {
    Camera moved = portraitCamera();
    moved.position = {3.0f, -2.0f, -15.0f};
    // The right-hand factor acts first: tilt about x, then turn about y.
    moved.rotation = glm::angleAxis(glm::radians(25.0f), glm::vec3(0, 1, 0)) *
                     glm::angleAxis(glm::radians(-10.0f), glm::vec3(1, 0, 0));
    for (const Camera& camera : {portraitCamera(), moved}) {
        for (glm::vec3 world :
             {glm::vec3(0, 0, 0), glm::vec3(1.5f, -2.0f, 3.0f), glm::vec3(-4.0f, 5.0f, -1.0f)}) {
            glm::vec3 viewport = camera.worldToViewportPoint(world);
            expectNear(camera.viewportToWorldPoint(viewport), world, 1e-3f);

            // The ray through the point's screen position passes through the point.
            glm::vec3 screen = camera.worldToScreenPoint(world);
            // along is the foot of the perpendicular from world to the ray, a formula that needs a
            // direction of unit length; it equals world only if the ray passes through it.
            auto ray = camera.screenPointToRay({screen.x, screen.y});
            glm::vec3 along =
                ray.origin + ray.direction * glm::dot(world - ray.origin, ray.direction);
            expectNear(along, world, 1e-3f);
        }
    }
}

TEST(Camera, MovedCameraLooksWhereItIsTurned) {
    Camera camera = portraitCamera();
    camera.position = {0, 0, 0};
    camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Turned a quarter about y, the camera looks along +x; its ray centre follows.
    expectNear(camera.forward(), {1, 0, 0});
    expectNear(camera.screenPointToRay({270.0f, 480.0f}).direction, {1, 0, 0});
    EXPECT_NEAR(camera.worldToViewportPoint({5, 0, 0}).z, 5.0f, 1e-4f);
    // Something behind it lies at a negative distance.
    EXPECT_LT(camera.worldToViewportPoint({-5, 0, 0}).z, 0.0f);
}
