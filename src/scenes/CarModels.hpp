#pragma once

#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

#include <array>
#include <string>

namespace drovix {

class GameObject;
class Scene;

inline constexpr int kCarModelCount = 5;

// The wheels every model stands on, those of the drivable cars' chassis: centres this far either side of
// the centre line and ahead of (-Z) and behind the centre of mass.
inline constexpr float kCarHalfTrack = 0.82f;
inline constexpr float kCarFrontAxle = -1.35f;
inline constexpr float kCarRearAxle = 1.30f;
inline constexpr float kCarWheelRadius = 0.34f;

// Metres from the camera beyond which a car's wheels are drawn with fewer sides.
inline constexpr float kFarWheelsFrom = 25.0f;

// The five cars, made in code. A car faces -Z with its origin on the ground under its centre of mass.
struct CarModel {
    std::string name;
    MeshHandle body;     // white: takes the colour of the car's body (paint) material
    MeshHandle trim;     // glass, lights, bumpers and underside in their own colours
    MeshHandle wheel;    // centred on its axle (along X); the rim takes the wheel material's colour
    MeshHandle farWheel; // the same, coarser, drawn from kFarWheelsFrom metres away
    std::array<Vec3, 4> wheelPositions; // front left, front right, rear left, rear right
    float wheelRadius;
    Vec3 size; // overall length (Z), width (X) and height (Y) of the body
};

// Car 0..4, built once and shared.
const CarModel& carModel(int index);

// The parts of a car's looks under `car`: "Body" and "Trim" children, and wheels "Wheel_FL", "Wheel_FR",
// "Wheel_RL", "Wheel_RR" at their places. A wheel's mesh is on its child "Tyre", so that whatever turns
// and spins a wheel object keeps the tyre's size and its face outwards.
struct CarLooks {
    GameObject* body;
    GameObject* trim;
    std::array<GameObject*, 4> wheels;
};
CarLooks addCarLooks(Scene& scene, GameObject& car, int index, MaterialHandle paint, MaterialHandle wheels);

// The white material of parts coloured by their vertices.
MaterialHandle vertexColourMaterial();

} // namespace drovix
