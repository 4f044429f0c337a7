// Package reader: the format's edge cases, byte for byte, and every error of a damaged file.
#include "jwe/Package.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "jwe/Exceptions.h"
#include "jwe/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

struct Member {
    std::string name;
    std::string plain;
};

// A package assembled by hand: header, directory, then each member shifted by the key with
// one separator byte between members.
std::string rawPackage(unsigned char key, const std::vector<Member>& members, char separator = '\0')
{
    // The header is the magic text, the key byte and the member count in a single byte.
    std::string bytes = "PJW1"s + static_cast<char>(key) + static_cast<char>(members.size());
    for (const Member& member : members) {
        // Each directory entry is the name and the decimal size, each followed by one space.
        bytes += member.name + " " + std::to_string(member.plain.size()) + " ";
    }
    for (size_t i = 0; i < members.size(); ++i) {
        // A separator goes between members only, so n members get n - 1 separators.
        if (i > 0) {
            bytes += separator;
        }
        for (char c : members[i].plain) {
            // The shift wraps through unsigned char. For example, 'h' 0x68 with key 3 becomes
            // 0x6B.
            bytes += static_cast<char>(static_cast<unsigned char>(c) + key);
        }
    }
    return bytes;
}

struct FailureText {
    std::string message;
    std::string detail;
};

template <typename Action>
FailureText failureOf(Action action)
{
    // Only FileLoadingFailed is caught. Any other exception escapes and fails the test, and no
    // exception gives "no failure", which no expected message equals.
    try {
        action();
    } catch (const FileLoadingFailed& failure) {
        return {failure.what(), failure.getDetail()};
    }
    return {"no failure", ""};
}

class PackageTest : public ::testing::Test {
protected:
    // Every call rewrites p.pjw and out.bin in the same folder, so calls within one test do not
    // pile up files.
    std::string extracted(const std::string& packageBytes, const std::string& member)
    {
        Package package(folder.write("p.pjw", packageBytes));
        const std::string out = folder.file("out.bin");
        package.extractTo(member, out);
        return TempFolder::read(out);
    }
    TempFolder folder;
};

TEST_F(PackageTest, ReadsAPackageWrittenByteByByte)
{
    // key 3; "a.txt" holds "hi", "b" is empty, "c" holds 0x00 0xFF; separators 0x7E.
    const std::string bytes = "PJW1\x03\x03"s + "a.txt 2 b 0 c 2 " + "\x6B\x6C" + "\x7E" + "" + "\x7E" + "\x03\x02";
    Package package(folder.write("p.pjw", bytes));
    EXPECT_EQ(package.memberNames(), (std::vector<std::string>{"a.txt", "b", "c"}));
    EXPECT_EQ(package.memberSizes(), (std::vector<int32_t>{2, 0, 2}));
    EXPECT_EQ(package.scramblingKey(), 3);
    // The stored 0x03 0x02 of "c" are 0x00 and 0xFF shifted by 3, with 0xFF + 3 wrapping to 0x02.
    const std::vector<std::pair<std::string, std::string>> expected = {{"a.txt", "hi"}, {"b", ""}, {"c", "\x00\xFF"s}};
    for (const auto& [name, plain] : expected) {
        package.extractTo(name, folder.file(name + ".out"));
        EXPECT_EQ(TempFolder::read(folder.file(name + ".out")), plain) << name;
        // Even the empty member "b" must leave an output file behind.
        EXPECT_TRUE(fs::exists(folder.file(name + ".out"))) << name;
    }
}

