/*
 * Tests TProfileFile, which loads an INI-style file into memory, answers lookups and key lists by
 * section and key names that ignore case, and writes changes back by replacing the file. Lookup
 * and Keys work on the loaded text. Write, Remove and RemoveSection change one line or section and
 * store the result, keeping every other byte as it was. A profile is loaded before it is changed,
 * and a file that could not be loaded is never written.
 */
#include "uupc/settings/TProfileFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace std::string_literals;

namespace {

class TProfileFileTest : public ::testing::Test
{
protected:
    TTempDir dir;
    std::string path = dir / "test.ini";

    // Writes text to the path, loads it and returns the profile, so each case starts from the same
    // file.
    TProfileFile Loaded(const std::string& text)
    {
        WriteFile(path, text);
        TProfileFile profile(path.c_str());
        EXPECT_TRUE(profile.Load());
        return profile;
    }

    // The value read back, or "<missing>".
    static std::string Value(const TProfileFile& profile, const char* section, const char* key)
    {
        // Lookup reports a missing key by returning false, so "<missing>" keeps that apart from an
        // empty value.
        SubString value;
        if (!profile.Lookup(section, key, value))
            return "<missing>";
        return std::string(value.Text(), value.Length());
    }

    static std::string Keys(const TProfileFile& profile, const char* section, unsigned maxBytes)
    {
        // Keys joins names with a NUL after each, so Length, not CStr alone, marks where they end.
        const String keys = profile.Keys(section, maxBytes);
        return std::string(keys.CStr(), keys.Length());
    }

