#include "run/BotSession.h"

#include <filesystem>

#include "core/CoreScene.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "base/PlayerPrefs.h"
#include "engine/platform/clocks.h"
#include "engine/platform/platform.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ItemSystem.h"
#include "profile/SC_EquipmentItem.h"
#include "profile/ProfileFormat.h"
#include "profile/ProfileTables.h"
#include "run/PlayBot.h"
#include "run/UIManagerPlay.h"
#include "server/HXServerAction.h"
#include "stage/SC_Player.h"

int32_t BotSession::TicksAt(int seed, long frame) {
    // A run's randomness follows the tick count; the seed picks where it starts.
    int64_t start = static_cast<int64_t>(static_cast<uint32_t>(seed)) * 7919 + 1;
    return qx::WrapTicks(start + frame * 1000 / 60);
}

std::shared_ptr<SC_EquipmentItem> BotSession::WearBotPets(int seed) {
    DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    if (!profile || SC_Player::WornPet(true) || SC_Player::WornPet(false)) return nullptr;
    const int code = ((seed % ItemSystem::kPetSubtypes) + ItemSystem::kPetSubtypes) % ItemSystem::kPetSubtypes + 1;
    return profile->MakeInventoryItem(ProfileTables::EQUIPED_LEFT, ProfileTables::ITEM_TYPE_EQUIPMENT_PET, 1, code, 1,
                                      true, false);
}

void BotSession::ReturnBotPet(const std::shared_ptr<SC_EquipmentItem>& pet) {
    DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    if (!profile || !pet) return;
    // Its identifier, unique in the inventory, tells it from any other pet of its kind.
    profile->SubEquipmentItem({pet.get()});
}

BotSession::BotSession(std::string dataDir, int seed, bool fresh, bool botPets, int chapter)
    : BotSession(std::move(dataDir), seed, fresh, botPets, chapter, std::string(), nullptr) {}

BotSession::BotSession(std::string dataDir, int seed, bool fresh, bool botPets, const std::string& stage)
    : BotSession(std::move(dataDir), seed, fresh, botPets, 0, stage, nullptr) {}

BotSession::BotSession(std::string dataDir, int seed, int chapter, const Prepare& prepare, bool botPets)
    : BotSession(std::move(dataDir), seed, true, botPets, chapter, std::string(), prepare) {}

BotSession::BotSession(std::string dataDir, int seed, bool fresh, bool botPets, int chapter, const std::string& stage,
                       const Prepare& prepare)
    : dir_(std::move(dataDir)), seed_(seed) {
    std::error_code ec;
    if (fresh) std::filesystem::remove_all(dir_, ec);
    std::filesystem::create_directories(dir_, ec);
    scene_ = std::make_unique<qx::Scene>();
    qx::Platform platform = qx::Platform::Fakes(dir_);
    ticks_ = std::make_shared<qx::FakeTickCount>(TicksAt(seed_, 0));
    platform.ticks = ticks_;
    qx::Platform::Install(*scene_, platform);
    // The game's own settings, as the app loads them at start (the store key, the ciphers'
    // keys and the rest); a test that replaced them keeps its own.
    if (qx::Settings::Current().GetString("cipher.default.key").empty())
        qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
    // The bot plays offline, as a headless run without a server does: a network answer comes
    // at a moment of the real clock, and a request that waits on it holds the frame.
    HXServerAction::SetServerBaseUrl("");
    db_ = PlayerPrefs::Open(*scene_, dir_, "bot-session-key");
    ProfileFormat::Apply(*db_);
    CoreScene::BuildStanding(*scene_);
    play_ = PlayScreen::Build(*scene_);
    if (auto* profile = DB_PlayerGameData::Ins()) {
        // The owned and worn items, as the title loads them before the lobby opens.
        profile->LoadEquipmentItemFromDBToList(true);
        profile->setSelectedChapter(chapter);
        if (prepare) prepare(*profile);
        if (botPets) WearBotPets(seed_);
    }
    bot_ = play_.director->object()->AddComponent<PlayBot>();
    bot_->bindDirector(play_.director);
    if (stage.empty()) {
        play_.director->StartRun();
    } else if (play_.director->StartRunAtStage(stage)) {
        // A fight started on its own begins with its stage in place: the ride in is skipped.
        UIManagerPlay* ui = play_.director;
        ui->FinishElevatorRide();
    }
}

BotSession::~BotSession() {
    if (scene_) scene_->SendApplicationQuit();
    scene_.reset();
    db_.reset();
}

void BotSession::Step() {
    ++frames_;
    ticks_->set(TicksAt(seed_, frames_));
    scene_->Step();
}

long BotSession::PlayUntilCleared(int stages, long maxFrames) {
    long start = frames_;
    while (frames_ - start < maxFrames && cleared() < stages && !runOver()) Step();
    return frames_ - start;
}

int BotSession::cleared() const { return play_.director ? play_.director->StagesCleared() : 0; }
bool BotSession::runOver() const { return play_.director && play_.director->IsRunOver(); }

long BotSession::PlayWholeRun(long maxFrames) {
    long start = frames_;
    while (frames_ - start < maxFrames && !runOver()) Step();
    return frames_ - start;
}

std::string BotSession::result() const {
    if (!play_.director) return "unfinished";
    return play_.director->IsAllClear() ? "cleared" : (play_.director->IsRunOver() ? "died" : "unfinished");
}
