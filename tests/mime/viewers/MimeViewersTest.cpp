/*
 * Checks viewer lookup for MIME types: which kind a type gets (configured, associated, shown
 * internally or none), with its program and extension. These come from the [MIME Viewers] setting,
 * a mailcap file in the test directory, or built-in tables. The tests also cover mapping an
 * extension to a type, type descriptions and file dialog filters, and numbered temporary file
 * names.
 */
#include "MimeTestSupport.h"

#include "mime/viewers/MimeViewers.h"
#include "platform/files/TempFiles.h"

#include <cstdio>
#include <filesystem>

namespace {

struct TLookup
{
    int kind;
    std::string program;
    std::string extension;
};

// A text with NUL characters in it, as written.
template <size_t N> std::string Bytes(const char (&text)[N])
{
    return std::string(text, N - 1);
}

TLookup Lookup(const char* type)
{
    // Preset, so the test can see that lookup overwrites the program. It is expected to be empty
    // for kinds with no program.
    String program = "unchanged";
    String extension;
    const int kind = LookupViewer(type, program, extension);
    return {kind, S(program), S(extension)};
}

TEST_F(TMimeTest, LookupViewerKinds)
{
    // Each entry gives the program, then a "*.extension" pattern. The lower-case
    // "application/x-mine" is expected to match the mixed-case key.
    SetSetting("[MIME Viewers]\nApplication/X-Mine=my viewer *.mine\nImage/GIF=gifview *.gif\n");
    const struct
    {
        const char* type;
        int kind;
        const char* program;
        const char* extension;
    } cases[] = {
        {"application/x-mine", ConfiguredViewer, "my viewer", "mine"},
        {"Image/GIF", ConfiguredViewer, "gifview", "gif"},
        {"Image/JPEG", AssociatedViewer, "pictureviewer", "jpg"},
        {"Text/Plain", ShownInternally, "", "txt"},
        {"Multipart/Mixed", ShownInternally, "", ""},
        {"Message/RFC822", ShownInternally, "", ""},
        {"Application/PDF", NoViewer, "", ""}, // not in the built-in table
        {"Application/X-Unknown", NoViewer, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const TLookup found = Lookup(c.type);
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(found.program, c.program);
        EXPECT_EQ(found.extension, c.extension);
    }
}

TEST_F(TMimeTest, GifIsShownInternallyEvenWithAnAssociation)
{
    // A wildcard mailcap entry covers GIF. The program is still reported, but GIF is expected to
    // stay shown internally.
    WriteFile(dir / "mailcap", "image/*; pictureviewer %s\n");
    const TLookup gif = Lookup("Image/GIF");
    EXPECT_EQ(gif.kind, ShownInternally);
    EXPECT_EQ(gif.program, "pictureviewer");
}

TEST_F(TMimeTest, MailcapEntriesThatNeedAShellOrTerminalAreSkipped)
{
    // Expected to be skipped: an entry marked needsterminal, one that pipes into another command,
    // and one with words after %s. The quoted '%s' entry is taken, with the program cut before it.
    WriteFile(dir / "mailcap", "image/jpeg; less %s; needsterminal\n"
                               "image/jpeg; cat %s | lpr\n"
                               "image/jpeg; viewer %s --late\n"
                               "image/jpeg; good-viewer -a '%s'\n");
    EXPECT_EQ(Lookup("image/jpeg").program, "good-viewer -a");
}

TEST_F(TMimeTest, TypeOfExtension)
{
    // "mineral" must not match the "mine" extension, and extensions match regardless of case, as
    // "ZIP" shows.
    SetSetting("[MIME Viewers]\nApplication/X-Mine=viewer *.mine\nText/X-Long=v *.mineral\n");
    EXPECT_EQ(S(TypeOfExtension("mine")), "Application/X-Mine");
    EXPECT_EQ(S(TypeOfExtension("ZIP")), "Application/Zip");
    EXPECT_EQ(S(TypeOfExtension("tga")), "Image/X-Targa");
    EXPECT_EQ(S(TypeOfExtension("xyz")), "Application/Octet-Stream");
}

TEST_F(TMimeTest, DescribeTypeTextsAndFilters)
{
    std::filesystem::create_directories(dir / "mime/image");
    // A mime-type XML file under the test directory supplies the "JPEG image" description.
    WriteFile(dir / "mime/image/jpeg.xml", "<mime-type>\n  <comment>JPEG image</comment>\n");
    String program;
    String extension;
    String description;
    String filter;
    EXPECT_EQ(DescribeType("Image/JPEG", program, extension, description, filter),
              AssociatedViewer);
    EXPECT_EQ(S(description), "JPEG image");
    // The filter lists label and pattern pairs, each ended by a NUL, with "All files" last.
    EXPECT_EQ(S(filter), Bytes("JPEG image (*.jpg)\0*.jpg\0All files (*.*)\0*.*\0"));

    SetSetting("[MIME Viewers]\nApplication/X-Mine=viewer *.mine\n");
    DescribeType("Application/X-Mine", program, extension, description, filter);
    // Without a description file, the description is built from the upper-cased extension.
    EXPECT_EQ(S(description), "MINE file");
    EXPECT_EQ(S(filter), Bytes("MINE files (*.mine)\0*.mine\0All files (*.*)\0*.*\0"));

    EXPECT_EQ(DescribeType("Application/X-What", program, extension, description, filter),
              NoViewer);
    EXPECT_EQ(S(description), "(Type is Application/X-What)");
    EXPECT_EQ(S(filter), Bytes("All files (*.*)\0*.*\0"));
    EXPECT_EQ(S(FilterForType("Application/X-Mine")),
              Bytes("MINE files (*.mine)\0*.mine\0All files (*.*)\0*.*\0"));
}

TEST_F(TMimeTest, TempFileNameForTypeTakesTheFirstFreeNumber)
{
    TScopedEnv temp("TEMP", dir.Path().c_str());
    const String first = TempFileNameForType("Image/GIF");
    // TEMP points at the test directory. The second call is expected to get 0001, so the name from
    // the first call counts as taken by then.
    EXPECT_EQ(S(first), S(TempDirectory()) + "MAI0000.gif");
    const String second = TempFileNameForType("Image/GIF");
    EXPECT_EQ(S(second), S(TempDirectory()) + "MAI0001.gif");
    std::remove(first.CStr());
    std::remove(second.CStr());
}

} // namespace
