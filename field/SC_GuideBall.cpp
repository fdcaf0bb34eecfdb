/*
 * Shows the star ball's coming path with a pool of ghost balls, and the serve's aim with dots on
 * the arrow. SC_GuideBallLine builds its pool in Start; Update releases ghosts from the ball's
 * place with its direction and three times its speed, and LateUpdate moves and casts those in
 * flight. A ghost hides itself at the hero's height or on turning upward, and the line then drops
 * it from its flying list, free for another release. The arrow's dots live from one enable to the
 * next disable.
 */
#include "field/SC_GuideBall.h"

#include <limits>
#include <string>

#include "core/UNIT.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "field/FieldBounds.h"
#include "field/FieldServices.h"
#include "field/HX_ID.h"
#include "field/SC_Ball.h"
#include "profile/DB_PlayerGameData.h"
#include "stage/PlayController.h"
#include "stage/PrefabReaders.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "tables/DB_Chapter.h"

namespace {

using field::Reflect;

// The player held by the run's stats comes first and the run's own hero is the fallback; the
// result can still be null, so callers check it.
SC_Player* Hero(const RunRef& run) {
    if (auto* pd = run.stats())
        if (SC_Player* h = pd->scPlayer.get()) return h;
    return run.hero();
}

// A missing table or an index out of range gives 0, which SetForRun takes as no guide. Without a
// current scene or a profile, chapter 0 is read.
int ChapterGuideDownMax() {
    auto* t = DB_Chapter::Ins();
    auto* p = qx::Scene::Current() ? DB_PlayerGameData::Ins() : nullptr;
    int c = p ? p->getSelectedChapter() : 0;
    if (!t || c < 0 || c >= static_cast<int>(t->CHAPTER().size())) return 0;
    return t->CHAPTER()[static_cast<size_t>(c)].ballGuideDownMax();
}

}  // namespace

// ---- the ghost ----

void SC_GuideBall::Start() { SetUpOnce(); }

void SC_GuideBall::SetUpOnce() {
    // Start and the first MoveStep both come here, and whichever is first fixes the limits and the
    // end height for all later flights.
    if (setUp_) return;
    setUp_ = true;
    qx::Vec2 s{1.0f, 1.0f};
    if (auto* pc = run(scene()).controller()) s = pc->object()->localScale();
    // Positions are held to these limits in the parent's space, so the field's scale is divided
    // out: at a scale of 0.5 the side limit of 355 becomes 710. A scale of zero or less counts as
    // 1.
    fLimitSidePosX = BASE_LIMIT_SIDE_X / (s.x > 0.0f ? s.x : 1.0f);
    fLimitTopPosY = BASE_LIMIT_SIDE_TOP / (s.y > 0.0f ? s.y : 1.0f);
    // World height, because MoveStep compares it with the ghost's world position.
    if (SC_Player* hero = Hero(run(scene()))) endPosY = hero->object()->position().y;
}

void SC_GuideBall::LateUpdate() {
    // While the line exists it does the stepping; a second step here would double the ghost's
    // speed.
    if (line) return;
    const PlayController* pc = run(scene()).controller();
    const float dt = scene().clock().deltaTime();
    qx::Object* parent = object()->parent();
    const qx::Affine2 toWorld = parent ? parent->localToWorld() : qx::Affine2{};
    MoveStep(dt, pc ? pc->RATE_SPEED_BY_MAP_SIZE : 1.0f, toWorld, toWorld.inverse());
    CastStep(dt, qx::Physics2D::Of(scene()));
}

