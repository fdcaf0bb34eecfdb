// Every clip and every sprite the game can ask for is there. The walk gathers the names where
// the game keeps them: the sound id table, the coin and music ids, the skill, item and talent
// tables, the content templates, and the sound paths and sprite names written in the code of
// every game folder (read from the sources: the arguments of the sound calls and of every
// helper that takes a sprite, and any text naming a folder of the sound set). A name that no
// clip file or no atlas row answers fails the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/HXManagerBGM.h"
#include "core/HXManagerSound.h"
#include "engine/render/atlas.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "profile/ItemSystem.h"
#include "run/SC_Skill_Upgrade.h"
#include "tables/DB_BGM.h"
#include "tables/DB_Item.h"
#include "tables/DB_Skill.h"
#include "tables/DB_Talent.h"
#include "source_tree.h"

namespace {

namespace fs = std::filesystem;

fs::path SourceRoot() { return sourcetree::Root(); }

// The game folders, in their order.
std::vector<std::string> GameFolders() {
    std::string error;
    std::vector<std::string> out;
    for (const auto& [folder, layer] : sourcetree::FolderOrder(&error)) out.push_back(folder);
    return out;
}

// ---- reading the code --------------------------------------------------------------------------

struct Token {
    enum Kind { Ident, Text, Punct } kind;
    std::string text;  // a Text token holds the literal's contents
    int line;
};

// The tokens of a C++ file without its comments: identifiers, string literals (plain, prefixed
// and raw) and single punctuation characters; numbers and character literals are dropped.
std::vector<Token> Tokenize(const std::string& src) {
    std::vector<Token> out;
    int line = 1;
    size_t i = 0;
    const size_t n = src.size();
    auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    while (i < n) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            while (i < n && src[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(src[i] == '*' && src[i + 1] == '/')) line += src[i++] == '\n';
            i += 2;
        } else if (c == '"') {
            std::string text;
            const int at = line;
            for (++i; i < n && src[i] != '"'; ++i) {
                if (src[i] == '\\' && i + 1 < n) {
                    text += src[i + 1] == 'n' ? '\n' : src[i + 1];
                    ++i;
                } else {
                    text += src[i];
                }
            }
            ++i;
            out.push_back({Token::Text, text, at});
        } else if (c == '\'') {
            for (++i; i < n && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
            ++i;
        } else if (ident(c)) {
            size_t j = i;
            while (j < n && ident(src[j])) ++j;
            std::string word = src.substr(i, j - i);
            if (j < n && src[j] == '"' && (word == "R" || word == "u8R" || word == "LR")) {
                // R"delim( ... )delim"
                const size_t open = src.find('(', j);
                if (open == std::string::npos) break;
                const std::string close = ")" + src.substr(j + 1, open - j - 1) + "\"";
                const size_t end = src.find(close, open);
                if (end == std::string::npos) break;
                const std::string text = src.substr(open + 1, end - open - 1);
                out.push_back({Token::Text, text, line});
                line += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
                i = end + close.size();
            } else if (j < n && src[j] == '"' && (word == "u8" || word == "L" || word == "u" || word == "U")) {
                i = j;  // the literal follows
            } else {
                if (!std::isdigit(static_cast<unsigned char>(word[0]))) out.push_back({Token::Ident, word, line});
                i = j;
            }
        } else {
            out.push_back({Token::Punct, std::string(1, c), line});
            ++i;
        }
    }
    return out;
}

// The arguments of the call whose "(" is at `open`: per argument, the whole texts in it (a
// literal joined to something with "+" is a part of a name, not a name).
std::vector<std::vector<std::string>> Arguments(const std::vector<Token>& t, size_t open) {
    std::vector<std::vector<std::string>> args(1);
    int depth = 0;
    size_t i = open + 1;
    for (; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.kind == Token::Punct) {
            const char c = k.text[0];
            if (c == '(' || c == '[' || c == '{') ++depth;
            if (c == ')' || c == ']' || c == '}') {
                if (depth == 0) break;
                --depth;
            }
            if (c == ',' && depth == 0) args.emplace_back();
            continue;
        }
        if (k.kind != Token::Text) continue;
        const bool joined = (i > 0 && t[i - 1].text == "+") || (i + 1 < t.size() && t[i + 1].text == "+");
        if (!joined) args.back().push_back(k.text);
    }
    if (args.size() == 1 && args[0].empty() && open + 1 < t.size() && t[open + 1].text == ")") args.clear();
    return args;
}