    unsigned FilesInDirectory() const
    {
        unsigned n = 0;
        // Counts every entry, so a work file left in the directory would show up.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            ++n;
        return n;
    }
};

const char* const Sample = "; settings\n"
                           "orphan=before any section\n"
                           "[Window]\n"
                           "Width = 583 \n"
                           "width=999\n"
                           "Quoted=\"  spaced  \"\n"
                           "Single='x'\n"
                           "Unbalanced=\"x\n"
                           "Doubled=\"\"x\"\"\n"
                           "Equation=a=b\n"
                           "Empty=\n"
                           "; Commented=1\n"
                           "no equals sign\n"
                           "[broken section\n"
                           "AfterBroken=still Window\n"
                           "  [ Settings ]  trailing\n"
                           "View raw=Yes\n"
                           "[window]\n"
                           "Height=1\n"
                           "[Stra\xDF"
                           "e \xC4]\n"
                           "K=umlaut\n";

TEST_F(TProfileFileTest, ReadsValuesByTheProfileRules)
{
    const TProfileFile profile = Loaded(Sample);
    const struct
    {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"WINDOW", "width", "583"},         // names ignore case; the first key wins
        {"Window", "Quoted", "  spaced  "}, // one pair of quotes removed, blanks inside kept
        {"Window", "Single", "x"},          // single quotes too
        {"Window", "Unbalanced", "\"x"},    // quotes that do not pair stay
        {"Window", "Doubled", "\"x\""},     // only one pair
        {"Window", "Equation", "a=b"},      // the first "=" separates
        {"Window", "Empty", ""},            // present but empty
        {"Window", "; Commented", "<missing>"},
        {"Window", "no equals sign", "<missing>"},
        {"Window", "AfterBroken", "still Window"}, // "[" without "]" opens no section
        {"Window", "Height", "<missing>"},         // the first section of a name wins
        {"Settings", "view RAW", "Yes"},           // blanks around section names
        {"", "orphan", "<missing>"},
        {"Nowhere", "Width", "<missing>"},
        {"stra\xDF"
         "e \xE4",
         "k", "umlaut"}, // ANSI letters ignore case as well
    };
    // Keys before the first section belong to no section, so not even an empty section name finds
    // orphan.
    for (const auto& c : cases)
        EXPECT_EQ(Value(profile, c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST_F(TProfileFileTest, ListsTheKeysOfTheFirstSectionOfAName)
{
    const TProfileFile profile = Loaded(Sample);
    // Keys stops at the next section header, so the later [window] adds nothing to Window, and
    // duplicates such as Width and width are both listed.
    EXPECT_EQ(Keys(profile, "settings", 2048), "View raw\0"s);
    EXPECT_EQ(Keys(profile, "Window", 2048),
              "Width\0width\0Quoted\0Single\0Unbalanced\0Doubled\0Equation\0Empty\0AfterBroken\0"s);
    // Names that do not fit whole are left out.
    EXPECT_EQ(Keys(profile, "Window", 14), "Width\0width\0"s);
    EXPECT_EQ(Keys(profile, "Nowhere", 2048), "");
    EXPECT_TRUE(profile.HasKeys("SETTINGS"));
    EXPECT_FALSE(profile.HasKeys("Nowhere"));
    // A comment line is not a key, so a section of comments has no keys.
    EXPECT_FALSE(Loaded("[Empty]\n; nothing\n[Next]\na=1\n").HasKeys("Empty"));
}

TEST_F(TProfileFileTest, ChangesKeepEveryOtherLineAsItWas)
{
    // The indented x line and the last line, which lacks a line break, show whether untouched
    // lines keep their form.
    const std::string original = "; head\n"
                                 "[A]\n"
                                 "  x = 1   ; not a comment\n"
                                 "y=2\n"
                                 "\n"
                                 "; about B\n"
                                 "[B]\n"
                                 "z=3";
    // The rows show that a replaced line is written as key=value with the key spelt as given. A
    // new key follows the section's last key line, before the blank line, and a missing final line
    // break is added first. A new section is preceded by a blank line.
    const struct
    {
        const char* what;
        bool (*change)(TProfileFile&);
        std::string expected;
    } cases[] = {
        {"replace", [](TProfileFile& p) { return p.Write("a", "Y", "5"); },
         "; head\n[A]\n  x = 1   ; not a comment\nY=5\n\n; about B\n[B]\nz=3"},
        {"add to a section", [](TProfileFile& p) { return p.Write("A", "new", "v"); },
         "; head\n[A]\n  x = 1   ; not a comment\ny=2\nnew=v\n\n; about B\n[B]\nz=3"},
        {"add to the last line", [](TProfileFile& p) { return p.Write("B", "w", "4"); },
         "; head\n[A]\n  x = 1   ; not a comment\ny=2\n\n; about B\n[B]\nz=3\nw=4\n"},
        {"new section", [](TProfileFile& p) { return p.Write("C", "k", "v"); },
         "; head\n[A]\n  x = 1   ; not a comment\ny=2\n\n; about B\n[B]\nz=3\n\n[C]\nk=v\n"},
        {"remove key", [](TProfileFile& p) { return p.Remove("A", "X"); },
         "; head\n[A]\ny=2\n\n; about B\n[B]\nz=3"},
        {"remove section", [](TProfileFile& p) { return p.RemoveSection("a"); },
         "; head\n[B]\nz=3"},
        {"same value", [](TProfileFile& p) { return p.Write("A", "x", "1   ; not a comment"); },
         original},
        {"missing key", [](TProfileFile& p) { return p.Remove("A", "nothing"); }, original},
        {"missing section", [](TProfileFile& p) { return p.RemoveSection("Nothing"); }, original},
    };
    // A key is matched despite the blanks around it, and a value runs to the end of its line, so
    // the ';' there starts no comment. A section reaches up to the next header, so it takes the
    // blank line and the comment before [B] with it. Same values and missing names change nothing,
    // and the calls still return true.
    for (const auto& c : cases) {
        TProfileFile profile = Loaded(original);
        EXPECT_TRUE(c.change(profile)) << c.what;
        EXPECT_EQ(ReadFile(path), c.expected) << c.what;
    }
}

TEST_F(TProfileFileTest, RemovesEveryCopyOfAKeyAndASection)
{
    TProfileFile profile = Loaded("[A]\nk=1\nK=2\n[b]\nk=3\n[a]\nk=4\n[B]\nk=5\n");
    EXPECT_TRUE(profile.Remove("a", "k"));
    // Every copy of the key in the first [A] goes, but the later [a] keeps its k; RemoveSection,
    // by contrast, removes both [b] and [B].
    EXPECT_EQ(ReadFile(path), "[A]\n[b]\nk=3\n[a]\nk=4\n[B]\nk=5\n");
    EXPECT_EQ(Value(profile, "A", "k"), "<missing>");
    EXPECT_TRUE(profile.RemoveSection("B"));
    EXPECT_EQ(ReadFile(path), "[A]\n[a]\nk=4\n");
}

TEST_F(TProfileFileTest, NewLinesFollowTheFilesLineEnds)
{
    TProfileFile profile = Loaded("[A]\r\nx=1\r\n");
    EXPECT_TRUE(profile.Write("A", "y", "2"));
    EXPECT_TRUE(profile.Write("B", "z", "3"));
    // Added lines, and the blank line before a new section, use CR LF like the loaded file, and
    // existing values still read without the CR.
    EXPECT_EQ(ReadFile(path), "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    EXPECT_EQ(Value(profile, "A", "x"), "1");
}

TEST_F(TProfileFileTest, WritingCreatesTheFileOnlyWhenSomethingIsStored)
{
    TProfileFile profile(path.c_str());
    EXPECT_TRUE(profile.Load());
    // Removing from a missing file returns true and creates nothing.
    EXPECT_TRUE(profile.Remove("A", "x"));
    EXPECT_TRUE(profile.RemoveSection("A"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(profile.Write("Window", "Width", "583"));
    EXPECT_EQ(ReadFile(path), "[Window]\nWidth=583\n");
}

TEST_F(TProfileFileTest, RefusesNamesThatWouldReadBackDifferently)
{
    TProfileFile profile = Loaded("[A]\nx=1\n");
    // Key or section names that would break the line syntax, or that are empty or blank, are
    // refused, and the file is left as it was.
    EXPECT_FALSE(profile.Write("A", "a=b", "v"));
    EXPECT_FALSE(profile.Write("A", "line\nbreak", "v"));
    EXPECT_FALSE(profile.Write("A", "[B]", "v"));
    EXPECT_FALSE(profile.Write("A", ";x", "v"));
    EXPECT_FALSE(profile.Write("A", "  ", "v"));
    EXPECT_FALSE(profile.Write("A]", "k", "v"));
    EXPECT_FALSE(profile.Write("", "k", "v"));
    EXPECT_EQ(ReadFile(path), "[A]\nx=1\n");
    // A line break in a value would start a line of its own.
    EXPECT_TRUE(profile.Write("A", "x", "one\r\n[Evil]\nk=v"));
    // The CR and the LF each became one blank, so the value stays on its line and [Evil] remains
    // text.
    EXPECT_EQ(ReadFile(path), "[A]\nx=one  [Evil] k=v\n");
}

TEST_F(TProfileFileTest, ReplacesTheFileWholeAndKeepsItsPermissions)
{
    TProfileFile profile = Loaded("[A]\nx=1\n");
    ::chmod(path.c_str(), 0640);
    // The mode is set to 0640 first, so the check shows that the replaced file keeps the old mode.
    EXPECT_TRUE(profile.Write("A", "x", "2"));
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FilesInDirectory(), 1u); // no work file left behind
}

TEST_F(TProfileFileTest, NeverReplacesAFileItCouldNotRead)
{
    // One byte over MaxFileSize makes Load fail, and a file that failed to load is never written.
    const std::string big(TProfileFile::MaxFileSize + 1, 'x');
    WriteFile(path, big);
    TProfileFile tooBig(path.c_str());
    EXPECT_FALSE(tooBig.Load());
    EXPECT_FALSE(tooBig.Write("A", "x", "1"));
    EXPECT_EQ(ReadFile(path).size(), big.size());

    std::filesystem::create_directory(dir / "directory.ini");
    TProfileFile directory((dir / "directory.ini").c_str());
    EXPECT_FALSE(directory.Load());
    EXPECT_FALSE(directory.Write("A", "x", "1"));

    // A missing file loads as empty, but writing fails because its directory does not exist.
    TProfileFile nowhere((dir / "missing/test.ini").c_str());
    EXPECT_TRUE(nowhere.Load());
    EXPECT_FALSE(nowhere.Write("A", "x", "1"));
    // Only test.ini and directory.ini remain, so no failed write left anything behind.
    EXPECT_EQ(FilesInDirectory(), 2u);
}

TEST_F(TProfileFileTest, HoldsOnHostileText)
{
    // A 300000-byte value, NUL bytes, empty and bracket-only lines, and an unfinished header at
    // the very end.
    std::string hostile = "[A]\nlong=" + std::string(300000, 'v') + "\n";
    hostile += "bin\0ary=\x01\xFF\0x\n"s;
    hostile += "[\n]\n[[]]\n=\n==\n[A\n[]\n=value\n[\x80\xFE]\nk=\"\n\"\n[";
    TProfileFile profile = Loaded(hostile);
    EXPECT_EQ(Value(profile, "A", "long").size(), 300000u);
    // c_str ends the name at the NUL, so the lookup is for "bin", which is not the stored
    // seven-byte key.
    EXPECT_EQ(Value(profile, "A", std::string("bin\0ary", 7).c_str()), "<missing>");
    // The value is a lone quote with no partner, so it stays as it is, and the next line starts
    // anew.
    EXPECT_EQ(Value(profile, "\x80\xFE", "k"), "\"");
    EXPECT_EQ(Value(profile, "[", "k"), "<missing>");
    // The NUL inside the key splits it in the list into bin and ary.
    EXPECT_EQ(Keys(profile, "A", 2048), "long\0bin\0ary\0"s);
    // Everything not touched survives byte for byte.
    EXPECT_TRUE(profile.Write("A", "added", "1"));
    std::string expected = hostile;
    // The new key goes after the section's last key line, the binary line just before the "["
    // line.
    expected.insert(expected.find("[\n]"), "added=1\n");
    EXPECT_TRUE(ReadFile(path) == expected); // too long to print
}

} // namespace
