#pragma once

namespace drovix {

// Shared by the race screens' driving controls, kept across scene loads.
struct Press_Gas_BrakeFlags {
    bool BoostEffect = false;
    bool NOSOUT = false; // the nitro button was released and the nitro bar is burning down
};

} // namespace drovix