TEST_F(PackageTest, KeysShiftEveryByteModulo256)
{
    const std::string allBytes = [] {
        std::string s;
        for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
        return s;
    }();
    // Keys 0, 1, 128 and 255 cover no shift, the smallest shift, half the range, and a shift that
    // wraps nearly every byte.
    for (int key : {0, 1, 128, 255}) {
        EXPECT_EQ(extracted(rawPackage(static_cast<unsigned char>(key), {{"m", allBytes}}), "m"), allBytes) << key;
    }
    // Stored unchanged with key 0; with key 255 a stored 0x00 is a plain 0x01.
    EXPECT_EQ(extracted("PJW1\x00\x01m 1 \x41"s, "m"), "\x41");
    EXPECT_EQ(extracted("PJW1\xFF\x01m 1 \x00"s, "m"), "\x01");
}

TEST_F(PackageTest, SeparatorByteIsNeverRead)
{
    // Space and line break would end a directory token, and 0xFF or 'x' could look like data. The
    // reader must step over exactly one byte whatever it holds.
    for (char separator : {'\0', ' ', '\n', '\xFF', 'x'}) {
        const std::string bytes = rawPackage(7, {{"one", "first"}, {"two", "second"}, {"three", "3"}}, separator);
        EXPECT_EQ(extracted(bytes, "two"), "second") << int(separator);
        EXPECT_EQ(extracted(bytes, "three"), "3") << int(separator);
    }
}

TEST_F(PackageTest, NamesMatchExactlyAndTheFirstDuplicateWins)
{
    // Two names differ only in case, and "pic.png" appears twice with different contents.
    const std::string bytes = rawPackage(9, {{"Pic.png", "upper"}, {"pic.png", "first"}, {"pic.png", "second"}});
    EXPECT_EQ(extracted(bytes, "pic.png"), "first");
    EXPECT_EQ(extracted(bytes, "Pic.png"), "upper");
    // Lookup is case-sensitive, and the failure names the member, not the package.
    const FailureText failure = failureOf([&] { extracted(bytes, "PIC.PNG"); });
    EXPECT_EQ(failure.message, "Failed to load file \"PIC.PNG\".");
    EXPECT_EQ(failure.detail, "Not found inside package.");
}

TEST_F(PackageTest, EmptyPackageOpensAndFindsNothing)
{
    // An empty member list gives just the header with a count of 0.
    Package package(folder.write("p.pjw", rawPackage(0, {})));
    EXPECT_TRUE(package.memberNames().empty());
    const FailureText failure = failureOf([&] { package.extract("anything"); });
    EXPECT_EQ(failure.message, "Failed to load file \"anything\".");
    EXPECT_EQ(failure.detail, "Not found inside package.");
}

TEST_F(PackageTest, ExtractUsesTheScratchFileAndCloseDeletesIt)
{
    Package package(folder.write("p.pjw", rawPackage(5, {{"a", "alpha"}, {"b", "beta"}})));
    // extract writes to a fixed scratch file rather than a caller's path.
    const std::string temp = scratchPath("temp.tmp");
    package.extract("a");
    EXPECT_EQ(TempFolder::read(temp), "alpha");
    package.extract("b");
    EXPECT_EQ(TempFolder::read(temp), "beta");
    package.close();
    EXPECT_FALSE(fs::exists(temp));
    // close also empties the directory, not just the scratch file.
    EXPECT_TRUE(package.memberNames().empty());
}

TEST_F(PackageTest, CloseDeletesTheScratchFileEvenWithoutExtraction)
{
    const std::string temp = scratchPath("temp.tmp");
    folder.write("p.pjw", rawPackage(0, {{"a", "x"}}));
    // The scratch file is made before the package opens, so only close-on-destruction can remove
    // it.
    std::ofstream(temp) << "left over";
    {
        Package package(folder.file("p.pjw"));
    }  // destruction closes
    EXPECT_FALSE(fs::exists(temp));
}

TEST_F(PackageTest, UnknownMemberLeavesAnExistingOutputAlone)
{
    Package package(folder.write("p.pjw", rawPackage(0, {{"a", "x"}})));
    const std::string out = folder.write("out.bin", "keep me");
    // The output already holds text, so a missing member must fail without truncating or rewriting
    // it.
    EXPECT_THROW(package.extractTo("b", out), FileLoadingFailed);
    EXPECT_EQ(TempFolder::read(out), "keep me");
}

