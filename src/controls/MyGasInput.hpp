#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// The gas button of the manual-gas schemes. While a manual scheme shows, holding it stores automatic
// gas ("Auto_Control" = 1) and letting go stores manual gas again.
class MyGasInput : public Component {
  public:
    bool ispressing = false;
    GameObject* ManualIndicator = nullptr; // none: nothing is written

    void OnInput();
    void OnOutput();

  private:
    bool manualShows() const;
    GameObject* pressedLook() const; // the third child
};

} // namespace drovix
