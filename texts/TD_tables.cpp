/*
 * Turns tab-separated language tables into the fields of a TD object, in two passes. ParseTable
 * first checks the lines against the manifest and keeps the well-formed ones, with their escapes
 * resolved. Apply then walks TD::Fields(), not the file, and has Compose fill in the ${...}
 * references from what the object holds at that moment. Field order therefore matters: an embedded
 * text must be written before the text that embeds it. A bad table line is dropped with a message
 * and does not stop the load. The manifest and its index are built on first use and shared by
 * later calls.
 */
#include "texts/TD_tables.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "base/OS_Support.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "texts/TD.h"

namespace td_tables {
namespace {

// The result has at least one column, even for an empty line, so callers may read cols[0]
// unchecked. The columns are views into line.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cols;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        cols.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return cols;
}

// The whole of s must be the number: "12x" fails, though out already holds 12 by then.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Calls fn(lineNumber, line) for every line that is neither empty nor a comment.
template <class F>
void ForEachLine(std::string_view text, F&& fn) {
    int number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Skipped lines are counted too, so the numbers in messages match the file.
        ++number;
        if (!line.empty() && line.front() != '#') fn(number, line);
        pos = end + 1;
    }
}

// An unknown escape clears ok but stays in the output as written; a lone backslash at the end
// clears ok and stops.
std::string Unescape(std::string_view s, bool& ok) {
    std::string out;
    out.reserve(s.size());
    ok = true;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            // The plain run up to the next escape, at once.
            const size_t next = std::min(s.find('\\', i), s.size());
            out.append(s.substr(i, next - i));
            // The loop's ++i then lands on the backslash itself, or on the end.
            i = next - 1;
            continue;
        }
        if (i + 1 >= s.size()) {
            ok = false;
            break;
        }
        char c = s[++i];
        if (c == 'n') out += '\n';
        else if (c == 't') out += '\t';
        else if (c == '\\') out += '\\';
        else {
            ok = false;
            out += '\\';
            out += c;
        }
    }
    return out;
}

// "ID" or "ID[3]".
bool SplitIndexed(std::string_view key, std::string_view& id, int& index) {
    index = -1;
    size_t open = key.find('[');
    if (open == std::string_view::npos) {
        id = key;
        return !id.empty();
    }
    if (key.back() != ']') return false;
    id = key.substr(0, open);
    // For "ID[3]" open is 2 and the size 5, so one character from position 3 is parsed. "ID[]"
    // fails as empty, "ID[-1]" by the sign test.
    return !id.empty() && ParseInt(key.substr(open + 1, key.size() - open - 2), index) && index >= 0;
}

// Settings a text embeds, with the value a configuration without them shows.
std::string SettingDefault(const std::string& name) {
    if (name == "mail.support") return "support@quellix.example";
    return {};
}

}  // namespace

int ManifestEntry::LengthFor(std::string_view table) const {
    auto it = lengthIn_.find(std::string(table));
    return it == lengthIn_.end() ? length_ : it->second;
}

// With columns "X", "array", "5", "KOR=20", LengthFor gives 20 for "KOR" and 5 for other tables.
// One bad column drops the whole line.
std::vector<ManifestEntry> ParseManifest(std::string_view text, std::vector<std::string>* errors) {
    std::vector<ManifestEntry> out;
    ForEachLine(text, [&](int number, std::string_view line) {
        auto cols = SplitTabs(line);
        ManifestEntry e;
        e.id_ = std::string(cols[0]);
        bool ok = cols.size() >= 2 && !e.id_.empty();
        if (ok && cols[1] == "array") {
            e.array_ = true;
            ok = cols.size() >= 3 && ParseInt(cols[2], e.length_) && e.length_ > 0;
            for (size_t i = 3; ok && i < cols.size(); ++i) {
                size_t eq = cols[i].find('=');
                int n = 0;
                ok = eq != std::string_view::npos && ParseInt(cols[i].substr(eq + 1), n) && n > 0;
                if (ok) e.lengthIn_[std::string(cols[i].substr(0, eq))] = n;
            }
        } else if (ok) {
            ok = cols[1] == "text" && cols.size() == 2;
        }
        if (ok) out.push_back(std::move(e));
        else if (errors) errors->push_back("ids line " + std::to_string(number) + ": malformed");
    });
    return out;
}

const std::vector<ManifestEntry>& Manifest() {
    // No error list is passed, so a malformed manifest line is left out without a message.
    static const std::vector<ManifestEntry> manifest = ParseManifest(kManifest);
    return manifest;
}

const ManifestEntry* FindManifestEntry(std::string_view id) {
    // Keyed on views of the manifest's own ids, which live as long as the program.
    static const std::unordered_map<std::string_view, const ManifestEntry*> index = [] {
        std::unordered_map<std::string_view, const ManifestEntry*> m;
        m.reserve(Manifest().size());
        for (const auto& e : Manifest()) m[e.id()] = &e;
        return m;
    }();
    auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}

