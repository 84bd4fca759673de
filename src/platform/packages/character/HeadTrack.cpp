/*
 * Eases a look weight each frame and applies it in the animator's IK callback, where the spine
 * offset goes on before the look target is set.
 */
#include "platform/packages/character/HeadTrack.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace engine::character {

// The weight changes by at most smooth * deltaTime, so at 10 a full fade takes a tenth of a
// second.
void HeadTrack::Update() { weight_ = Mathf::MoveTowards(weight_, followCamera ? headWeight : 0.0f, smooth * Time::deltaTime); }

void HeadTrack::OnAnimatorIK(int layerIndex) {
    (void)layerIndex;
    auto* animator = GetComponent<Animator>();
    if (!animator) return;
    if (Transform* spine = animator->GetBoneTransform(HumanBodyBones::Spine); spine && offsetSpine.sqrMagnitude() > 0.0f)
        spine->set_rotation(Quaternion::AngleAxis(offsetSpine.x, Vector3::up()) *
                            Quaternion::AngleAxis(offsetSpine.y, transform()->right()) * spine->rotation());
    Camera* camera = Camera::main();
    // The spine offset has already been applied here, so a missing camera or a faded weight ends
    // only the look.
    if (!camera || weight_ <= 0.0f) {
        animator->SetLookAtWeight(0.0f);
        return;
    }
    Transform* view = camera->transform();
    animator->SetLookAtPosition(view->position() + view->forward() * lookDistance);
    animator->SetLookAtWeight(weight_, 0.0f, 1.0f, 0.0f, 0.5f);
}

}  // namespace engine::character
