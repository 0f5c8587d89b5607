#include "controls/MyGasInput.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/store/Store.hpp"

namespace drovix {

GameObject* MyGasInput::pressedLook() const { return gameObject().children().at(2).get(); }

void MyGasInput::OnInput() {
    ispressing = true;
    pressedLook()->setActive(true);
    if (ManualIndicator->activeInHierarchy()) store().setInt("Auto_Control", 1);
}

void MyGasInput::OnOutput() {
    ispressing = false;
    if (ManualIndicator->activeInHierarchy()) store().setInt("Auto_Control", 0);
    pressedLook()->setActive(false);
}

} // namespace drovix
