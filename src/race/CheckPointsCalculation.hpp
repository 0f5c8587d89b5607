#pragma once

#include "platform/core/Component.hpp"
#include "platform/physics/CollisionListener.hpp"

#include <string>

namespace drovix {

class Text;

// What a checkpoint needs of the level's checkpoint clock: the seconds it has left. The clock component
// derives from it, and the checkpoints find it on their `Timer` object.
struct CheckpointSeconds {
    int Seconds = 0;
};

// A checkpoint of the checkpoint trial: passing it shows the progress text for a second, gives the clock
// more time and hands over to the next checkpoint.
class CheckPointsCalculation : public Component, public CollisionListener {
  public:
    static constexpr int kBonusSeconds = 25;
    static constexpr float kShowFor = 1.0f;

    Text* ShowCheckPoints = nullptr;
    std::string Show;
    GameObject* CheckPoint_Show = nullptr;
    GameObject* Timer = nullptr;
    GameObject* Current_CheckPoint = nullptr;
    GameObject* Next_CheckPoint = nullptr;

    void start() override;
    void onTriggerEnter(GameObject& other) override;
    void T1();
};

} // namespace drovix