void SC_GuideBall::MoveStep(float dt, float rate, const qx::Affine2& toWorld, const qx::Affine2& toLocal) {
    SetUpOnce();
    qx::Object* o = object();
    // The movement is made in world space and the side limits are checked in the parent's, so the
    // position is converted there and back.
    qx::Vec2 p = toWorld.apply(o->localPosition());
    // Hidden at the hero's height; the rest of this step still runs.
    if (p.y <= endPosY) o->SetActive(false);
    // Unlike the ball it moves first and casts once, from where it now is.
    p = p + Direction * (dt * Speed_Ball_Move * rate);
    qx::Vec2 lp = toLocal.apply(p);
    // Cleared on each step, so that a later hit on something other than a wall is not handled with
    // the last wall's rules.
    iCurrentCrashedWallID = -1;
    // The ball's side limits (a ghost has no top limit: it is hidden while rising).
    const field::KeptInField k =
        field::KeepInField(lp, Direction, {fLimitSidePosX, std::numeric_limits<float>::infinity()});
    if (k.changed) {
        lp = k.pos;
        Direction = k.dir;
        // The cast must start from the corrected place, not from the one outside the limits.
        p = toWorld.apply(lp);
    }
    o->setLocalPosition(lp);
    // CastStep starts from this point, so it has to follow MoveStep in the same frame.
    castFrom_ = p;
}

void SC_GuideBall::CastStep(float dt, qx::Physics2D& world) {
    // The reach is a fifth longer than speed times frame time: at speed 10 and 0.02 s it is 0.24
    // instead of 0.2.
    if (auto hit = world.Raycast(castFrom_, Direction, Speed_Ball_Move * dt * 1.2f, UNIT::LAYER_WALL | UNIT::LAYER_HITABLE))
        ProcessColliderAction(*hit);
    if (Direction.y > 0.0f) object()->SetActive(false);
}

void SC_GuideBall::ProcessColliderAction(const qx::RaycastHit2D& hit) {
    iHitableCrashState = -1;
    qx::Object* other = hit.collider->object();
    const std::string& tag = other->tag;
    // The object bounced off last is ignored until another one has been hit. Walls are exempt,
    // since a repeated wall contact has its own handling below.
    if (tag != UNIT::TAG_WALL && beforeObject.get() == other) return;
    // Cells and the hero are passed through.
    if (tag == UNIT::TAG_ITEM_DROP || tag == UNIT::TAG_PLAYER || tag == UNIT::TAG_HITABLE ||
        tag == UNIT::TAG_WALL_CHARACTER)
        return;
    beforeObject = other;
    if (tag == UNIT::TAG_WALL) {
        auto* id = other->GetComponent<HX_ID>();
        iCurrentCrashedWallID = id ? id->ID : -1;
        // A second contact in a row with the same wall ID moves the ghost off that wall; a first
        // contact only records the ID.
        if (iCurrentCrashedWallID == iWallBeforeCrashed) {
            if (iCurrentCrashedWallID == WALL_ID_TOP || iCurrentCrashedWallID == WALL_ID_BOTTOM) iLRWallCrashCount = 0;
            object()->setLocalPosition(
                field::PushOffWall(iCurrentCrashedWallID, object()->localPosition(), {fLimitSidePosX, fLimitTopPosY}));
        } else {
            iWallBeforeCrashed = iCurrentCrashedWallID;
        }
    }
    if (iCurrentCrashedWallID == WALL_ID_LEFT || iCurrentCrashedWallID == WALL_ID_RIGHT) {
        // As the ball: a side wall keeps the vertical sense and sends the ghost inward.
        Direction = field::OffWall(iCurrentCrashedWallID, Direction, hit.normal);
    } else {
        Direction = Reflect(Direction, hit.normal);
    }
    // Fixed bounds, and the count is not reset after the correction: every later hit adds it
    // again until a second top or bottom contact in a row.
    const float a = field::Angle360(Direction);
    // Counts nearly level bounces, within 5 degrees of straight across: leaving the left wall at 3
    // or 357 degrees counts, at 8 it does not. For the right wall the range lies around 180.
    if (iCurrentCrashedWallID == WALL_ID_LEFT && ((a >= 0.0f && a <= 5.0f) || (a >= 355.0f && a <= 360.0f)))
        ++iLRWallCrashCount;
    if (iCurrentCrashedWallID == WALL_ID_RIGHT && a >= 175.0f && a <= 185.0f) ++iLRWallCrashCount;
    // With the default maximum of 2, the first level bounce passes unchanged and the second has
    // its direction nudged, using the offsets of 0.07 up and down.
    if (iWallCrashCountMax <= static_cast<float>(iLRWallCrashCount))
        Direction = field::Nudge(Direction, baseOffsetDirectionUp, baseOffsetDirectionDown);
    fDirectionAngle = field::Angle360(Direction);
}

