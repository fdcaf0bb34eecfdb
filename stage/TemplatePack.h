// The build's packs of the object templates (engine/data_pack.h): each template file's JSON
// tree in a binary form, keyed on the file's bytes, so the first build of a template in a run
// reads its tree without parsing the text. A pack made from other bytes (the file was edited
// since) or damaged is passed over and the text is parsed, so nothing differs but the time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/net/wire_json.h"

namespace prefabs {

// The pack's file name (under the packs folder) for the template at a resource path.
std::string TemplatePackName(std::string_view path);
// A pack file of the template whose file holds `text`; nothing when the text does not parse
// as a JSON object (the game reports that file when it reads it).
std::optional<std::string> TemplatePackFromText(std::string_view text);
// The tree a pack payload holds; nothing when it is malformed.
std::optional<qx::net::Json> TemplateTreeFromPayload(std::string_view payload);
// The tree of the template at `path` from the build's pack, when one was made from `text`.
std::optional<qx::net::Json> PackedTemplate(std::string_view path, std::string_view text);

}  // namespace prefabs
