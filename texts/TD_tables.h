// The language tables as data: the id manifest, the six embedded UTF-8 tables and the loader
// that applies one table to the text object. A table line is "ID<TAB>text" or
// "ID[index]<TAB>text"; "\n" is a line break, "${ID}" / "${ID[i]}" / "${GRADE_COLOR[i]}"
// embed the current text of another entry, which the manifest order puts before it, and
// "${setting:name}" a configuration value (the support mail address).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

class TD;

namespace td_tables {

extern const std::string_view kManifest;
extern const std::string_view kENG, kKOR, kJPN, kCHN, kTWN, kGER;

class ManifestEntry;
std::vector<ManifestEntry> ParseManifest(std::string_view text, std::vector<std::string>* errors = nullptr);

// One id of the manifest: a single text, or an array with its length (which a table may set
// apart); made by the manifest's reader only.
class ManifestEntry {
public:
    const std::string& id() const { return id_; }
    bool array() const { return array_; }
    int LengthFor(std::string_view table) const;

private:
    friend std::vector<ManifestEntry> ParseManifest(std::string_view text, std::vector<std::string>* errors);
    std::string id_;
    bool array_ = false;
    int length_ = 0;                       // arrays only
    std::map<std::string, int> lengthIn_;  // per-table lengths that differ ("KOR" -> 20)
};
// The embedded manifest, parsed once.
const std::vector<ManifestEntry>& Manifest();
const ManifestEntry* FindManifestEntry(std::string_view id);

struct Entry {
    std::string id;
    int index = -1;  // -1: a single text
    std::string text;
    int line = 0;
};
class Table;
Table ParseTable(std::string_view text, std::string_view tableName);
// A table as read: its entries in file order and its problems (malformed lines, unknown ids,
// bad indexes, repeats); made by the table's reader only.
class Table {
public:
    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    friend Table ParseTable(std::string_view text, std::string_view tableName);
    std::vector<Entry> entries_;
    std::vector<std::string> errors_;
};
// The embedded table of a short language name ("ENG", "KOR" ...); empty when there is none.
std::string_view Embedded(std::string_view tableName);

// Replaces the ${...} references of a raw text with the current texts of the text object.
// An unknown reference stays as written and is reported in error.
std::string Compose(const TD& td, std::string_view raw, std::string* error = nullptr);
// The ${...} references of a raw text, as written inside the braces.
std::vector<std::string> References(std::string_view raw);

// Writes one table into the text object in manifest order: single texts as composed, every
// covered array as a new list of the table's length. Ids the table does not write keep their
// text. Returns the number of ids written; problems go to the log.
int Apply(TD& td, std::string_view tableName, std::string_view text);

}  // namespace td_tables