// ---- the line of ghosts on a ball ----

void SC_GuideBallLine::Start() {
    SC_Player* hero = Hero(run(scene()));
    qx::Object* parent = nullptr;
    // The ghosts go under the parent of the hero's first ball, whichever ball carries this line;
    // without one they are created with no parent.
    if (hero && !hero->balls.empty())
        if (SC_Ball* first = hero->balls.front().get()) parent = first->object()->parent();
    for (int i = 0; i < guideBallMaxCount_; ++i) {
        qx::Object* o = qx::Resources::Instantiate(kGhostTemplate, parent);
        SC_GuideBall* g = o ? o->GetComponent<SC_GuideBall>() : nullptr;
        if (!g) {
            qx::log::Error(std::string("[ SC_GuideBallLine ] ghost template ") + kGhostTemplate + " did not build");
            if (o) scene().Destroy(o);
            // The ghosts built so far stay in use; with none at all, Update returns early.
            break;
        }
        o->SetActive(false);
        // From here on the ghost leaves its stepping to this line.
        g->line = this;
        guideBall_.emplace_back(g);
    }
    flying_.reserve(guideBall_.size());
    stepping_.reserve(guideBall_.size());
}

void SC_GuideBallLine::HideAll() {
    // Ghosts are shown only by this line, and every one shown is on the flying list.
    for (auto& ref : flying_)
        if (SC_GuideBall* g = ref.get()) g->object()->SetActive(false);
    flying_.clear();
}

void SC_GuideBallLine::LateUpdate() {
    if (flying_.empty()) return;
    // These plain pointers serve for this pass only; the list is refilled from the handles each
    // time.
    stepping_.clear();
    for (auto& ref : flying_)
        if (SC_GuideBall* g = ref.get(); g && g->object()->activeInHierarchy()) stepping_.push_back(g);
    if (!stepping_.empty()) {
        const PlayController* pc = run(scene()).controller();
        const float rate = pc ? pc->RATE_SPEED_BY_MAP_SIZE : 1.0f;
        const float dt = scene().clock().deltaTime();
        // The ghosts share their parent (the balls' panel), whose place is read once.
        qx::Object* parent = stepping_.front()->object()->parent();
        const qx::Affine2 toWorld = parent ? parent->localToWorld() : qx::Affine2{};
        const qx::Affine2 toLocal = toWorld.inverse();
        for (SC_GuideBall* g : stepping_) g->MoveStep(dt, rate, toWorld, toLocal);
        qx::Physics2D& world = qx::Physics2D::Of(scene());
        for (SC_GuideBall* g : stepping_) g->CastStep(dt, world);
    }
    // Tests the ghost's own active flag, unlike the filter above: a ghost under a hidden parent is
    // not stepped but stays on the list.
    std::erase_if(flying_, [](const qx::Ref<SC_GuideBall>& r) {
        SC_GuideBall* g = r.get();
        return !g || !g->object()->activeSelf();
    });
}

