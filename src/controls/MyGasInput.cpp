/*
 * Press and release keep a flag and a highlight child in step, and write the saved gas mode only
 * while ManualIndicator is active in the hierarchy.
 */
#include "controls/MyGasInput.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/store/Store.hpp"

namespace drovix {

bool MyGasInput::manualShows() const { return ManualIndicator && ManualIndicator->activeInHierarchy(); }

// Found by position, so reordering the button's children changes which one lights up.
GameObject* MyGasInput::pressedLook() const { return gameObject().children().at(2).get(); }

void MyGasInput::OnInput() {
    ispressing = true;
    pressedLook()->setActive(true);
    if (manualShows()) store().setInt("Auto_Control", 1);
}

void MyGasInput::OnOutput() {
    ispressing = false;
    if (manualShows()) store().setInt("Auto_Control", 0);
    pressedLook()->setActive(false);
}

} // namespace drovix