TEST_F(PackageTest, OutputThatCannotBeCreatedIsReported)
{
    Package package(folder.write("p.pjw", rawPackage(0, {{"a", "x"}})));
    // The folders do not exist. This failure names the output path, not the package.
    const std::string out = folder.file("no/such/folder/out.bin");
    const FailureText failure = failureOf([&] { package.extractTo("a", out); });
    EXPECT_EQ(failure.message, "Failed to load file \"" + out + "\".");
    EXPECT_EQ(failure.detail, "Failed to open output stream.");
}

struct OpenFailure {
    const char* label;
    std::string bytes;
    std::string detail;
};

TEST_F(PackageTest, DamagedOrForeignFilesFailToOpenNamingThePackage)
{
    // Names and size texts of 63 characters are allowed and 64 are rejected. The leading zero in
    // digits64 shows the length limit applies to the text itself.
    const std::string name63(63, 'n');
    const std::string name64(64, 'n');
    const std::string digits64 = "0" + std::string(63, '1');
    // The magic is the first three bytes and the version the fourth. A file ending in one field is
    // reported as a fault of the next field it lacks, so "PJW" reports the version and "PJW1" the
    // directory.
    const std::vector<OpenFailure> cases = {
        {"empty file", "", "File is not PJW package file."},
        {"two magic characters and a line break", "PJ\n1\x00\x00"s, "File is not PJW package file."},
        {"other magic", "PJX1\x00\x00"s, "File is not PJW package file."},
        {"lower-case magic", "pjw1\x00\x00"s, "File is not PJW package file."},
        {"line break for the version", "PJW\n\x00\x00"s, "Wrong PJW package file version."},
        {"version 2", "PJW2\x00\x00"s, "Wrong PJW package file version."},
        {"ends after the magic", "PJW", "Wrong PJW package file version."},
        {"ends before the key", "PJW1", "Package directory ends before its last entry."},
        {"ends before the count", "PJW1\x05"s, "Package directory ends before its last entry."},
        {"name without its space", "PJW1\x00\x01name"s, "Package directory ends before its last entry."},
        {"size without its space", "PJW1\x00\x01name 12"s, "Package directory ends before its last entry."},
        {"fewer entries than counted",
         "PJW1\x00\x02"
         "a 1 "s,
         "Package directory ends before its last entry."},
        {"name of 64 characters", "PJW1\x00\x01"s + name64 + " 0 ",
         "Member name in the package directory is too long."},
        {"size text of 64 characters",
         "PJW1\x00\x01"
         "a "s +
             digits64 + " ",
         "Member size in the package directory is too long."},
        {"negative size",
         "PJW1\x00\x01"
         "a -1 "s,
         "Member size in the package directory is negative."},
        {"size beyond 32 bits",
         "PJW1\x00\x01"
         "a 4294967296 "s,
         "Member size in the package directory is too large."},
        {"size beyond any number",
         "PJW1\x00\x01"
         "a 99999999999999999999999 "s,
         "Member size in the package directory is too large."},
    };
    for (const OpenFailure& c : cases) {
        const std::string path = folder.write("damaged.pjw", c.bytes);
        // Opening alone must throw, and the message names the package path.
        const FailureText failure = failureOf([&] { Package package(path); });
        EXPECT_EQ(failure.message, "Failed to load file \"" + path + "\".") << c.label;
        EXPECT_EQ(failure.detail, c.detail) << c.label;
    }
    // The longest name and size text the format allows still open.
    Package longest(folder.write("longest.pjw", "PJW1\x00\x01"s + name63 + " " + std::string(62, '0') + "1 x"));
    // The size text is 62 zeros and a 1, 63 characters in all, and it still reads as 1. One data
    // byte 'x' follows.
    EXPECT_EQ(longest.memberNames().at(0), name63);
    EXPECT_EQ(longest.memberSizes().at(0), 1);
}

