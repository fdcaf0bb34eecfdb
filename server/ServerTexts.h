// The texts the server client shows, looked up by their text id (the field names of the text
// object) in the current language. An id the text object leaves empty falls back to the English
// text kept here, so a box never shows up blank.
#pragma once

#include <string>
#include <string_view>

namespace ServerTexts {

// The text of an id; an unknown id gives the id itself, so a missing text is visible.
const std::string& Get(std::string_view id);

}  // namespace ServerTexts
