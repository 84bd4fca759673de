#include "platform/anim/Animator.h"
