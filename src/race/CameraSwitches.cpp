/*
 * Toggles between the chase view and the alternative cameras, and sets up and turns the level's
 * sky.
 */
#include "race/CameraSwitches.hpp"

#include "levels/ButtonsCode.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSettings.hpp"

namespace drovix {

// A count of 1 means the alternatives are showing, so from 0 the first call leaves the chase view
// and the second returns to it. Only the chase object's Camera component is switched off, while
// the alternatives are switched as whole objects.
void ChangeCamera::C_Camera() {
    // The pause switches the race camera only while the chase view is the one showing.
    const bool toChase = count == 1;
    runtime().state<ButtonsCodeFlags>().CheckCam = toChase;
    ChaseCameraView->get<drovix::Camera>()->setEnabled(toChase);
    for (GameObject* camera : Camera)
        camera->setActive(!toChase);
    count = toChase ? 0 : 1;
}

void ChangeSkyBox::start() {
    scene().extensions().get<RenderSettings>().skybox = Skybox_Changer;
    Camera->get<drovix::Camera>()->farClip = static_cast<float>(FarValue);
}

void ChangeSkyBox::update() {
    // The angle comes from the total time, not from added steps: 10 s at 3 degrees per second
    // gives 30.
    Skybox_Changer->setFloat("_Rotation", static_cast<float>(time().time()) * RotationSpeed);
}

void ChangeCamera::requireReferences() const {
    References()
        .need("ChaseCameraView", ChaseCameraView ? ChaseCameraView->get<drovix::Camera>() : nullptr)
        .need("Camera", Camera)
        .check(*this, "ChangeCamera");
}

void ChangeSkyBox::requireReferences() const {
    References()
        .need("Camera", Camera ? Camera->get<drovix::Camera>() : nullptr)
        .need("Skybox_Changer", Skybox_Changer.get())
        .check(*this, "ChangeSkyBox");
}

} // namespace drovix
