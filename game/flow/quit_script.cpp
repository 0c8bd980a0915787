/*
 * Forwards a button press to World::Quit and registers that operation as "QuitButton" for content.
 */
#include "game/flow/quit_script.h"

#include "platform/core/world.h"

namespace holdout {

void QuitScript::QuitButton() { GetWorld().Quit(); }

void QuitScript::Describe(TypeBuilder<QuitScript>& t) { t.Operation("QuitButton", &QuitScript::QuitButton); }

}  // namespace holdout
