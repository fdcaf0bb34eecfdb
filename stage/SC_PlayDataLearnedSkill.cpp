// The pause screen's icon of one learned skill.
#include <string>

#include "core/UI_PopUp.h"
#include "engine/log.h"
#include "stage/SC_PlayData.h"
#include "texts/TD.h"

// Turns a learned skill's code into an icon whose longer side is 65 pixels; Init stores the code,
// and ShowSkillInfo later reads that stored code for the popup's text, so Init has to run before a
// tap.
void SC_LearnedSkill::FitIcon(qx::UISprite& sprite) {
    sprite.keepAspectRatio = qx::AspectRatioSource::Free;
    sprite.MakePixelPerfect();
    if (sprite.width() < sprite.height()) {
        sprite.keepAspectRatio = qx::AspectRatioSource::BasedOnHeight;
        sprite.setHeight(65);
    } else {
        sprite.keepAspectRatio = qx::AspectRatioSource::BasedOnWidth;
        sprite.setWidth(65);
    }
}

void SC_LearnedSkill::Init(DB_Skill::SKILL_CHECK _skill) {
    skill = _skill;
    qx::UISprite* sprite = Sprite_LearnedSkillIcon.get();
    if (!sprite) return;
    // The range check stands before the lookup because the code is used directly as an index into
    // SkillIcon; END itself is already outside.
    if (_skill < 0 || _skill >= DB_Skill::END) {
        qx::log::Error("[ SC_LearnedSkill ] - no icon for a skill outside the catalogue : " +
                       std::to_string(static_cast<int>(_skill)) + "\n");
        sprite->setSpriteName("null");
        return;
    }
    sprite->setSpriteName(DB_Skill::SkillIcon()[_skill]);
    FitIcon(*sprite);
}

void SC_LearnedSkill::ShowSkillInfo() {
    TD* td = TD::Ins();
    UI_PopUp::MakePopUp_OK(td ? td->SKILL : std::string(), DB_Skill::SkillInfomation(skill));
}
