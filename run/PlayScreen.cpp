#include "run/PlayScreen.h"

#include <iterator>

#include "base/HXConfig.h"
#include "core/SA_SpriteAnimation.h"
#include "core/SCGlobal.h"
#include "core/UNIT.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/anchor.h"
#include "engine/ui/sprite.h"
#include "field/HX_ID.h"
#include "field/SC_Ball.h"
#include "run/HeroFigure.h"
#include "run/UIManagerPlay.h"
#include "stage/PlayController.h"
#include "stage/PlayerHitPoint.h"
#include "stage/SC_MissileSkill.h"
#include "stage/PrefabLoader.h"
#include "run/PopUpPlayingTutorial.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/SC_Shield.h"
#include "tables/DB_Chapter.h"

namespace {
qx::Object* Wall(qx::Scene& scene, qx::Object* panel, const char* name, const char* tag, int id, qx::Vec2 pos,
                 qx::Vec2 size) {
    qx::Object* o = scene.CreateObject(name, panel);
    o->tag = tag;
    o->setLayer(qx::Physics2D::NameToLayer("Wall"));
    o->setLocalPosition(pos);
    o->AddComponent<qx::BoxCollider>(size);
    o->AddComponent<HX_ID>(id);
    return o;
}
}  // namespace

PlayScreen PlayScreen::Build(qx::Scene& scene) {
    prefabs::RegisterAll();
    PlayScreen s;
    if (!DB_Chapter::Ins()) scene.CreateObject("DB_Chapter")->AddComponent<DB_Chapter>();
    qx::Physics2D::Of(scene);

    // The run's root holds the run stats and the director. Under it, the frame (side walls
    // and top) stands still at the screen's edges, and the input controller's transform
    // carries the chapter's map scale: the play panel under it, with everything that plays,
    // shrinks or grows with it, while the limits of the hero and the ball, divided by that
    // scale, keep to the frame.
    qx::Object* root = scene.CreateObject("UIManagerPlay");
    root->setPlayDigest(true);  // the field and the run's stats: what the seed decides
    s.stats = root->AddComponent<SC_PlayData>();
    s.director = root->AddComponent<UIManagerPlay>();
    qx::Object* frame = scene.CreateObject("PlayFrame", root);
    frame->setLocalScale(1.0f / 640.0f);
    qx::Object* field = scene.CreateObject("PlayController", root);
    s.controller = field->AddComponent<PlayController>();
    // The run the field's objects play in holds the pieces the scene graph owns, each bound as
    // it is made, before anything built after it asks.
    s.director->run().Bind(s.stats, s.controller);

    s.panel = scene.CreateObject("PlayPanel", field);
    s.panel->setLocalScale(1.0f / 640.0f);
    // The panel rests at the screen's centre; its anchor, off while the panel is shaken, puts
    // it back there when switched on (the intro does, after its string of shakes).
    s.panel->AddComponent<qx::ScreenAnchor>()->setEnabled(false);
    // The shared play panels (effects, traps, bullets) hold field objects too, so they take
    // the field's units: effects and traps come out the size they were made in.
    if (SCGlobal* g = SCGlobal::Ins())
        for (qx::Object* o : {g->playEffectPanel(), g->trapPanel(), g->heroBulletPanel(),
                              g->enemyBulletPanel()})
            if (o) o->setLocalScale(1.0f / 640.0f);
    qx::Object* drops = scene.CreateObject("PlayingDropItem", s.panel);
    s.director->BindPlayPanels(s.panel, drops);

    // The frame: side walls just outside the ball's limits and the top above it. The floor
    // under the hero is part of the field and scales with it; it reaches past the side walls
    // at every map scale.
    Wall(scene, frame, "Wall_Left", UNIT::TAG_WALL, SC_Ball::WALL_ID_LEFT, {-385.0f, 0.0f}, {60.0f, 1400.0f});
    Wall(scene, frame, "Wall_Right", UNIT::TAG_WALL, SC_Ball::WALL_ID_RIGHT, {385.0f, 0.0f}, {60.0f, 1400.0f});
    Wall(scene, frame, "Wall_Top", UNIT::TAG_WALL, SC_Ball::WALL_ID_TOP, {0.0f, 672.0f}, {800.0f, 60.0f});
    Wall(scene, s.panel, "Floor", UNIT::TAG_FLOOR, SC_Ball::WALL_ID_BOTTOM, {0.0f, kFloorY - 30.0f}, {1200.0f, 60.0f});

    qx::Object* hero = scene.CreateObject("Hero", s.panel);
    hero->setLocalPosition({0.0f, kHeroY});
    hero->tag = UNIT::TAG_PLAYER;
    hero->setLayer(qx::Physics2D::NameToLayer("Player"));
    // The smash circle is the hero's body as the ball sees it: where the ball meets it sets
    // the angle it leaves at.
    hero->AddComponent<qx::CircleCollider>(HXConfig::STATS_CHARACTER_SMASH_AREA_RADIUS)->setTrigger(true);
    qx::Object* hitBox = scene.CreateObject("HitPoint", hero);
    hitBox->tag = UNIT::TAG_PLAYER_HIT_POINT;
    hitBox->setLayer(qx::Physics2D::NameToLayer("PlayerInvincibility"));
    hitBox->AddComponent<qx::BoxCollider>(qx::Vec2{50.0f, 70.0f})->setTrigger(true);
    hitBox->AddComponent<qx::Rigidbody2D>()->setBodyType(qx::BodyType::Kinematic);
    hitBox->AddComponent<PlayerHitPoint>();
    s.hero = hero->AddComponent<SC_Player>();
    s.hero->AttachHitPoint(hitBox);
    // The shield skill's shield hovers over the hero; enemy bullets vanish on its tag. It
    // lives beside the hero, not under it, because it places itself from the hero's position.
    qx::Object* shield = scene.CreateObject("Shield", s.panel);
    shield->tag = UNIT::TAG_PLAYER_INVINCIBILITY;
    shield->setLayer(qx::Physics2D::NameToLayer("PlayerInvincibility"));
    shield->AddComponent<qx::CircleCollider>(70.0f)->setTrigger(true);
    shield->AddComponent<SC_Shield>()->Follow(hero);
    shield->SetActive(false);
    s.hero->AttachShield(shield);
    HeroFigure::Attach(s.hero);
    // The smash-effect rings of every weapon wait, hidden, on the play panel; a strike plays
    // the next one of the worn weapon's ring at the hero.
    s.hero->BuildSmashEffects(scene.CreateObject("SmashEffects", s.panel));
    // The pets hover at two anchors that ride with the hero, and live on a panel of their own.
    for (bool left : {true, false}) {
        qx::Object* anchor = scene.CreateObject(left ? "PetAnchor_Left" : "PetAnchor_Right", hero);
        anchor->setLocalPosition({left ? -70.0f : 70.0f, 120.0f});
        s.hero->AttachPetAnchor(left, anchor);
    }
    s.hero->AttachPetPanel(scene.CreateObject("Pet", s.panel));
    // The serve arrow: the hero turns it while the serve is aimed; the balls wait at its foot.
    qx::Object* arrow = scene.CreateObject("StarballGuideArrow", hero);
    arrow->setLocalPosition(s.hero->servePoint());
    arrow->SetActive(false);
    s.hero->AttachServeArrow(arrow);

    // The weapon volleys' nine fire points over the hero; each run start places them for
    // the run's weapon.
    {
        const char* names[] = {"BulletFire_L2",  "BulletFire_L1",  "BulletFire_C",   "BulletFire_R1", "BulletFire_R2",
                               "BulletFire_CL2", "BulletFire_CL1", "BulletFire_CR1", "BulletFire_CR2"};
        for (size_t i = 0; i < std::size(names); ++i) {
            qx::Object* p = scene.CreateObject(names[i], hero);
            p->setLocalPosition({0.0f, 74.0f});
            s.hero->AttachFirePoint(static_cast<SC_Player::BULLET_START_POS>(i), p);
        }
    }
    // The missile launcher lives beside the hero and puts itself at the hero's spot for each
    // volley. It wakes once here, so its four missiles are made with the screen, and then
    // waits switched off; its charge effect is a bar that grows over the device.
    {
        qx::Object* launcher = scene.CreateObject("MissileLauncher", s.panel);
        qx::Object* muzzle = scene.CreateObject("BulletStartPos", launcher);
        muzzle->setLocalPosition({0.0f, 100.0f});
        qx::Object* charge = scene.CreateObject("ChargeEffect", launcher);
        charge->setLocalPosition({0.0f, 64.0f});
        auto* bar = charge->AddComponent<qx::UISprite>("Atlas_UI", "capsule");
        auto* grow = charge->AddComponent<SC_SpriteTiledAnimation>();
        grow->Setup(bar, 0.5f, {0.3f, 0.2f});
        auto* skill = launcher->AddComponent<SC_MissileSkill>();
        skill->SetStartPoint(muzzle);
        launcher->SetActive(false);
        s.hero->AttachMissileLauncher(skill);
    }

    qx::Object* ballPanel = scene.CreateObject("Panel_Ball", s.panel);
    qx::Object* ball = scene.CreateObject("StarBall", ballPanel);
    ball->setLayer(qx::Physics2D::NameToLayer("Ball"));
    s.ball = ball->AddComponent<SC_Ball>();
    s.director->run().BindBall(s.ball);
    s.ball->SetHero(s.hero);
    s.hero->AddBall(s.ball);
    ball->SetActive(false);
    s.ball->AttachEffectsAndOrbs();
    // The exit lever stands by the floor between stages, hidden until a clear opens the way.
    SC_ElevatorLever::Build(s.panel);
    // The HUD's pause button and the resume countdown, over the field.
    s.director->BuildPlayScreenHud();
    s.director->BuildElevatorParts(root, s.panel);
    PopUpPlayingTutorial::RegisterTemplate();
    return s;
}
