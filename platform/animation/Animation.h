#pragma once
// The character animator: controllers as data, animators that run them.
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
