#pragma once

#include "platform/core/Math.hpp"

#include <string>

namespace drovix {

class GameObject;
class Scene;

// A drivable car: a 1200 kg body with its chassis box, a vehicle controller and four wheels, drawn as
// one of the car models in its paint colour, with an arrow in that colour for the minimap. The object is
// named and tagged as given ("Player", "Enemy3").
class CarBuilder {
  public:
    // The layer of car bodies; wheels stand on neither another car nor a barrier.
    static constexpr int kCarLayer = 9;
    // The layer of the arrow above each car that only the minimap draws.
    static constexpr int kMapMarkerLayer = 11;

    Vec4 paint{0.85f, 0.10f, 0.08f, 1.0f};
    int model = 0; // 0 .. kCarModelCount - 1
    Vec4 rim{0.72f, 0.73f, 0.76f, 1.0f};
    float topSpeed = 900.0f;
    float engineTorque = 900.0f;

    GameObject& build(Scene& scene, const std::string& name, const std::string& tag, const Vec3& position,
                      float yawDegrees, GameObject* parent = nullptr) const;
};

// What is heard of the cars: the player's engine, tyres and nitro, loudest of all; an opponent's
// engine softer, fading with its distance from the player's car, so that a pack does not drown it.
void addPlayerSounds(Scene& scene, GameObject& car);
void addOpponentEngine(GameObject& car, GameObject& player);

} // namespace drovix