struct Found {
    std::string where;  // file:line
};
using Names = std::map<std::string, Found>;

struct CodeNames {
    Names sounds, music, sprites;
    int files = 0;
};

// Words that open a statement, not a function: `if (UISprite* sprite = ...)` declares nothing.
const std::set<std::string> kStatements = {"if", "for", "while", "switch", "return", "catch", "sizeof", "decltype"};

// A sprite parameter: a parameter called so in a function's own declaration.
bool SpriteParameter(const std::string& name) { return name == "sprite" || name == "icon" || name == "spriteName"; }

// The places of the sprite parameters in the parameter list opening at `open` (when it is
// a declaration's): a parameter reads "type name[ = default]", so its name is the word before
// each top-level "," or "=" and before the closing ")", after a text type.
void SpriteParameters(const std::vector<Token>& t, size_t open, const std::string& fn,
                      std::map<std::string, std::set<size_t>>& into) {
    std::vector<char> nest;
    size_t index = 0;
    bool defaulted = false;
    auto mark = [&](size_t j) {
        if (j < open + 3) return;
        // Only a text parameter takes a name (a sprite widget's pointer is no name).
        const std::string& a = t[j - 2].text;
        const std::string& b = t[j - 3].text;
        const bool text = a == "string" || a == "string_view" || (a == "&" && (b == "string" || b == "string_view")) ||
                          (a == "*" && b == "char");
        if (!defaulted && t[j - 1].kind == Token::Ident && SpriteParameter(t[j - 1].text) && text) into[fn].insert(index);
    };
    for (size_t j = open + 1; j < t.size(); ++j) {
        if (t[j].kind != Token::Punct) continue;
        const char c = t[j].text[0];
        if (c == ';') return;
        if (c == '(' || c == '[' || c == '{' || c == '<') {
            nest.push_back(c);
        } else if (c == '>') {
            if (!nest.empty() && nest.back() == '<') nest.pop_back();
        } else if (c == ')' || c == ']' || c == '}') {
            const char want = c == ')' ? '(' : c == ']' ? '[' : '{';
            while (!nest.empty() && nest.back() == '<') nest.pop_back();
            if (nest.empty()) {
                if (c == ')') mark(j);
                return;
            }
            if (nest.back() == want) nest.pop_back();
        } else if (nest.empty() && (c == ',' || c == '=')) {
            mark(j);
            if (c == '=') defaulted = true;
            if (c == ',') {
                ++index;
                defaulted = false;
            }
        }
    }
}

CodeNames ReadCode(const std::set<std::string>& soundFolders) {
    struct File {
        std::string path;
        std::vector<Token> tokens;
    };
    std::vector<File> files;
    for (const std::string& folder : GameFolders()) {
        const fs::path dir = SourceRoot() / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".h" && ext != ".cpp" && ext != ".inc") continue;
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            files.push_back({fs::relative(e.path(), SourceRoot()).string(), Tokenize(ss.str())});
        }
    }
    // The helpers that take a sprite, and at which places: read from their declarations, where
    // a parameter is named for what it takes. A header's helpers serve every file, a source
    // file's own (its functions and its named lambdas) that file alone. The engine's own
    // setters are known by name.
    using Helpers = std::map<std::string, std::set<size_t>>;
    Helpers shared{{"setSpriteName", {0}}, {"UISprite", {1}}};
    std::map<std::string, Helpers> local;
    for (const File& f : files) {
        const auto& t = f.tokens;
        Helpers& into = f.path.size() > 2 && f.path.compare(f.path.size() - 2, 2, ".h") == 0 ? shared : local[f.path];
        for (size_t i = 1; i + 1 < t.size(); ++i) {
            if (t[i + 1].text != "(") continue;
            if (t[i].kind == Token::Ident && !kStatements.count(t[i].text)) {
                SpriteParameters(t, i + 1, t[i].text, into);
            } else if (t[i].text == "]") {
                // auto name = [captures](parameters) { ... }
                size_t k = i;
                for (int depth = 0; k > 0; --k) {
                    if (t[k].text == "]") ++depth;
                    if (t[k].text == "[" && --depth == 0) break;
                }
                if (k >= 2 && t[k - 1].text == "=" && t[k - 2].kind == Token::Ident)
                    SpriteParameters(t, i + 1, t[k - 2].text, local[f.path]);
            }
        }
    }
    CodeNames out;
    out.files = static_cast<int>(files.size());
    for (const File& f : files) {
        const auto& t = f.tokens;
        for (size_t i = 0; i < t.size(); ++i) {
            const std::string where = f.path + ":" + std::to_string(t[i].line);
            if (t[i].kind == Token::Text) {
                // Any text that names a folder of the sound set is a clip's path.
                std::string s = t[i].text;
                if (s.rfind("Sound/", 0) == 0) s = s.substr(6);
                const size_t slash = s.find('/');
                const bool joined = (i > 0 && t[i - 1].text == "+") || (i + 1 < t.size() && t[i + 1].text == "+");
                if (!joined && slash != std::string::npos && soundFolders.count(s.substr(0, slash)))
                    out.sounds.emplace(s, Found{where});
                continue;
            }
            if (t[i].kind != Token::Ident) continue;
            size_t open = i + 1;
            if (t[i].text == "UISprite" && open < t.size() && t[open].text == ">") ++open;
            if (open >= t.size() || t[open].text != "(") continue;
            const std::string& name = t[i].text;
            const bool sound = name.rfind("PlaySound", 0) == 0 || name == "Sound";
            const bool music = name == "PlayBGM" || name == "playBGM" || name == "PlayMusic";
            const Helpers& mine = local[f.path];
            const std::set<size_t>* places = nullptr;
            if (auto it = mine.find(name); it != mine.end()) places = &it->second;
            else if (auto sh = shared.find(name); sh != shared.end()) places = &sh->second;
            if (!sound && !music && !places) continue;
            const auto args = Arguments(t, open);
            if ((sound || music) && !args.empty())
                for (const std::string& s : args[0]) (sound ? out.sounds : out.music).emplace(s, Found{where});
            if (places)
                for (size_t a : *places)
                    if (a < args.size())
                        for (const std::string& s : args[a]) out.sprites.emplace(s, Found{where});
        }
    }
    return out;
}

