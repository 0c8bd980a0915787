#include "app/bot/bot_match.h"

#include <algorithm>
#include <cmath>

#include "game/flow/controls.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/driven_source.h"

namespace holdout {

namespace {

constexpr double kScanInterval = 0.1;   // seconds between looks for a nearer enemy
constexpr size_t kEnemiesLookedAt = 3;  // the nearest ones a look tries to see
constexpr float kReactionMin = 0.15f;   // seconds from seeing a new enemy to acting on it
constexpr float kReactionMax = 0.3f;
constexpr float kWobbleBase = 0.12f;  // the hand's aim offset: units, plus per unit of range
constexpr float kWobblePerUnit = 0.012f;
constexpr float kWobbleMin = 0.3f;  // seconds between the hand's drifts
constexpr float kWobbleMax = 0.6f;
constexpr float kWobbleFollow = 5;  // per second
constexpr float kBurstMin = 0.3f;   // seconds of fire
constexpr float kBurstMax = 0.7f;
constexpr float kPauseMin = 0.15f;  // seconds between bursts
constexpr float kPauseMax = 0.45f;
constexpr float kHeadHalfWidth = 0.35f;  // units: how far off the aim point a shot may go
constexpr float kSteadiestAim = 1.0f;    // degrees: the aim is never asked to be tighter
constexpr float kFirearmRange = 60;      // units the bot shoots at
constexpr float kShotgunRange = 14;
constexpr float kBatRange = 2.8f;
constexpr float kKeepDistance = 6;      // units from the nearest enemy it backs away within
constexpr float kBatDistance = 1.5f;    // with the bat it lets them come
constexpr float kStrafeShare = 0.7f;    // sideways against backwards while backing away
constexpr float kCloseForReload = 8;    // units: an enemy this near puts off a reload
constexpr float kCloseForSwitch = 5;    // units: an enemy this near makes a switch quicker than a reload
constexpr double kSwitchSeconds = 0.8;  // the switch motion before the next decision
constexpr float kStrafeFlipMin = 1.5f;  // seconds between changes of strafing side
constexpr float kStrafeFlipMax = 3.5f;
constexpr double kStuckCheckSeconds = 0.5;
constexpr float kStuckDistance = 0.5f;  // units walked in that time that count as stuck
constexpr double kUnstickSeconds = 0.8;
constexpr float kEyeHeight = 1.6f;    // where it looks at what it does not aim at
constexpr float kSurvivalLeash = 10;  // units from where it began
constexpr float kDefenseLeash = 4;
constexpr float kHoldRadius = 2;    // units from home it walks back from, with nothing near
constexpr float kGateStandOff = 6;  // units in front of the gate it holds
constexpr float kLeashPull = 1.5f;  // the walk home against the walk away, past the leash
constexpr float kFacingDistance = 20;
constexpr double kCrateLookInterval = 0.5;  // seconds between looks for a crate
constexpr float kCrateSightRange = 50;      // units from the eye
constexpr float kCrateSafeDistance = 10;    // units: a nearer enemy keeps it from a crate
constexpr float kSurvivalCrateLeash = 40;   // units from home it goes for a crate it needs: the drop area
constexpr float kDefenseCrateLeash = 10;
constexpr float kHandyCrateDistance = 12;  // units from home it goes for any crate
constexpr float kFewClipsLeft = 2;         // with less ammunition than this it needs a crate
constexpr float kLowHealth = 60;           // likewise with less health
// Seconds with enemies left but none it can fight from where it stands (none in sight, or out
// of reach of what it holds) before it goes to the nearest, in the level sequence: enemies that
// have not seen the player wait where they are, and a level ends only when every one is dead.
constexpr double kHuntAfterSeconds = 10;

Vec3 Flat(Vec3 v) { return Vec3{v.x, 0, v.z}; }

float Reach(const WeaponState& held) {
    switch (held.kind) {
        case WeaponState::Kind::Firearm: return kFirearmRange;
        case WeaponState::Kind::Shotgun: return kShotgunRange;
        case WeaponState::Kind::Bat: return kBatRange;
    }
    return 0;
}
Vec3 SideOf(Vec3 way) { return Vec3{way.z, 0, -way.x}; }

}  // namespace

void BotMatch::Begin(const World& world, const BotBody& body) {
    begun_ = true;
    home_ = body.feet;
    leash_ = kSurvivalLeash;
    crateLeash_ = kSurvivalCrateLeash;
    Vec3 out = body.view.forward;
    if (std::optional<Vec3> gate = GatePosition(world)) {
        Vec3 front = Normalized(Flat(body.feet - *gate));
        if (Length(front) > 0) out = front;
        home_ = *gate + out * kGateStandOff;
        leash_ = kDefenseLeash;
        crateLeash_ = kDefenseCrateLeash;
    }
    facing_ = home_ + out * kFacingDistance + Vec3::Up() * kEyeHeight;
    hunts_ = InLevelSequence(world);
    lastCheckedFeet_ = body.feet;
}

void BotMatch::KeepTrackOfEnemies(const World& world, const BotBody& body, Random& random, double now) {
    const Vec3 eye = body.view.eye;
    const bool looking = now >= nextScan_;
    if (looking) {
        nextScan_ = now + kScanInterval;
        contacts_ = LivingEnemies(world, eye);
    } else {
        FollowContacts(contacts_, eye);
    }
    if (const AIController* target = target_.Get(); target && !(IsLiving(target) && CanSee(world, eye, *target))) {
        target_ = {};
    }
    if (!looking) return;
    for (size_t i = 0; i < std::min(kEnemiesLookedAt, contacts_.size()); ++i) {
        AIController* enemy = contacts_[i].enemy.Get();
        if (enemy == target_.Get()) return;  // already on the nearest it can see
        if (CanSee(world, eye, *enemy)) {
            target_ = enemy;
            reactedAt_ = now + random.Range(kReactionMin, kReactionMax);
            return;
        }
    }
}

std::optional<BotMatch::Aim> BotMatch::ChooseAim(const BotBody& body, Random& random, double now, float dt) {
    if (const AIController* enemy = target_.Get()) {
        if (now < reactedAt_) return std::nullopt;  // not yet moving
        const Vec3 feet = enemy->GetObject().Position();
        const float range = Distance(feet, body.view.eye);
        if (now >= nextWobble_) {
            const float reach = kWobbleBase + kWobblePerUnit * range;
            wobbleGoal_ = Vec3{random.Range(-reach, reach), random.Range(-reach, reach) * 0.5f,
                               random.Range(-reach, reach)};
            nextWobble_ = now + random.Range(kWobbleMin, kWobbleMax);
        }
        wobble_ = Lerp(wobble_, wobbleGoal_, std::min(1.0f, kWobbleFollow * dt));
        return Aim{feet + Vec3::Up() * HeadAimHeight(range, BodyHeight(*enemy)) + wobble_, true};
    }
    if (!contacts_.empty()) return Aim{contacts_.front().feet + Vec3::Up() * kEyeHeight, false};
    if (const Object* crate = crate_.Get()) return Aim{crate->Position(), false};
    return Aim{facing_, false};
}

void BotMatch::LookForCrates(const World& world, const BotBody& body, const Arsenal& arsenal, double now) {
    if (now < nextCrateLook_) return;
    nextCrateLook_ = now + kCrateLookInterval;
    const bool needy = arsenal.ClipsLeft() < kFewClipsLeft || body.health < kLowHealth;
    const float reach = needy ? crateLeash_ : std::min(crateLeash_, kHandyCrateDistance);
    std::optional<ObjectRef> seen = NearestVisibleCrate(world, body.view.eye, kCrateSightRange);
    crate_ = seen && Length(Flat((*seen)->Position() - home_)) <= reach ? *seen : ObjectRef();
}

float BotMatch::NearestEnemyDistance() const { return contacts_.empty() ? INFINITY : contacts_.front().distance; }

Vec3 BotMatch::ChooseWalk(const BotBody& body, const WeaponState* held, Random& random, double now) {
    if (now >= nextStrafeFlip_) {
        strafeSide_ = random.Value() < 0.5f ? -1.0f : 1.0f;
        nextStrafeFlip_ = now + random.Range(kStrafeFlipMin, kStrafeFlipMax);
    }
    Vec3 way;
    const float keep = held && held->kind == WeaponState::Kind::Bat ? kBatDistance : kKeepDistance;
    const Vec3 fromHome = Flat(body.feet - home_);
    const float nearest = contacts_.empty() ? INFINITY : Length(Flat(body.feet - contacts_.front().feet));
    float leash = leash_;
    const AIController* target = target_.Get();
    if (contacts_.empty() ||
        (target && held && held->Loaded() && Distance(target->GetObject().Position(), body.view.eye) <= Reach(*held))) {
        lastAbleToFight_ = now;
    }
    if (nearest < keep) {
        const Vec3 away = Normalized(Flat(body.feet - contacts_.front().feet));
        way = away + SideOf(away) * (kStrafeShare * strafeSide_);
    } else if (const Object* crate = crate_.Get(); crate && nearest > kCrateSafeDistance) {
        way = Normalized(Flat(crate->Position() - body.feet));
        leash = crateLeash_;
    } else if (hunts_ && !contacts_.empty() && now - lastAbleToFight_ > kHuntAfterSeconds) {
        way = Normalized(Flat(contacts_.front().feet - body.feet));
        leash = INFINITY;
    } else if (Length(fromHome) > kHoldRadius) {
        way = Normalized(-fromHome);
    }
    if (Length(fromHome) > leash) way += Normalized(-fromHome) * kLeashPull;
    way = Normalized(way);

    if (now >= nextStuckCheck_) {
        if (walking_ && Distance(Flat(body.feet), Flat(lastCheckedFeet_)) < kStuckDistance) {
            unstickEnds_ = now + kUnstickSeconds;
            unstickWay_ = SideOf(way) * (random.Value() < 0.5f ? -1.0f : 1.0f);
        }
        lastCheckedFeet_ = body.feet;
        nextStuckCheck_ = now + kStuckCheckSeconds;
    }
    if (now < unstickEnds_) way = unstickWay_;
    walking_ = Length(way) > 0;
    return way;
}

bool BotMatch::WantsToFire(const BotBody& body, const Aim& aim, const WeaponState& held, Random& random, double now) {
    if (!aim.atEnemy || held.reloading || !held.Loaded()) return false;
    const float range = Distance(aim.point, body.view.eye);
    if (range > Reach(held)) return false;
    const AimError error = AimErrorTo(body.view, aim.point);
    const float tolerance = std::max(kSteadiestAim, std::atan(kHeadHalfWidth / range) * kRadiansToDegrees);
    if (std::abs(error.yaw) > tolerance || std::abs(error.pitch) > tolerance) return false;
    if (bursting_ && now >= burstEnds_) {
        bursting_ = false;
        pauseEnds_ = now + random.Range(kPauseMin, kPauseMax);
    }
    if (!bursting_) {
        if (now < pauseEnds_) return false;
        bursting_ = true;
        burstEnds_ = now + random.Range(kBurstMin, kBurstMax);
    }
    return true;
}

void BotMatch::Fire(Thumb& thumb, const WeaponState& held, bool fire) {
    // A single-shot weapon fires on a press, so the button comes up between shots.
    const bool hold = fire && (held.automatic || (held.ready && !attackHeld_));
    if (hold) thumb.Hold(controls::kAttackButton);
    attackHeld_ = hold;
}

void BotMatch::Reload(Thumb& thumb, const WeaponState& held) {
    bool hold = false;
    if (held.kind != WeaponState::Kind::Bat && held.reserve > 0 && held.clip < held.clipSize && !held.reloading) {
        const bool clear = NearestEnemyDistance() > kCloseForReload;
        const bool low = held.clip <= held.clipSize / 4;
        const bool wants = held.clip == 0 || (clear && (low || !target_));
        // The shotgun loads a shell at a time while the button is held; a firearm reloads on a press.
        hold = wants && (held.kind == WeaponState::Kind::Shotgun || !reloadHeld_);
    }
    if (hold) thumb.Hold(controls::kReloadButton);
    reloadHeld_ = hold;
}

void BotMatch::SwitchWeapon(Thumb& thumb, const Arsenal& arsenal, double now) {
    if (switchHeld_ || now < nextSwitch_) {
        switchHeld_ = false;  // a press lasts one frame
        return;
    }
    const WeaponState* held = arsenal.Held();
    if (!held) return;
    const bool bat = held->kind == WeaponState::Kind::Bat;
    if (!bat && (held->clip > 0 || (held->reserve > 0 && NearestEnemyDistance() >= kCloseForSwitch))) return;
    const int count = static_cast<int>(arsenal.carried.size());
    auto pick = [&](auto usable) -> bool {
        for (int step = 1; step < count; ++step) {
            for (int way : {1, -1}) {
                const WeaponState& other =
                    arsenal.carried[static_cast<size_t>(((arsenal.held + way * step) % count + count) % count)];
                if (!usable(other)) continue;
                thumb.Hold(way > 0 ? controls::kRightButton : controls::kLeftButton);
                switchHeld_ = true;
                nextSwitch_ = now + kSwitchSeconds;
                return true;
            }
        }
        return false;
    };
    auto isFirearm = [](const WeaponState& w) { return w.kind != WeaponState::Kind::Bat; };
    if (pick([&](const WeaponState& w) { return isFirearm(w) && w.clip > 0; })) return;
    // Nothing loaded: the held one's own reserve, else any reserve, else the bat.
    if (!bat && held->reserve > 0) return;
    if (pick([&](const WeaponState& w) { return isFirearm(w) && !w.OutOfAmmo(); })) return;
    if (!bat) pick([](const WeaponState& w) { return w.kind == WeaponState::Kind::Bat; });
}

void BotMatch::Drive(const World& world, const PlayerHandles& player, Thumb& thumb, Random& random) {
    const std::optional<BotBody> read = ReadBody(player);
    if (world.TimeScale() == 0 || !read || !read->alive) return;  // paused or dead: hands off
    const BotBody& body = *read;
    if (!begun_) Begin(world, body);
    const double now = world.Time();
    KeepTrackOfEnemies(world, body, random, now);
    const Arsenal arsenal = ReadArsenal(player);
    const WeaponState* held = arsenal.Held();
    LookForCrates(world, body, arsenal, now);

    std::optional<Aim> aim = ChooseAim(body, random, now, world.DeltaTime());
    if (aim) {
        const LookAxes look = TurnToward(body.view, AimErrorTo(body.view, aim->point));
        if (look.mouseX != 0) thumb.Move(controls::kMouseX, look.mouseX);
        if (look.mouseY != 0) thumb.Move(controls::kMouseY, look.mouseY);
    }
    const WalkAxes walk = WalkAlong(body.view, ChooseWalk(body, held, random, now));
    if (walk.horizontal != 0) thumb.Move(controls::kHorizontal, walk.horizontal);
    if (walk.vertical != 0) thumb.Move(controls::kVertical, walk.vertical);

    if (held) {
        const bool fire = aim && WantsToFire(body, *aim, *held, random, now);
        Fire(thumb, *held, fire);
        if (fire) {
            reloadHeld_ = false;
        } else {
            Reload(thumb, *held);
        }
    }
    SwitchWeapon(thumb, arsenal, now);
}

}  // namespace holdout
