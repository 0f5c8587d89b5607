#pragma once

#include "platform/core/Component.hpp"
#include "race/References.hpp"

namespace drovix {

// Shows `Car1`, and after `Time` seconds `Car2` in its place.
class ActiveAnim : public Component, public RequiresReferences {
  public:
    GameObject* Car1 = nullptr;
    GameObject* Car2 = nullptr;
    float Time = 0.0f;

    void start() override;
    void T1();
    void requireReferences() const override;
};

// Shows `Dot1`, and from 0.2 s on `Dot2` in its place.
class Dots : public Component, public RequiresReferences {
  public:
    GameObject* Dot1 = nullptr;
    GameObject* Dot2 = nullptr;

    void start() override;
    void update() override;
    void T1();
    void requireReferences() const override;
};

// The gas button's press animation, on the Animation of its own object.
class GasAnim : public Component {
  public:
    void In();
    void Out();
};

} // namespace drovix
