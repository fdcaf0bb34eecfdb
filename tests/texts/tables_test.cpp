// The language tables as data: they agree with the text object's fields and with the files
// in the content folder, every table writes every id, and a translation keeps the
// placeholders, markup, line breaks and embedded entries of the English text.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/resources.h"
#include "texts/TD.h"
#include "texts/TD_tables.h"

namespace {

// Checks the embedded language tables as data, without going through the text object's lookups.
// Entries flattens a parsed table into a map keyed by id and index, and Skeleton reduces a text to
// the parts a translation must keep, so two languages can be compared key by key. Further tests
// hold the manifest against the compiled fields, the embedded data against the content files, and
// the order of entries against their references. The last one feeds the parser bad lines.
const char* const kTables[] = {"ENG", "KOR", "JPN", "CHN", "TWN", "GER"};

std::string ReadFile(const std::string& path) {
    // Binary mode keeps line endings as they are, since the content is compared byte for byte. A
    // file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

using Keyed = std::map<std::string, std::string>;  // "ID" or "ID[i]" -> raw text

Keyed Entries(const td_tables::Table& t) {
    Keyed out;
    // A negative index marks a plain entry, keyed as DAY; an array element is keyed as
    // ITEM_GRADE[2].
    for (const auto& e : t.entries()) out[e.index < 0 ? e.id : e.id + "[" + std::to_string(e.index) + "]"] = e.text;
    return out;
}

// What a translation must keep of the English text, as a sorted list: placeholders, markup
// tags (case-insensitive), embedded entries and the number of line breaks.
std::multiset<std::string> Skeleton(const std::string& text) {
    // A multiset ignores order but keeps counts: a translation may turn "{0} of {1}" into "{1}:
    // {0}", but may not drop or repeat a placeholder.
    std::multiset<std::string> out;
    static const std::regex token(R"(\{[0-9]+\}|\[(?:[0-9a-fA-F]{6}|[bB]|/[bB]|sub|/sub)\]|\$\{[^}]*\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it) {
        std::string s = it->str();
        // Lower-casing makes [FF0000] and [ff0000] equal. The cast to unsigned char is required
        // because tolower is undefined for negative values, which UTF-8 bytes can be.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out.insert(s);
    }
    for (char c : text)
        if (c == '\n') out.insert("\\n");
    return out;
}

std::string Show(const std::multiset<std::string>& s) {
    std::string out;
    for (const auto& x : s) out += x + " ";
    return out;
}

}  // namespace

TEST(TextTables, CompiledFieldsFollowTheManifest) {
    std::vector<std::string> errors;
    auto manifest = td_tables::ParseManifest(td_tables::kManifest, &errors);
    EXPECT_TRUE(errors.empty());
    const auto& fields = TD::Fields();
    // Equal sizes must be asserted first, because the loop indexes both lists and expects them in
    // the same order.
    ASSERT_EQ(manifest.size(), fields.size());
    size_t arrays = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(manifest[i].id(), fields[i].id) << "at " << i;
        EXPECT_EQ(manifest[i].array(), fields[i].array != nullptr) << manifest[i].id();
        arrays += manifest[i].array();
    }
    // Adding or removing an id means updating these counts: 580 fields, 35 of them arrays.
    EXPECT_EQ(fields.size(), 580u);
    EXPECT_EQ(arrays, 35u);
}

TEST(TextTables, EmbeddedDataEqualsTheContentFiles) {
    const std::string dir = qx::Resources::ContentDir() + "/texts/";
    // Compared as booleans: a mismatch would otherwise print both whole tables.
    EXPECT_TRUE(ReadFile(dir + "ids.tsv") == td_tables::kManifest) << "ids.tsv: run tools/texts_gen.py";
    for (const char* t : kTables)
        EXPECT_TRUE(ReadFile(dir + t + ".tsv") == td_tables::Embedded(t)) << t << ".tsv: run tools/texts_gen.py";
}

TEST(TextTables, EveryTableWritesEveryIdWithTheEnglishPlaceholdersAndMarkup) {
    auto english = td_tables::ParseTable(td_tables::Embedded("ENG"), "ENG");
    // The message is evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(english.errors().empty()) << english.errors().front();
    Keyed eng = Entries(english);
    for (const char* t : kTables) {
        auto table = td_tables::ParseTable(td_tables::Embedded(t), t);
        for (const auto& e : table.errors()) ADD_FAILURE() << e;
        Keyed entries = Entries(table);
        for (const auto& m : td_tables::Manifest()) {
            // Array lengths may differ by language, so the count is asked for the table being
            // checked.
            int n = m.array() ? m.LengthFor(t) : 1;
            for (int i = 0; i < n; ++i) {
                std::string key = m.array() ? m.id() + "[" + std::to_string(i) + "]" : m.id();
                auto it = entries.find(key);
                if (it == entries.end()) {
                    ADD_FAILURE() << t << " lacks " << key;
                    continue;
                }
                EXPECT_FALSE(it->second.empty()) << t << " " << key;
                // The extra Korean face-accessory entries have no English counterpart.
                auto en = eng.find(key);
                if (en == eng.end()) continue;
                // Comparing the joined strings makes a failure print both token lists.
                EXPECT_EQ(Show(Skeleton(en->second)), Show(Skeleton(it->second))) << t << " " << key;
            }
        }
    }
}

TEST(TextTables, EmbeddedEntriesComeBeforeTheEntriesThatUseThem) {
    std::map<std::string, size_t> position;
    for (size_t i = 0; i < td_tables::Manifest().size(); ++i) position[td_tables::Manifest()[i].id()] = i;
    auto english = td_tables::ParseTable(td_tables::Embedded("ENG"), "ENG");
    for (const auto& e : english.entries()) {
        for (const std::string& ref : td_tables::References(e.text)) {
            if (ref.starts_with("setting:")) continue;
            // An array reference such as ITEM_GRADE[2] is cut to ITEM_GRADE; without a bracket,
            // find returns npos and the whole name is kept.
            std::string id = ref.substr(0, ref.find('['));
            if (id == "GRADE_COLOR") continue;
            // This must stop the test, since operator[] below would insert an unknown id at
            // position 0 and let the comparison pass.
            ASSERT_TRUE(position.count(id)) << e.id << " embeds unknown " << ref;
            // Strictly less also rules out an entry embedding itself or another element of its own
            // array, as they share one position.
            EXPECT_LT(position[id], position[e.id]) << e.id << " embeds " << ref << " before it is written";
        }
    }
}

TEST(TextTables, MalformedLinesAreReportedAndSkipped) {
    auto t = td_tables::ParseTable("SERVER\tServer\nNO_SUCH_ID\tx\nITEM_GRADE\tno index\nITEM_GRADE[6]\tpast the end\n"
                                   "SERVER\ttwice\nOK no tab\n# a comment\nDAY\tbad \\q escape\n",
                                   "ENG");
    // Only the first SERVER line survives; the duplicate is rejected and does not replace it.
    ASSERT_EQ(t.entries().size(), 1u);
    EXPECT_EQ(t.entries()[0].text, "Server");
    // The six are the unknown id, the array without an index, the index past the end, the
    // duplicate, the line without a tab and the bad escape. The comment line is not an error, and
    // neither are the ids this input leaves out.
    EXPECT_EQ(t.errors().size(), 6u);
}
