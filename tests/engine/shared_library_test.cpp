// Libraries opened when first needed: nothing is loaded before it is asked for, and what is
// missing is named with the package that provides it.
#include <gtest/gtest.h>

#include <string>

#include "engine/shared_library.h"

namespace {

TEST(SharedLibrary, OpensOnFirstUseAndSaysClearlyWhatIsMissing) {
    qx::SharedLibrary missing("libquellix-not-here.so.9", "libquellix-not-here9");
    EXPECT_FALSE(missing.loaded());
    size_t (*len)(const char*) = nullptr;
    std::string why;
    EXPECT_FALSE(missing.Bind(len, "strlen", &why));
    EXPECT_EQ(len, nullptr);
    EXPECT_NE(why.find("libquellix-not-here.so.9"), std::string::npos) << why;
    EXPECT_NE(why.find("libquellix-not-here9"), std::string::npos) << why;  // what to install

    qx::SharedLibrary libc("libc.so.6", "libc6");
    EXPECT_FALSE(libc.loaded());  // nothing is opened before it is asked for
    ASSERT_TRUE(libc.Bind(len, "strlen", &why)) << why;
    EXPECT_TRUE(libc.loaded());
    EXPECT_EQ(len("quellix"), 7u);
    int (*none)() = nullptr;
    EXPECT_FALSE(libc.Bind(none, "quellix_no_such_function", &why));
    EXPECT_NE(why.find("quellix_no_such_function"), std::string::npos) << why;
}

}  // namespace
