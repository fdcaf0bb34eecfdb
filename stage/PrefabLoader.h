// Object templates of the play field as JSON files under content/Prefabs, registered with the
// engine's template registry by their resource path (the file path without ".json").
//
// A file holds one node; a node is an object:
//   "name"       object name (default: the file name)
//   "use"        resource path of another template whose tree is built first; this node then
//                renames, moves and retunes it ("components" update the fields of existing
//                components or add them, "children" are added)
//   "position"   [x, y] local position, "rotation" degrees, "scale" number or [x, y]
//   "tag"        object tag; "layer" a layer name of the collision world ("Hitable", "Wall"…)
//   "active"     false builds the object switched off
//   "components" {"Name": {fields}} with Name one of StageController (iTotal_Enemy),
//                SC_Cell (enemyType, enemyIndex, enemyDieType, enemyGradeAttack, enemyGradeHP,
//                enemyGradeEXP, hpPosType, phaseType as their numbers; isHitable, isFireableEnemy,
//                fFiringPreDelay, phaseValue_Count, phaseValue_Rate, fRestingCooltime_Max,
//                fRestingCooltime_Delay, fRestingTime_Max, fRestingTime_Delay, iMovementOrderPath,
//                arMovePath [{range, period} or {points [[x, y]…], period, yoyo}], the one-patrol
//                shorthand fPatrolRange and fPatrolPeriod, shape, enemyBulletList [{weaponIndex,
//                enemyBulletType, bulletEffectType, enemyBulletImageType, enemyBulletSound,
//                BULLET_START_POS [child names], BULLET_START_ANGLE, enemyGuideBullet [{…}], the
//                counts and timings}]; a value out of its range is logged and left out),
//                SC_Bullet (bulletType, iTypeBullet, fSpeed, iDamage, effect values, splash;
//                also gives the bullet a kinematic body), SC_GuideLine, SC_CellHitPoint, HX_ID (ID),
//                BoxCollider (size, offset, trigger), CircleCollider (radius, offset, trigger),
//                PolygonCollider (points, trigger), SC_ItemDrop, Sprite (shape, color [r,g,b,a],
//                size [w,h]: what the field draws)
//   "children"   [node, …]
// Numbers the game keeps as enums are written as their values, so a template reads like the
// tables that define them.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"

namespace qx::net {}

// What the field draws for an object that has no picture of its own.
class SC_Sprite : public qx::Behaviour {
public:
    std::string shape = "box";
    qx::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    qx::Vec2 size{40.0f, 40.0f};
};

namespace prefabs {

// Registers every template file under content/Prefabs (once per process; later calls only
// count). Returns how many templates are registered.
int RegisterAll();
// Registers one template from JSON text under a resource path (tests, tools); false and a
// log line when the text is not a JSON object.
bool RegisterJson(const std::string& path, const std::string& text);
// The resource paths registered from files.
const std::vector<std::string>& Paths();

// A template's problems (what the validator test reads): a cell without a hit collider, a
// hit collider outside a cell, a grade out of range, monsters without an authored total, a
// movement path index with no playable path behind it, fire patterns that cannot fire or a
// firing flag without them, a bullet without a trigger on the Ball layer.
std::vector<std::string> Validate(const std::string& path);

}  // namespace prefabs