// ---- what answers -----------------------------------------------------------------------------

bool HasClip(const std::string& path) { return qx::Resources::FindFile(path, {".ogg", ".wav", ".mp3"}).has_value(); }

std::set<std::string> SoundFolders() {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(fs::path(qx::Resources::ContentDir()) / "Sound"))
        if (e.is_directory()) out.insert(e.path().filename().string());
    return out;
}

// The atlas tables of content/Atlas (the hand-made <Name>.json beside its generated parts).
std::vector<std::string> AtlasNames() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(fs::path(qx::Resources::ContentDir()) / "Atlas")) {
        const std::string f = e.path().filename().string();
        if (f.size() > 5 && f.find('.') == f.size() - 5 && f.compare(f.size() - 5, 5, ".json") == 0)
            out.push_back(f.substr(0, f.size() - 5));
    }
    return out;
}

bool InAnyAtlas(const std::string& sprite) {
    for (const std::string& a : AtlasNames())
        if (qx::Atlas::Load(a)->Has(sprite)) return true;
    return false;
}

// ---- the walks ------------------------------------------------------------------------------------

class AssetWalk : public ::testing::Test {
protected:
    qx::Scene scene;  // the tables read the catalogue through a scene's services
};

TEST_F(AssetWalk, EverySoundTheGameCanAskForHasAClip) {
    Names sounds, music;
    const std::string table = "core/HXSoundIds.inc";
#define QX_SOUND(name, id, kind) sounds.emplace(id, Found{table + " " #name});
#include "core/HXSoundIds.inc"
#undef QX_SOUND
    const size_t tableSize = sounds.size();
    for (const char* coin : HXManagerSound::arRorazeCoinSound) sounds.emplace(coin, Found{"the coin stream"});
    for (const char* track : {HXManagerBGM::BGM_1, HXManagerBGM::BGM_2, HXManagerBGM::BGM_3, DB_BGM::BGM_HOME,
                              DB_BGM::BGM_WIND, DB_BGM::TrackOf(0), DB_BGM::TrackOf(1)})
        music.emplace(track, Found{"the music ids"});

    const CodeNames code = ReadCode(SoundFolders());
    ASSERT_GT(code.files, 300) << "the game's sources were not found under " << SourceRoot();
    EXPECT_GT(code.sounds.size(), 100u);
    sounds.insert(code.sounds.begin(), code.sounds.end());
    music.insert(code.music.begin(), code.music.end());

    // Templates and tables in content/ that name a clip by path.
    int templates = 0;
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                               const std::string& file) {
        if (j.is_object() || j.is_array()) {
            for (const auto& v : j) walk(v, file);
        } else if (j.is_string()) {
            const std::string s = j.get<std::string>();
            if (s.rfind("Sound/", 0) == 0) sounds.emplace(s.substr(6), Found{file});
            if (s.rfind("BGM/", 0) == 0) music.emplace(s.substr(4), Found{file});
        }
    };
    for (const auto& e : fs::recursive_directory_iterator(qx::Resources::ContentDir())) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        auto j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << e.path();
        walk(j, e.path().filename().string());
        ++templates;
    }
    EXPECT_GT(templates, 400);

    EXPECT_GT(tableSize, 100u);
    for (const auto& [id, from] : sounds) EXPECT_TRUE(HasClip("Sound/" + id)) << "no clip Sound/" << id << " (" << from.where << ")";
    for (const auto& [id, from] : music) EXPECT_TRUE(HasClip("BGM/" + id)) << "no clip BGM/" << id << " (" << from.where << ")";
}