Table ParseTable(std::string_view text, std::string_view tableName) {
    Table table;
    // The ids and indices met so far, as views of the text being read.
    struct SeenHash {
        size_t operator()(const std::pair<std::string_view, int>& k) const {
            return std::hash<std::string_view>{}(k.first) * 31u + static_cast<size_t>(k.second);
        }
    };
    // The keys view text rather than an Entry's id, because moving an Entry into the table can
    // move a short string's characters.
    std::unordered_set<std::pair<std::string_view, int>, SeenHash> seen;
    auto fail = [&](int number, const std::string& what) {
        table.errors_.push_back(std::string(tableName) + " line " + std::to_string(number) + ": " + what);
    };
    ForEachLine(text, [&](int number, std::string_view line) {
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return fail(number, "no tab");
        std::string_view id;
        int index = -1;
        if (!SplitIndexed(line.substr(0, tab), id, index)) return fail(number, "bad id");
        const ManifestEntry* m = FindManifestEntry(id);
        if (!m) return fail(number, "unknown id " + std::string(id));
        if (m->array() != (index >= 0)) return fail(number, std::string(id) + (m->array() ? " needs an index" : " is no array"));
        // Apply sizes its list by this same length and then writes by index unchecked, so this
        // test keeps those writes in bounds.
        if (m->array() && index >= m->LengthFor(tableName)) return fail(number, std::string(id) + " index out of range");
        bool ok = true;
        Entry e{std::string(id), index, Unescape(line.substr(tab + 1), ok), number};
        if (!ok) return fail(number, "bad escape");
        // The first line for an id and index wins. A line refused above never gets here, so a
        // later correct one is still accepted.
        if (!seen.emplace(id, index).second) return fail(number, "repeats " + e.id);
        table.entries_.push_back(std::move(e));
    });
    return table;
}

std::string_view Embedded(std::string_view tableName) {
    if (tableName == "ENG") return kENG;
    if (tableName == "KOR") return kKOR;
    if (tableName == "JPN") return kJPN;
    if (tableName == "CHN") return kCHN;
    if (tableName == "TWN") return kTWN;
    if (tableName == "GER") return kGER;
    return {};
}

// "${A} x ${B[2]}" gives "A" and "B[2]"; a "${" without a closing brace ends the search.
std::vector<std::string> References(std::string_view raw) {
    std::vector<std::string> out;
    size_t pos = 0;
    while ((pos = raw.find("${", pos)) != std::string_view::npos) {
        size_t close = raw.find('}', pos + 2);
        if (close == std::string_view::npos) break;
        out.emplace_back(raw.substr(pos + 2, close - pos - 2));
        pos = close + 1;
    }
    return out;
}

// Works in one pass: inserted text is not searched again, so a "${" inside a value stays as it is.
std::string Compose(const TD& td, std::string_view raw, std::string* error) {
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t start = raw.find("${", pos);
        size_t close = start == std::string_view::npos ? start : raw.find('}', start + 2);
        // With no "${" left close is npos as well, so this one test also covers an unclosed
        // reference; the rest is copied unchanged.
        if (close == std::string_view::npos) {
            out.append(raw.substr(pos));
            return out;
        }
        out.append(raw.substr(pos, start - pos));
        std::string_view ref = raw.substr(start + 2, close - start - 2);
        std::string_view id;
        int index = -1;
        const std::string* value = nullptr;
        std::string settingValue;
        if (ref.starts_with("setting:")) {
            std::string name(ref.substr(8));
            settingValue = qx::Settings::Current().GetString(name, SettingDefault(name));
            // An empty setting counts as unknown, so the reference stays visible and is reported.
            if (!settingValue.empty()) value = &settingValue;
        } else if (SplitIndexed(ref, id, index)) {
            // GRADE_COLOR is a constant std::array, which a Field cannot point to, hence its own
            // branch.
            if (id == "GRADE_COLOR") {
                if (index >= 0 && index < static_cast<int>(td.GRADE_COLOR.size())) value = &td.GRADE_COLOR[index];
            } else if (const TD::Field* f = TD::FindField(id)) {
                if (f->text && index < 0) value = &(td.*(f->text));
                else if (f->array && index >= 0 && index < (td.*(f->array)).Length()) value = &(td.*(f->array))[index];
            }
        }
        if (value) {
            out += *value;
        } else {
            out.append(raw.substr(start, close - start + 1));
            if (error) *error = "unknown reference ${" + std::string(ref) + "}";
        }
        pos = close + 1;
    }
}

int Apply(TD& td, std::string_view tableName, std::string_view text) {
    Table table = ParseTable(text, tableName);
    for (const auto& e : table.errors()) qx::log::Error("[ TD ] " + e);
    std::unordered_map<std::string_view, std::vector<const Entry*>> byId;
    byId.reserve(table.entries().size());
    // The keys view the ids inside table, which must stay unchanged while byId is in use.
    for (const auto& e : table.entries()) byId[e.id].push_back(&e);

    int written = 0;
    for (const TD::Field& field : TD::Fields()) {
        auto it = byId.find(field.id);
        if (it == byId.end()) continue;
        std::string error;
        if (field.text) {
            // ParseTable refuses repeats, so a single text has just one entry here.
            td.*(field.text) = Compose(td, it->second.front()->text, &error);
        } else {
            // Not null: ParseTable kept only entries whose id the manifest knows.
            const ManifestEntry* m = FindManifestEntry(field.id);
            // A fresh list is filled because copies of the field may still share the old one.
            // Until it is assigned below, a reference to the same array reads the old texts.
            auto list = std::make_shared<TextArray::List>(static_cast<size_t>(m->LengthFor(tableName)));
            std::vector<bool> set(list->size(), false);
            for (const Entry* e : it->second) {
                (*list)[e->index] = Compose(td, e->text, &error);
                set[e->index] = true;
            }
            // A slot without an entry stays an empty string. error holds one message, so with gaps
            // at 2 and 4 the log names 4.
            for (size_t i = 0; i < set.size(); ++i)
                if (!set[i]) error = "no entry " + std::to_string(i);
            td.*(field.array) = TextArray(std::move(list));
        }
        if (!error.empty()) qx::log::Error("[ TD ] " + std::string(tableName) + " " + field.id + ": " + error);
        // Counts fields, not lines: an array with five entries adds one, and a field with a logged
        // problem counts too.
        ++written;
    }
    return written;
}

}  // namespace td_tables
