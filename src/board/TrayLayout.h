#pragma once

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace game {

// How large the tray's seven places are. They share the width of the view at
// the tray's depth, less a margin each side, up to a pitch that suits the
// widest screens. A tray cube turns with its slot: once tilted onto its side
// it spins about the upright axis, and seen from the front its widest pose is
// its diagonal, 1.41 times its edge (a little more towards the ends of the
// tray, by perspective): a cube of 0.66 pitches never reaches its neighbour,
// and the face it shows is as large as that allows. The tilt itself, whose
// poses are wider still, is over in a moment (SlotDesp).
struct TrayLayout {
    static constexpr int SlotCount = 7;
    static constexpr float SideMargin = 0.35f;
    static constexpr float LargestPitch = 1.1f;
    static constexpr float CubeShareOfPitch = 0.66f;

    float pitch = LargestPitch;  // world units between neighbouring slots
    float cubeSize = LargestPitch * CubeShareOfPitch;

    // For the camera's view of the tray node (no camera: the largest pitch).
    static TrayLayout forView(const engine::Camera* camera, const engine::Node& tray);

    // The foot of the play screen, measured in canvas units so that a short
    // canvas (a wide window) keeps it as a tall one has it: the tray's panel
    // clears the banner at the bottom, and the platform, with the booster
    // buttons beside it, stands a fixed height of canvas above the bottom,
    // clear of the tray.
    static constexpr float BannerClearance = 170.0f;
    static constexpr float PanelHalfHeight = 0.65f;  // in pitches
    static constexpr float PlatformAnchorHeight = 432.0f;
    // The local height of a node at this depth whose centre stands that many
    // canvas units above the bottom of a canvas of that height.
    static float heightAbove(const engine::Camera* camera, float depth, float canvasUnits,
                             float canvasHeight);
    // The tray's local height, its panel's foot just above the banner.
    float trayHeight(const engine::Camera* camera, float depth, float canvasHeight) const;
};

}  // namespace game
