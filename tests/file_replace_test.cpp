/*
 * Checks that ReplaceFile puts new bytes in place of an existing file or link, and that a call
 * which fails changes nothing. Each test makes its TempDir first, because the relative names used
 * afterwards resolve inside that directory. File contents show what was written, and the directory
 * listing shows what was left behind.
 */
#include "barcodelib/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

const std::vector<std::uint8_t> kNew = {'n', 'e', 'w'};

TEST(FileReplaceTest, ReplacesAnExistingFileAndLeavesNoTemporary)
{
    const TempDir dir;
    Write("S.bmp", "old contents");
    ASSERT_TRUE(tavrogen::ReplaceFile("S.bmp", kNew));
    EXPECT_EQ(Contents("S.bmp"), "new");
    EXPECT_EQ(dir.Listing(), "S.bmp");
}

#ifndef _WIN32
// Windows lets only administrators make symbolic links.
TEST(FileReplaceTest, ReplacesALinkInsteadOfFollowingIt)
{
    const TempDir dir;
    Write("victim", "keep me");
    fs::create_symlink(dir.File("victim"), "S.bmp");
    ASSERT_TRUE(tavrogen::ReplaceFile("S.bmp", kNew));
    EXPECT_FALSE(fs::is_symlink("S.bmp"));
    EXPECT_EQ(Contents("S.bmp"), "new");
    // Had the write gone through the link, the new bytes would be in here.
    EXPECT_EQ(Contents("victim"), "keep me");
}

#endif

TEST(FileReplaceTest, FailuresLeaveTheDirectoryAsItWas)
{
    const TempDir dir;
    fs::create_directory("S.bmp");
    // Makes the directory non-empty, so clearing it to make room would show.
    Write("S.bmp/inside", "x");
    EXPECT_FALSE(tavrogen::ReplaceFile("S.bmp", kNew)) << "a directory is in the way";
    EXPECT_EQ(Contents("S.bmp/inside"), "x");
    EXPECT_FALSE(tavrogen::ReplaceFile("missing/S.bmp", kNew));
    EXPECT_FALSE(tavrogen::ReplaceFile("", kNew));
    // Covers all three failed calls: no temporary is left and no directory named missing appears.
    EXPECT_EQ(dir.Listing(), "S.bmp");
}

}  // namespace
