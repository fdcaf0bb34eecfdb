// The device's unique id: 128 random bits as 32 lowercase hex digits, made once and kept in
// a file in the data folder, so the game sees the same id on every start.
#pragma once

#include <string>

#include "engine/platform/data_folder.h"

namespace qx {

class DeviceId {
public:
    virtual ~DeviceId() = default;
    virtual std::string UniqueId() = 0;
};

// Kept in <data folder>/device_id. A missing or malformed file is replaced by a new id;
// when the file cannot be written the id still holds for this run (and a line is logged).
class FileDeviceId final : public DeviceId {
public:
    explicit FileDeviceId(DataFolder folder) : folder_(std::move(folder)) {}
    std::string UniqueId() override;
    std::string filePath() const { return folder_.File("device_id"); }

private:
    DataFolder folder_;
    std::string cached_;
};

class FixedDeviceId final : public DeviceId {
public:
    explicit FixedDeviceId(std::string id) : id_(std::move(id)) {}
    std::string UniqueId() override { return id_; }

private:
    std::string id_;
};

// 16 random bytes as hex; empty only when no random source answers.
std::string NewRandomDeviceId();
// True for exactly 32 lowercase hex digits.
bool IsValidDeviceId(const std::string& id);

}  // namespace qx
