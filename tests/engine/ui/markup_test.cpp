// The label markup parser: tags become styles, everything else stays text.
#include <gtest/gtest.h>

#include "engine/ui/markup.h"

namespace {

using namespace qx;

// A compact picture of the runs: text, then +b (bold), +s (sub), +u (underline), +x (struck
// through), #rrggbb.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        // The marks follow in a fixed order whatever the order of the tags, so "[s][b]" and
        // "[b][s]" both read "+b+x".
        out += "<" + r.text;
        if (r.bold) out += "+b";
        if (r.sub) out += "+s";
        if (r.underline) out += "+u";
        if (r.strike) out += "+x";
        // White is the colour of untagged text in these cases, so it is left out and plain runs
        // stay short. Alpha is never printed.
        if (!(r.color == Color::White())) {
            char buf[16];
            // The half rounds to the nearest byte; a plain cast could turn 0x55, stored as a
            // fraction of 255, into 0x54.
            std::snprintf(buf, sizeof buf, "#%02x%02x%02x", int(r.color.r * 255 + .5f), int(r.color.g * 255 + .5f),
                          int(r.color.b * 255 + .5f));
            out += buf;
        }
        out += ">";
    }
    return out;
}

TEST(Markup, TableOfCases) {
    // Colours nest: in the "up, in, mid, out" case the first [-] returns to ffff55 and the second
    // to the base colour. Styles are independent switches, so [/sub] may close before [u] does.
    // Tags work in either case, a run without text is dropped, and a bracket that forms no known
    // tag, such as five or seven digits, stays as text.
    struct Case {
        const char* in;
        const char* runs;
    } cases[] = {
        {"plain", "<plain>"},
        {"", ""},
        {"[ff0000]red[-] back", "<red#ff0000>< back>"},
        {"[FFFF55]up[55ff55]in[-]mid[-]out", "<up#ffff55><in#55ff55><mid#ffff55><out>"},
        {"[-]no colour to pop", "<no colour to pop>"},
        {"[b]bold[/b] and [B]BOLD[/B]", "<bold+b>< and ><BOLD+b>"},
        {"[b]still bold", "<still bold+b>"},
        {"H[sub]2[/sub]O", "<H><2+s><O>"},
        {"[u]link[/u]", "<link+u>"},
        {"was [s][b]$ 9[/b][/S] now", "<was ><$ 9+b+x>< now>"},
        {"[b][ff0000]both[/b] colour only", "<both+b#ff0000>< colour only#ff0000>"},
        {"[ OK ]", "<[ OK ]>"},
        {"[x] done", "<[x] done>"},
        {"[12345] five digits", "<[12345] five digits>"},
        {"[1234567] seven", "<[1234567] seven>"},
        {"[gg0000]not hex", "<[gg0000]not hex>"},
        {"open [ only", "<open [ only>"},
        {"a]b", "<a]b>"},
        {"[b][/b]", ""},
        {"line\nbreak", "<line\nbreak>"},
        {"line\\nbreak", "<line\nbreak>"},
        {"[ff0000][ x ][-]", "<[ x ]#ff0000>"},
        {"[sub][u]x[/sub]y", "<x+s+u><y+u>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseMarkup(c.in)), c.runs) << "input: " << c.in;
}

TEST(Markup, ColourTagsKeepTheBaseAlphaAndStripLeavesReadableText) {
    auto runs = ParseMarkup("[00ff00]go", Color{1, 1, 1, 0.5f});
    // Stops the test here if the run is missing, since runs[0] is read next.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, (Color{0, 1, 0, 0.5f}));
    // [x] is no tag, so it must survive the stripping along with the spaces around the removed
    // tags.
    EXPECT_EQ(StripMarkup("[b]Hi[/b] [ff0000]you[-] [x]"), "Hi you [x]");
}

}  // namespace
