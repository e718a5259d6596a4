/*
 * Tests the mapping of UUPC file names to names a DOS file system accepts. ValidDOSName judges 8.3
 * names, ImportName maps one path component, and ImportPath maps whole paths, numbering spool file
 * names in the context's character set.
 */
#include "uupc/import/ImportName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const TImportContext context{"!#$%&'()-0123456789@^_`abcdefghijklmnopqrstuvwxyz{}~", "demohost"};

std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

struct TNameCase
{
    const char* component;
    const char* imported;
};

} // namespace

TEST(ImportName, ValidNamesStayAsTheyAre)
{
    // Valid means 1 to 8 characters, optionally followed by a dot and up to 3 more, with no
    // leading dot, no second dot and no blank.
    for (const char* name : {"abc.txt", "ABC.TXT", "exactly8", "a", "12345678.123"})
        EXPECT_TRUE(ValidDOSName(name, context)) << name;
    for (const char* name :
         {".abc", "toolongname", "a.b.c", "abc.defg", "123456789.a", "a b", "abcdefgh1.txt"})
        EXPECT_FALSE(ValidDOSName(name, context)) << name;
}

TEST(ImportName, LongComponentsBecome83Names)
{
    // Names that are already valid keep their case. Others are cut to 8 characters and
    // lower-cased, and take their extension from the text after a dot or from what overflows the
    // base. Characters such as a leading dot or a blank are replaced rather than dropped.
    const TNameCase cases[] = {
        {"abc.txt", "abc.txt"},
        {"ABC.TXT", "ABC.TXT"},
        {"exactly8", "exactly8"},
        {"verylongname.text", "verylong.tex"},
        {"name.with.dots", "name.ots"},
        {"abcdefghij", "abcdefgh.ij"},
        {"abcdefghijklm", "abcdefgh.klm"},
        {"Mixed.Case.Name", "mixed.ame"},
        {"abc.def.", "abc.ef"},
        {".profile", "2profile"},
        {"a b.txt", "a4b.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(ImportName(c.component, context)), c.imported) << c.component;
}

TEST(ImportPath, SpoolNamesAreNumberedInTheCharacterSet)
{
    // The spool name's prefix letter becomes a directory under the host name.
    EXPECT_EQ(S(ImportPath("D.kend0001", "kend", context)), "kend/D/'%mrj(");
    // The host name is cut to 8 characters in the directory.
    EXPECT_EQ(S(ImportPath("C.longhostname0AB", "longhostname", context)).substr(0, 11),
              "longhost/C/");
}

TEST(ImportPath, TheAccumulatorStopsTakingCharactersWhenItsTopByteFills)
{
    const std::string many(40, 'z');
    // After 40 leading z's the last three characters no longer change the result, while after
    // three they still do.
    EXPECT_EQ(S(ImportPath((many + "abc").c_str(), "host", context)),
              S(ImportPath((many + "xyz").c_str(), "host", context)));
    EXPECT_NE(S(ImportPath("zzzabc", "host", context)), S(ImportPath("zzzxyz", "host", context)));
}

TEST(ImportPath, PathsHaveEachComponentMapped)
{
    // Doubled slashes collapse, and each component is mapped on its own.
    EXPECT_EQ(S(ImportPath("C://spool//verylongname.text/x", "h", context)),
              "C:/spool/verylong.tex/x");
    EXPECT_EQ(S(ImportPath("dir/name.with.dots", "h", context)), "dir/name.ots");
}

TEST(ImportPath, HostileNamesAreMappedWithoutHarm)
{
    const std::string hostile = std::string("\xFF\x80 \t/\x01..//") + std::string(300, '\xE4');
    EXPECT_FALSE(S(ImportPath(SubString(hostile.data(), static_cast<unsigned>(hostile.size())), "h",
                              context))
                     .empty());
    // Even an empty host name yields a path.
    EXPECT_FALSE(S(ImportPath("\xE4\xE4\xE4", "", context)).empty());
}
