// Packs: binary forms of content the build keeps, used only for the very bytes they came from
// and only whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/data_pack.h"

namespace {

TEST(DataPack, APackIsReadOnlyForTheBytesItWasMadeFromAndWhole) {
    qx::PackWriter w;
    w.u32(2);
    w.str("ab");
    w.i32(-5);
    w.f32(1.5f);
    w.boolean(true);
    const uint64_t key = qx::PackHash("{\"json\": 1}");
    const std::string file = qx::PackFile("kind", key, w.bytes());

    auto payload = qx::PackPayload(file, "kind", key);
    ASSERT_TRUE(payload);
    qx::PackReader r(*payload);
    EXPECT_EQ(r.count(1), 2u);
    EXPECT_EQ(r.str(), "ab");
    EXPECT_EQ(r.i32(), -5);
    EXPECT_EQ(r.f32(), 1.5f);
    EXPECT_TRUE(r.boolean());
    EXPECT_TRUE(r.ok() && r.atEnd());

    // Another source, another kind, a cut or a grown file, a changed magic: not this pack.
    EXPECT_FALSE(qx::PackPayload(file, "kind", qx::PackHash("{\"json\": 2}")));
    EXPECT_FALSE(qx::PackPayload(file, "other", key));
    EXPECT_FALSE(qx::PackPayload(file.substr(0, file.size() - 1), "kind", key));
    EXPECT_FALSE(qx::PackPayload(file + "x", "kind", key));
    std::string magic = file, flipped = file;
    magic[0] = 'Z';
    EXPECT_FALSE(qx::PackPayload(magic, "kind", key));
    flipped[flipped.size() - 3] ^= 0x10;  // a bit of the payload
    EXPECT_FALSE(qx::PackPayload(flipped, "kind", key));

    // A reader never runs past the end, and a count the bytes cannot hold fails it.
    qx::PackReader shortStr(std::string_view("\x05\x00\x00\x00" "ab", 6));
    EXPECT_EQ(shortStr.str(), "");
    EXPECT_FALSE(shortStr.ok());
    qx::PackReader huge(std::string_view("\xff\xff\xff\x7f" "abcd", 8));
    EXPECT_EQ(huge.count(4), 0u);
    EXPECT_FALSE(huge.ok());
    qx::PackReader notBool(std::string_view("\x02", 1));
    notBool.boolean();
    EXPECT_FALSE(notBool.ok());

    // Written whole into a folder and read back by name; rewriting the same bytes is a no-op.
    std::string tmpl = (std::filesystem::temp_directory_path() / "qx_packs_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::string before = qx::PackDir();
    qx::SetPackDir(tmpl);
    ASSERT_TRUE(qx::WritePack(tmpl, "t.pack", file));
    EXPECT_EQ(qx::ReadPack("t.pack", "kind", key), std::string(*payload));
    EXPECT_FALSE(qx::ReadPack("t.pack", "kind", key + 1));
    EXPECT_FALSE(qx::ReadPack("missing.pack", "kind", key));
    ASSERT_TRUE(qx::WritePack(tmpl, "t.pack", file));
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmpl)) entries += e.is_regular_file();
    EXPECT_EQ(entries, 1u);  // no temporary left behind
    qx::SetPackDir(before);
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}

}  // namespace
