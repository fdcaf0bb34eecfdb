// Every struct of link slots names all its slots for the start-up check (engine/links.h): a
// slot missing from its Slots() would never be checked. The slots are read from the headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "source_tree.h"

namespace {

namespace fs = std::filesystem;

// Walks the source tree for headers whose names end in Links.h or Hooks.h and compares two sets
// taken from their text: the std::function members a struct declares, and the members its Slots()
// lists. Nothing is compiled or called, so the patterns rely on the headers' layout, such as a
// struct starting at the left margin. One struct is checked per header, the first that matches.
std::string WithoutComments(const std::string& text) { return std::regex_replace(text, std::regex("//[^\n]*"), ""); }

TEST(LinkSlots, EverySlotOfEveryLinksStructIsNamedForTheCheck) {
    const std::regex kStruct(R"(\nstruct (\w+(?:Links|Hooks)) \{)");
    const std::regex kSlot(R"(std::function<[^;{}]*?>\s*(\w+)\s*[;={])");
    // Captures the struct and slot twice, from the quoted text and from the member pointer, so
    // that the two can be compared.
    const std::regex kNamed(R"re(qx::(?:SlotOf|DownwardSeam)\{"(\w+)::(\w+)", &(\w+)::(\w+)\})re");
    int structs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sourcetree::Root())) {
        const std::string path = entry.path().string();
        const std::string name = entry.path().filename().string();
        if (path.find("/build") != std::string::npos || path.find("/tests/") != std::string::npos) continue;
        if (!name.ends_with("Links.h") && !name.ends_with("Hooks.h")) continue;
        std::ifstream in(entry.path());
        std::stringstream buf;
        buf << in.rdbuf();
        const std::string text = WithoutComments(buf.str());
        std::smatch m;
        if (!std::regex_search(text, m, kStruct)) continue;
        const std::string type = m[1].str();
        // Just past the struct's opening brace.
        const size_t start = static_cast<size_t>(m.position(0) + m.length(0));
        const size_t slotsAt = text.find("static constexpr auto Slots()", start);
        ASSERT_NE(slotsAt, std::string::npos) << name << ": " << type << " names no slots for the check";
        ++structs;
        // The declared slots, outside the struct's nested structs.
        std::string body = text.substr(start, slotsAt - start);
        // A nested struct is recognised by its four-space indent and runs to the first closing
        // brace at that indent.
        body = std::regex_replace(body, std::regex(R"(\n    struct \w+ \{[\s\S]*?\n    \};)"), "");
        std::set<std::string> declared, named;
        for (std::sregex_iterator it(body.begin(), body.end(), kSlot), end; it != end; ++it) declared.insert((*it)[1]);
        const size_t close = text.find("\n};", slotsAt);
        const std::string list = text.substr(slotsAt, close - slotsAt);
        for (std::sregex_iterator it(list.begin(), list.end(), kNamed), end; it != end; ++it) {
            const std::smatch& s = *it;
            EXPECT_EQ(s[1].str(), type) << name;
            EXPECT_EQ(s[3].str(), type) << name;
            EXPECT_EQ(s[2].str(), s[4].str()) << name << ": a slot named for another";
            // The member pointer's name counts, not the quoted one.
            named.insert(s[4]);
        }
        EXPECT_FALSE(declared.empty()) << name;
        EXPECT_EQ(named, declared) << name << ": " << type << "::Slots() and its slots differ";
    }
    // Keeps the test from passing when the patterns match no header.
    EXPECT_GE(structs, 9);
}

}  // namespace
