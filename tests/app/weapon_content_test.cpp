// The player's weapons as content builds them: numbered as the pickups expect, models whose
// clips are there and whose reloads take their own time, flashes that light the scene, values
// that make each weapon itself, sights that line up with the eye when aimed, and impacts that
// are gone within their second.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/weapons/bita_controller.h"
#include "game/weapons/shotgun_controller.h"
#include "game/weapons/weapon_change.h"
#include "game/weapons/weapon_controller.h"
#include "game/weapons/weapon_smouth1.h"
#include "game_content_once.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_clips.h"
#include "platform/view/camera.h"
#include "platform/view/light.h"
#include "platform/view/renderer.h"

namespace holdout::test {
namespace {

// A world holding one player built from its template.
struct Player {
    World world{3};
    Object* player = nullptr;
    WeaponChange* change = nullptr;

    Player() {
        world.GetLog().SetEcho(false);
        SetUpGameWorld(world, Game(), "");
        player = world.Instantiate(Game().scenes->FindTemplate("FPSPlayer"), {}, Quat::Identity());
        change = player->GetComponent<WeaponChange>();
    }
    Object* Weapon(const std::string& name) const {
        return player->FindChild("MainCamera")->FindChild("PlayerWeapons")->FindChild(name);
    }
    // Every renderer of the object's tree, inactive parts too.
    static void Renderers(const Object& o, std::vector<const Renderer*>& found) {
        // Adds the object's own renderers first, then those of each child in turn. The list is
        // only added to, so callers start with an empty one.
        for (const Renderer* r : o.GetComponents<Renderer>()) found.push_back(r);
        for (const Object* child : o.Children()) Renderers(*child, found);
    }
};

TEST(WeaponContent, ThePlayerCarriesThePistolAndTheBatAndEveryWeaponIsNumberedAsPickupsExpect) {
    Player p;
    ASSERT_NE(p.change, nullptr);
    ASSERT_EQ(p.change->AllWeaponList.size(), 4u);
    const char* numbered[] = {"Pistolet", "Kalash", "Mp5", "Shotgun"};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(p.change->AllWeaponList[i]);
        EXPECT_EQ(p.change->AllWeaponList[i]->name, numbered[i]);
        EXPECT_EQ(p.change->AllWeaponList[i].Get(), p.Weapon(numbered[i]));
        // The first three must have a WeaponController and the Shotgun must not, as it has a
        // controller of its own.
        EXPECT_EQ(p.Weapon(numbered[i])->GetComponent<WeaponController>() != nullptr, i < 3) << numbered[i];
    }
    EXPECT_NE(p.Weapon("Shotgun")->GetComponent<ShotgunController>(), nullptr);
    EXPECT_NE(p.Weapon("Bita")->GetComponent<BitaController>(), nullptr);
    // AllWeaponList holds the numbered guns, weaponList what the player carries at the start. The
    // Bita is in the second only.
    ASSERT_EQ(p.change->weaponList.size(), 2u);
    EXPECT_EQ(p.change->weaponList[0]->name, "Pistolet");
    EXPECT_EQ(p.change->weaponList[1]->name, "Bita");
    for (const char* name : {"Pistolet", "Bita", "Kalash", "Mp5", "Shotgun"}) {
        // Of the five, just the Pistolet starts active, so the tests below must switch on the
        // others themselves.
        EXPECT_EQ(p.Weapon(name)->ActiveSelf(), std::string(name) == "Pistolet") << name;
    }
}

TEST(WeaponContent, EveryModelHoldsItsClipsAndItsSoundsAndIsDrawnOverTheScene) {
    AudioClips sounds;
    // The sounds are loaded with a log of their own, so nothing said while loading counts in the
    // check of the world's log at the end.
    Log log;
    log.SetEcho(false);
    sounds.Load(HOLDOUT_SOUND_DIR, log);
    Player p;
    std::set<float> reloads;
    for (const char* name : {"Pistolet", "Kalash", "Mp5", "Shotgun", "Bita"}) {
        SCOPED_TRACE(name);
        Object* weapon = p.Weapon(name);
        weapon->SetActive(true);  // wakes its model
        // The clips of a gun; the bat puts its two swings in their place. There must be at least
        // two names, because clips[1] is read below.
        std::vector<std::string> clips{"Fire", "Reload"}, clipSounds;
        ObjectRef model, flash;
        // The three kinds of controller share no type used here, so each branch copies out what
        // the common checks need. The bat sets no flash, and its flash checks are skipped.
        if (auto* gun = weapon->GetComponent<WeaponController>()) {
            model = gun->animObject;
            flash = gun->muzzleFlash;
            clipSounds = {gun->soundFire, gun->soundReload, gun->soundEmpty};
        } else if (auto* shotgun = weapon->GetComponent<ShotgunController>()) {
            model = shotgun->animObject;
            flash = shotgun->muzzleFlash;
            clipSounds = {shotgun->soundFire, shotgun->soundReload, shotgun->soundEmpty};
        } else {
            auto* bat = weapon->GetComponent<BitaController>();
            model = bat->animObject;
            clips = {"MeleeSwingLeft", "MeleeSwingRight"};
            clipSounds = {bat->soundFire, bat->soundHit};
        }
        ASSERT_TRUE(model);
        const auto* animation = model->GetComponent<Animation>();
        ASSERT_NE(animation, nullptr);
        for (const std::string& clip : clips) EXPECT_GT(animation->Length(clip), 0) << clip;
        // Only guns have "Reload" second, so the bat's swings stay out of the set.
        if (clips[1] == "Reload") reloads.insert(animation->Length("Reload"));
        for (const std::string& sound : clipSounds) EXPECT_NE(sounds.Find(sound), nullptr) << sound;
        if (flash) {
            std::vector<const Renderer*> flashes;
            Player::Renderers(*flash.Get(), flashes);
            ASSERT_FALSE(flashes.empty());
            // At rest every part of the flash is hidden, and it is unlit so that the scene's light
            // does not change its look.
            for (const Renderer* r : flashes) EXPECT_TRUE(r->unlit && !r->Enabled());
            // Its light comes and goes with it, as the weapon shows and hides its renderers.
            const auto* light = flash->GetComponent<Light>();
            ASSERT_NE(light, nullptr);
            EXPECT_FALSE(light->Shining());
            // Switches only the renderers on the flash object itself, not those of its children;
            // that alone must make the light shine. They are switched off again to leave the flash
            // as it was found.
            for (Renderer* r : flash->GetComponents<Renderer>()) r->SetEnabled(true);
            EXPECT_TRUE(light->Shining());
            for (Renderer* r : flash->GetComponents<Renderer>()) r->SetEnabled(false);
        }
        std::vector<const Renderer*> parts;
        Player::Renderers(*weapon, parts);
        for (const Renderer* r : parts) EXPECT_TRUE(r->drawOver) << r->GetObject().name;
        weapon->SetActive(false);
    }
    // A set drops equal values, so four entries mean that no two guns share a reload length.
    EXPECT_EQ(reloads.size(), 4u) << "each gun reloads in its own time";
    EXPECT_EQ(p.world.GetLog().CountAtLeast(LogLevel::Warning), 0);
}

TEST(WeaponContent, EachWeaponFeelsLikeItself) {
    Player p;
    const auto& pistol = *p.Weapon("Pistolet")->GetComponent<WeaponController>();
    const auto& rifle = *p.Weapon("Kalash")->GetComponent<WeaponController>();
    const auto& smg = *p.Weapon("Mp5")->GetComponent<WeaponController>();
    const auto& shotgun = *p.Weapon("Shotgun")->GetComponent<ShotgunController>();
    EXPECT_FALSE(pistol.automat);
    EXPECT_TRUE(rifle.automat);
    EXPECT_TRUE(smg.automat);
    // A smaller fireSpeed is the faster weapon.
    EXPECT_LT(smg.fireSpeed, rifle.fireSpeed) << "the submachine gun fires faster";
    // A larger tochnost is the looser aim, so the order runs from the pistol through the rifle to
    // the submachine gun.
    EXPECT_GT(smg.tochnost, rifle.tochnost) << "and looser";
    EXPECT_LT(pistol.tochnost, rifle.tochnost);
    // If the strongest of the three other guns did 30 damage, the right side would be 90 and the
    // shotgun would need more than 6.
    EXPECT_GT(15 * shotgun.damage, 3 * std::max({pistol.damage, rifle.damage, smg.damage}))
        << "a point-blank blast beats a headshot";
    for (const WeaponController* gun : {&pistol, &rifle, &smg}) {
        EXPECT_LE(gun->_bullets, gun->bulletsClip);
        EXPECT_GT(gun->bullets, 0);
    }
}

// Where a point of the model lies in the eye's axes, once the holder has eased into the aim.
Vec3 SeenFromTheEye(Player& p, const char* weapon, const char* part) {
    Object* holder = p.player->FindChild("MainCamera")->FindChild("PlayerWeapons");
    auto* sway = holder->GetComponent<WeaponSmouth1>();
    // Set first, because the next line picks the aimed position by it: the Mp5 has one of its own
    // and the other guns share defZoom.
    sway->mp5 = std::string(weapon) == "Mp5";
    // Puts the holder straight where the aim would end, so no frames have to be run for it to ease
    // there.
    holder->SetLocalPosition(sway->mp5 ? sway->defZoomMp5 : sway->defZoom);
    std::vector<const Renderer*> parts;
    Player::Renderers(*p.Weapon(weapon), parts);
    for (const Renderer* r : parts) {
        if (r->GetObject().name != part) continue;
        const Object& o = r->GetObject();
        // The middle of the part's top face: half its height above the centre in the part's own
        // axes, then turned into world space. The next line brings that into the camera's axes,
        // where z is the distance ahead and a negative y lies below the line of sight.
        const Vec3 top = o.TransformPoint(r->center + Vec3{0, r->size.y * 0.5f, 0});
        return p.player->FindChild("MainCamera")->InverseTransformPoint(top);
    }
    // Marks the test as failed but does not stop it, so a value still has to be returned.
    ADD_FAILURE() << weapon << " has no " << part;
    return {};
}

// Aimed, the sights line up just under the crosshair, clear of the square round it that the
// screenshot checks keep free (half a side of 0.06 screen heights at the zoomed 40 degrees),
// their line parallel to the shot's.
TEST(WeaponContent, AimedTheSightsOfEveryGunLineUpJustUnderTheCrosshair) {
    // The clear half side as a slope from the eye: at distance 1 the view is 2 * tan(20°), or
    // about 0.728 high, and 0.06 of that is about 0.0437. A sight 0.5 ahead must then lie roughly
    // 0.022 to 0.033 below the centre.
    const float clearSlope = 2 * std::tan(20.0f * 3.14159265f / 180) * 0.06f;
    struct Case {
        const char* weapon;
        const char* rear;
        const char* front;
    };
    // The Shotgun has a single bead named for both ends, so its level check compares the part with
    // itself.
    const Case cases[] = {{"Pistolet", "RearSightL", "FrontSight"},
                          {"Kalash", "RearSightL", "FrontSightPost"},
                          {"Mp5", "RearNotchL", "FrontSightPost"},
                          {"Shotgun", "Bead", "Bead"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        // A new player for each gun, since SeenFromTheEye moves the holder and leaves it there.
        Player p;
        const Vec3 front = SeenFromTheEye(p, c.weapon, c.front);
        EXPECT_NEAR(front.x, 0, 1e-3f);
        EXPECT_GT(front.z, 0.3f);
        EXPECT_GT(-front.y / front.z, clearSlope);
        EXPECT_LT(-front.y / front.z, 1.5f * clearSlope);
        const Vec3 rear = SeenFromTheEye(p, c.weapon, c.rear);
        // The same height at two distances means the line over the sights runs parallel to the
        // camera's forward axis. Only the height of the rear part is compared, not its place to
        // the side.
        EXPECT_NEAR(rear.y, front.y, 1e-3f);  // level with the front one
    }
}

TEST(WeaponContent, ImpactsShrinkToNothingWithinTheirSecond) {
    for (const char* name : {"MetalHit", "BloodHit"}) {
        SCOPED_TRACE(name);
        Player p;
        Object* effect = p.world.Instantiate(Game().scenes->FindTemplate(name), {}, Quat::Identity());
        std::vector<const Renderer*> parts;
        Player::Renderers(*effect, parts);
        ASSERT_FALSE(parts.empty());
        float largest = 0;
        // Five frames of 0.02 s, so the first look comes at 0.1 s. One part wider than 0.03 is
        // enough there, while at the end every part must have shrunk.
        for (int frame = 0; frame < 5; ++frame) p.world.Frame(0.02f);
        for (const Renderer* r : parts) largest = std::max(largest, r->WorldBounds().Size().x);
        EXPECT_GT(largest, 0.03f) << "seen at first";
        // Counts on from 5 so that the total is 48 frames. The renderers found at the start are
        // read again afterwards, so the run must stop while the effect still exists.
        for (int frame = 5; frame < 48; ++frame) p.world.Frame(0.02f);  // 0.96 s
        for (const Renderer* r : parts) EXPECT_LT(r->WorldBounds().Size().x, 1e-3f) << r->GetObject().name;
    }
}

}  // namespace
}  // namespace holdout::test
