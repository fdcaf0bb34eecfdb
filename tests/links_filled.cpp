// Every game test program starts by checking that each slot of every Links struct is filled by
// the folder that serves it (engine/links.h): a slot nobody fills would answer its default in
// the game without a word, so here it fails every test of the program, by name.
#include <gtest/gtest.h>

#include <string>

#include "engine/links.h"

namespace {

class LinksFilled : public ::testing::Environment {
public:
    void SetUp() override {
        std::string names;
        for (const std::string& slot : qx::UnfilledSlots()) names += "\n  " + slot;
        if (!names.empty()) FAIL() << "slots that no folder fills:" << names;
    }
};

[[maybe_unused]] ::testing::Environment* const kLinksFilled = ::testing::AddGlobalTestEnvironment(new LinksFilled);

}  // namespace
