/*
 * Fills the single registry behind Types() by passing it to each platform module's register
 * function and then to the game's.
 */
#include "app/type_registration.h"

#include "game/register_types.h"
#include "platform/anim/register.h"
#include "platform/audio/register.h"
#include "platform/core/type_description.h"
#include "platform/fx/register.h"
#include "platform/input/register.h"
#include "platform/kit/register.h"
#include "platform/nav/register.h"
#include "platform/physics/register.h"
#include "platform/ui/register.h"
#include "platform/view/register.h"

namespace holdout {

void RegisterAllTypes() {
    // Held by reference: a copy would take the entries and lose them on return.
    TypeRegistry& types = Types();
    RegisterAnimTypes(types);
    RegisterAudioTypes(types);
    RegisterFxTypes(types);
    RegisterInputTypes(types);
    RegisterKitTypes(types);
    RegisterNavTypes(types);
    RegisterPhysicsTypes(types);
    RegisterUiTypes(types);
    RegisterViewTypes(types);
    RegisterGameTypes(types);
}

}  // namespace holdout
