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
};

}  // namespace game
