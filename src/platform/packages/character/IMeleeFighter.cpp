/*
 * Binds five animation event names to methods of the fighter interface, once for the whole program
 * however many fighters ask for it.
 */
#include "platform/anim/AnimationEvents.h"
#include "platform/packages/character/Damage.h"

namespace engine::character {

void IMeleeFighter::RegisterAnimationEvents() {
    // A function-local static is initialised on the first call only, so repeated calls do not
    // register the names again.
    static const bool registered = [] {
        AnimationEvents::Register<IMeleeFighter>("OnEnableAttack", &IMeleeFighter::OnEnableAttack);
        AnimationEvents::Register<IMeleeFighter>("OnDisableAttack", &IMeleeFighter::OnDisableAttack);
        AnimationEvents::Register<IMeleeFighter>("ResetAttackTriggers", &IMeleeFighter::ResetAttackTriggers);
        AnimationEvents::Register<IMeleeFighter>("BreakAttack", &IMeleeFighter::BreakAttack);
        AnimationEvents::Register<IMeleeFighter>("OnRecoil", &IMeleeFighter::OnRecoil);
        return true;
    }();
    (void)registered;
}

}  // namespace engine::character
