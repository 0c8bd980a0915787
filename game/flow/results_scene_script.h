#pragma once

#include "platform/core/component.h"

namespace holdout {

// The results screen: shows the stored counters and best values of the last match's mode,
// and leads to a new Defense match or back to the title.
class ResultsSceneScript : public Component {
public:
    static constexpr const char* kTypeName = "ResultsSceneScript";

    ObjectRef scoreText;      // object with the score label
    ObjectRef kText;          // kills label
    ObjectRef hsText;         // headshots label
    ObjectRef bestScoreText;  // best score label
    ObjectRef bestKText;      // best kills label
    ObjectRef bestHSText;     // best headshots label
    ObjectRef loadingPanel;   // shown while the next scene loads
    int playerScores = 0;
    int k = 0;
    int hs = 0;
    int bestPlayerScores = 0;
    int bestK = 0;
    int bestHs = 0;

    void Start() override;
    void ButtonRestart();
    void ButtonExit();
    // Reports nothing; the results sequence calls it last.
    void ReportPlayerScores();

    static void Describe(TypeBuilder<ResultsSceneScript>& t);
};

}  // namespace holdout
