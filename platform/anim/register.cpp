/*
 * Adds the Animation and Animator types to the registry the caller passes in.
 */
#include "platform/anim/register.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"

namespace holdout {

void RegisterAnimTypes(TypeRegistry& registry) {
    registry.Add<Animation>();
    registry.Add<Animator>();
}

}  // namespace holdout