void SC_GuideBallLine::Update() {
    SC_Player* hero = Hero(run(scene()));
    if (!hero || guideBall_.empty()) return;
    const float heroY = hero->object()->localPosition().y;
    const float dt = scene().clock().deltaTime();
    for (auto& ref : hero->balls) {
        SC_Ball* ball = ref.get();
        if (!ball) continue;
        // The ball must be falling, moving, and at most 1000 above the hero: with the hero at
        // -500, ghosts appear once the ball is at 500 or lower.
        const bool shows = ball->Direction().y < 0.0f && ball->object()->localPosition().y <= heroY + 1000.0f &&
                           ball->Speed_Ball_Move() > 0.1f && ball->guideLineStatus() >= 0;
        if (!shows) {
            ball->ResetGuideLine();
            HideAll();
            continue;
        }
        if (guideBallCount_ < 0 || guideBallCount_ >= static_cast<int>(guideBall_.size())) guideBallCount_ = 0;
        // A ghost still in flight is not restarted; its turn passes without a release.
        if (SC_GuideBall* g = guideBall_[static_cast<size_t>(guideBallCount_)].get(); g && !g->object()->activeSelf()) {
            g->object()->SetActive(true);
            flying_.emplace_back(g);
            g->object()->setPosition(ball->object()->position());
            g->Direction = ball->Direction();
            g->Speed_Ball_Move = ball->Speed_Ball_Move() * 3.0f;
        }
        guideBallDealy_ += dt;
        if (guideBallDealy_ >= guideBallTerm_) {
            // Subtracting the term keeps the remainder, so releases stay evenly spaced: 0.112
            // leaves 0.012 for the next one.
            guideBallDealy_ -= guideBallTerm_;
            guideBallCount_ = guideBallCount_ + 1 < static_cast<int>(guideBall_.size()) ? guideBallCount_ + 1 : 0;
        }
    }
}

void SC_GuideBallLine::SetOnBalls(SC_Player& hero, bool on) {
    for (auto& ref : hero.balls) {
        SC_Ball* ball = ref.get();
        if (!ball) continue;
        SC_GuideBallLine* line = ball->object()->GetComponent<SC_GuideBallLine>();
        if (on && !line) ball->object()->AddComponent<SC_GuideBallLine>();
        // Its ghosts are left to finish their flights.
        else if (!on && line) hero.scene().Destroy(line);
    }
}

void SC_GuideBallLine::SetForRun(SC_Player& hero) { SetOnBalls(hero, ChapterGuideDownMax() > 0); }

void SC_GuideBallLine::RemoveAfterClears(SC_Player& hero, int clearedStages) {
    // With a guide count of 5 the lines stay after the fourth clear and go after the fifth.
    if (clearedStages >= ChapterGuideDownMax()) SetOnBalls(hero, false);
}

// ---- the serve arrow's dots ----

void SC_GuideArrowLine::Awake() { thisTrs_ = object(); }

void SC_GuideArrowLine::OnEnable() {
    // Clears leftovers first, so enabling again cannot double the dots.
    RemoveDots();
    const qx::Vec2 d = field::AngleDir(object()->localRotation()).normalized();
    for (int i = 0; i < guideBallMaxCount_; ++i) {
        qx::Object* dot = qx::Resources::Instantiate(kDotTemplate, object());
        if (!dot) {
            qx::log::Error(std::string("[ SC_GuideArrowLine ] dot template ") + kDotTemplate + " did not build");
            // Dots already made are in the list and go with the next RemoveDots.
            return;
        }
        dot->setLocalScale(0.5f);
        // From the dot's own place under the arrow, 0.2 to 0.9 world units along it; being
        // children, they turn with the arrow afterwards.
        dot->setPosition(dot->position() + d * (0.1f * static_cast<float>(i + 2)));
        dot->SetActive(true);
        guideBall_.emplace_back(dot);
    }
}

void SC_GuideArrowLine::OnDisable() { RemoveDots(); }
void SC_GuideArrowLine::OnDestroy() { RemoveDots(); }

void SC_GuideArrowLine::RemoveDots() {
    for (qx::ObjRef& r : guideBall_)
        if (qx::Object* o = r.get()) scene().Destroy(o);
    guideBall_.clear();
}

void SC_GuideArrowLine::SetOnArrow(qx::Object* arrow, bool on) {
    if (!arrow) return;
    SC_GuideArrowLine* line = arrow->GetComponent<SC_GuideArrowLine>();
    if (on && !line) arrow->AddComponent<SC_GuideArrowLine>();
    else if (!on && line) arrow->scene().Destroy(line);
}

namespace {
// Reads no values from the template's entry: a ghost starts with its member defaults, and one
// already present is kept.
const prefabs::ComponentRegistration kGhostReader("SC_GuideBall", [](qx::Object* o, const prefabs::Json&) {
    prefabs::GetOrAdd<SC_GuideBall>(o);
});
}  // namespace
