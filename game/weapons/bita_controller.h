#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/physics/ray_hit.h"

namespace holdout {

// The bat "Bita": a press swings it, alternately left and right; attackDelay later a short
// sphere sweep in front of the camera pushes the body it finds and damages an enemy. No
// ammunition, zoom or headshots; while held the HUD shows the bat and hides the zoom and
// reload buttons.
class BitaController : public Component {
public:
    static constexpr const char* kTypeName = "BitaController";

    int enemyLayer = 0;        // layer mask the sweep can strike; bit n is layer n
    ObjectRef animObject;      // the model; its clip player holds "MeleeSwingLeft" and "MeleeSwingRight"
    bool sweengSide = false;   // side of the last swing: true left
    std::string soundFire;     // the swing
    std::string soundHit;      // a blow that lands on an enemy
    TemplateRef bloodHit;      // impact on an enemy
    float fireSpeed = 0.16f;   // seconds between swings, > 0
    float _fireSpeed = 0;      // swing timer, seconds
    int damage = 50;           // per blow
    RayHit hit;                // the last sweep's hit
    bool attack = false;       // a blow is pending
    float attackDelay = 0.2f;  // seconds from the press to the blow's hit test, >= 0
    float _attackDelay = 0;    // seconds since the pending blow began

    void MyStart();
    // The blow's hit test.
    void Attack();

    void OnEnable() override { MyStart(); }
    void Update() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<BitaController>& t);
};

}  // namespace holdout
