/*
 * Start settles which camera to use before the first turn; with no camera found, the object keeps
 * its rotation.
 */
#include "core/helpers/LookAtCamera.h"

void LookAtCamera::Start() {
    if (!lookAtCamera) lookAtCamera = engine::Camera::main();
    if (lookOnlyOnAwake) LookCam();
}

void LookAtCamera::Update() {
    if (!lookOnlyOnAwake) LookCam();
}

void LookAtCamera::LookCam() {
    if (lookAtCamera) transform()->LookAt(lookAtCamera->transform()->position(), engine::Vector3::up());
}