TEST_F(PackageTest, MissingPackageIsReportedByPath)
{
    const std::string path = folder.file("data/tiles.pjw");
    const FailureText failure = failureOf([&] { Package package(path); });
    EXPECT_EQ(failure.message, "Failed to load file \"" + path + "\".");
    // Both the package and the data folder are absent, so the open itself fails.
    EXPECT_EQ(failure.detail, "Read-mode opening failed.");
}

TEST_F(PackageTest, SizeTextReadsLikeTheRuntimeConversion)
{
    // Digits up to the first other character count; text without digits is size 0.
    const std::vector<std::pair<std::string, int32_t>> cases = {{"12abc", 12}, {"+3", 3},  {"\t7", 7},
                                                                {"abc", 0},    {"007", 7}, {"2147483647", 2147483647}};
    // Leading whitespace and a sign are accepted, reading stops at the first non-digit, and text
    // without digits gives 0. For example, "12abc" gives 12.
    for (const auto& [text, size] : cases) {
        // Each package states a size but has no member data. Opening still succeeds, because data
        // is only checked on extraction.
        Package package(folder.write("p.pjw", "PJW1\x00\x01m "s + text + " "));
        EXPECT_EQ(package.memberSizes().at(0), size) << text;
    }
}

TEST_F(PackageTest, MemberDataEndingEarlyFailsAndLeavesNoOutput)
{
    // The second member claims more bytes than the file holds.
    std::string bytes = rawPackage(1, {{"a", "aaaa"}, {"b", "bbbb"}});
    // Dropping the last two bytes leaves "b" with 2 of its 4 stated bytes, while "a" stays whole.
    bytes.resize(bytes.size() - 2);
    const std::string path = folder.write("short.pjw", bytes);
    Package package(path);
    // The comma expression extracts first and then reads the output.
    EXPECT_EQ(TempFolder::read((package.extractTo("a", folder.file("a.out")), folder.file("a.out"))), "aaaa");
    const std::string out = folder.file("b.out");
    const FailureText failure = failureOf([&] { package.extractTo("b", out); });
    // A data fault names the package path and puts the member in the detail.
    EXPECT_EQ(failure.message, "Failed to load file \"" + path + "\".");
    EXPECT_EQ(failure.detail, "Data of member \"b\" ends before its stated size.");
    // A short member must not leave a partial output.
    EXPECT_FALSE(fs::exists(out));
    // The package stays open and usable after the failure.
    EXPECT_NO_THROW(package.extractTo("a", folder.file("again.out")));
}

TEST_F(PackageTest, HugeSizesNeitherOverflowNorReadPastTheFile)
{
    // "a" starts at the x but claims 2147483647 bytes. The start of "b" is a further 2147483647
    // bytes plus one separator on, past the largest int32, and "c" lies beyond the file. Each must
    // be reported short.
    const std::string bytes = "PJW1\x00\x03"
                              "a 2147483647 b 2147483647 c 1 xyz"s;
    const std::string path = folder.write("huge.pjw", bytes);
    Package package(path);
    for (const char* member : {"a", "b", "c"}) {
        const FailureText failure = failureOf([&] { package.extractTo(member, folder.file("out")); });
        EXPECT_EQ(failure.detail, "Data of member \""s + member + "\" ends before its stated size.") << member;
        // The same output name is checked on every member, so no member may leave a file behind.
        EXPECT_FALSE(fs::exists(folder.file("out"))) << member;
    }
}

TEST_F(PackageTest, ExtractionAfterCloseFails)
{
    Package package(folder.write("p.pjw", rawPackage(0, {{"a", "x"}})));
    package.close();
    // After close the member is no longer known, so extraction throws and no output is created.
    EXPECT_THROW(package.extractTo("a", folder.file("out")), FileLoadingFailed);
    EXPECT_FALSE(fs::exists(folder.file("out")));
}

}  // namespace
