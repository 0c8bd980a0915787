/*
 * Enters the score, counted in points, in the type's description.
 */
#include "game/directors/player_scores.h"

namespace holdout {

void PlayerScores::Describe(TypeBuilder<PlayerScores>& t) {
    t.Field("playerScores", &PlayerScores::playerScores).Unit("points");
}

}  // namespace holdout