TEST_F(AssetWalk, EverySpriteTheGameCanAskForIsARowOfItsAtlas) {
    int checked = 0;
    auto expectRow = [&](const std::string& atlas, const std::string& sprite, const std::string& from) {
        ++checked;
        EXPECT_TRUE(qx::Atlas::Load(atlas)->Has(sprite)) << atlas << " has no sprite " << sprite << " (" << from << ")";
    };
    // The skill table: the skill screens' atlas.
    for (int k = 0; k < DB_Skill::END; ++k)
        expectRow(SC_Skill_Upgrade::kIconAtlas, DB_Skill::SkillIcon()[k], "skill " + std::to_string(k));
    // The item catalogue, every list.
    const DB_Item::ItemList* lists[] = {&DB_Item::itemWeapons(), &DB_Item::itemArmors(),    &DB_Item::itemPets(),
                                        &DB_Item::itemAccs(),    &DB_Item::itemSmartWatchs(), &DB_Item::itemBalls(),
                                        &DB_Item::itemBodySkins(), &DB_Item::itemHeadSkins(), &DB_Item::itemFaceAccSkins(),
                                        &DB_Item::itemEtcs()};
    for (const auto* list : lists)
        for (const auto& def : *list) expectRow(def->itemAtlas(), def->itemIcon(), "item " + std::to_string(def->itemID()));
    expectRow(DB_Item::ITEM_ICON_BASIC_BALL_ATLAS, DB_Item::ITEM_ICON_BASIC_BALL, "the basic ball");
    // The talent table: each talent's icon in its own atlas.
    for (size_t i = 0; i < DB_Talent::arSpriteIconOrderTalents.size(); ++i)
        expectRow(DB_Talent::arAtalsIconOrderTalents[i], DB_Talent::arSpriteIconOrderTalents[i], "talent " + std::to_string(i));

    // Templates: an object that names its atlas names its sprites in it (an effect's frames,
    // a catalogue entry's icon).
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                               const std::string& file) {
        if (j.is_object()) {
            for (const char* atlasKey : {"atlas", "itemAtlas"}) {
                auto a = j.find(atlasKey);
                if (a == j.end() || !a->is_string()) continue;
                for (const char* key : {"frames", "sprite", "spriteName", "icon", "itemIcon"}) {
                    auto s = j.find(key);
                    if (s == j.end()) continue;
                    if (s->is_string()) expectRow(*a, *s, file);
                    if (s->is_array())
                        for (const auto& f : *s)
                            if (f.is_string()) expectRow(*a, f, file);
                }
            }
        }
        if (j.is_object() || j.is_array())
            for (const auto& v : j) walk(v, file);
    };
    for (const auto& e : fs::recursive_directory_iterator(qx::Resources::ContentDir())) {
        if (e.path().extension() != ".json" || e.path().parent_path().filename() == "Atlas") continue;
        std::ifstream in(e.path());
        walk(nlohmann::json::parse(in, nullptr, false), e.path().filename().string());
    }
    EXPECT_GT(checked, 300);

    // The code: every sprite name written where a sprite is taken.
    const CodeNames code = ReadCode(SoundFolders());
    EXPECT_GT(code.sprites.size(), 60u);
    for (const auto& [sprite, from] : code.sprites) {
        if (sprite.empty() || sprite == "null") continue;
        EXPECT_TRUE(InAnyAtlas(sprite)) << "no atlas has the sprite " << sprite << " (" << from.where << ")";
    }
}

}  // namespace
