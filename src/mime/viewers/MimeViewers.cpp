/*
 * Decides how content of a MIME type is shown and which extension its files get. LookupViewer
 * tries the user's "MIME Viewers" entry first. Next it tries the built-in table, together with the
 * program the system associates with the table's extension. Failing both, plain text, GIF and
 * container types are shown internally. DescribeType and FilterForType turn the looked-up
 * extension into dialog text and NUL-separated filters, and TempFileNameForType turns it into a
 * fresh file. TypeOfExtension and SuggestedViewers read the same settings and table the other way
 * round. Settings are read on each call; the only state kept between calls is
 * TempFileNameForType's.
 */
#include "mime/viewers/MimeViewers.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "core/texts/Language.h"
#include "platform/files/TempFiles.h"
#include "platform/system/Associations.h"
#include "uupc/settings/Settings.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// Some extensions appear twice (bmp, tga, zip). TypeOfExtension returns the first row's type,
// while a type matching any row yields that row's extension.
const TBuiltInType BuiltInTypes[] = {
    {"avi", "Video/X-MSVideo"},
    {"bmp", "Image/X-Win-Bitmap"},
    {"bmp", "Image/BMP"},
    {"cgm", "Image/X-CGM"},
    {"ch3", "Image/X-Harvard-Graphics"},
    {"cur", "Image/X-Win-Bitmap"},
    {"db", "Application/X-Paradox"},
    {"dbf", "Application/X-DBase"},
    {"dcx", "Image/X-PC-Paintbrush"},
    {"dib", "Image/X-Win-Bitmap"},
    {"doc", "Application/MSWord"},
    {"drw", "Image/X-Micrografx"},
    {"dx", "Application/DEC-DX"},
    {"dxf", "Image/X-Autocad"},
    {"exe", "Application/Octet-Stream"},
    {"fft", "Application/DCA-RTF"},
    {"fw3", "Application/X-Framework"},
    {"gif", "Image/GIF"},
    {"htm", "Text/HTML"},
    {"ico", "Image/X-Win-Bitmap"},
    {"img", "Image/X-GEM"},
    {"jpg", "Image/JPEG"},
    {"mdb", "Application/X-MSAccess"},
    {"mid", "Audio/Midi"},
    {"mod", "Application/X-Multiplan"},
    {"mov", "Video/Quicktime"},
    {"mpg", "Video/MPEG"},
    {"odb", "Application/X-MSBinder"},
    {"pcx", "Image/X-PC-Paintbrush"},
    {"pgl", "Image/X-HPGL"},
    {"pic", "Image/X-Lotus-Pic"},
    {"ppt", "Application/X-MSPowerpoint"},
    {"pre", "Application/X-Freelance"},
    {"rft", "Application/DCA-RTF"},
    {"rle", "Image/X-Win-Bitmap"},
    {"rtf", "Application/RTF"},
    {"sam", "Application/X-Ami"},
    {"sdw", "Image/X-Amidraw"},
    {"snd", "Audio/Basic"},
    {"sy3", "Image/X-Harvard-Graphics"},
    {"tga", "Image/X-Targa"},
    {"tga", "Image/Targa"},
    {"tif", "Image/TIFF"},
    {"txt", "Text/Plain"},
    {"wav", "Audio/X-wav"},
    {"wb1", "Application/X-Quattro-Win"},
    {"wb2", "Application/X-Quattro-Win"},
    {"wdb", "Application/X-MSWorks-DB"},
    {"wg2", "Application/X-Lotus123"},
    {"wk3", "Application/X-Lotus123"},
    {"wk4", "Application/X-Lotus123"},
    {"wks", "Application/X-Lotus123"},
    {"wmf", "Image/X-Win-Metafile"},
    {"wps", "Application/X-MSWorks-WP"},
    {"wq1", "Application/X-Quattro-Dos"},
    {"wq2", "Application/X-Quattro-Dos"},
    {"wri", "Application/X-MSWrite"},
    {"xlc", "Application/X-MSExcel"},
    {"xls", "Application/X-MSExcel"},
    {"zip", "Application/Zip"},
    {"zip", "Application/X-Zip-Compressed"},
};
const unsigned BuiltInTypeCount = sizeof BuiltInTypes / sizeof BuiltInTypes[0];

namespace {

// Temporary names for viewers carry four hexadecimal digits.
constexpr unsigned long MaxTempNumber = 0xFFFF;

constexpr const char* ViewersSection = "MIME Viewers";
constexpr const char* ExtensionMark = " *.";
constexpr unsigned MaxCommandLength = 128;
// Ids of language texts passed to FormatText and LoadText.
constexpr int TypeIsText = 4125;
constexpr int FileText = 4126;
constexpr int AllFilesFilter = 4137;
constexpr int FilesText = 4138;

// A configured viewer: "COMMAND *.EXT"; false when the value has no " *."
// after its first character.
bool SplitViewerEntry(const SubString& value, String& program, String& extension)
{
    const int mark = value.Find(ExtensionMark);
    // Rejects a value with no mark, and one whose mark sits at position 0, which would leave the
    // program empty.
    if (mark < 1)
        return false;
    program = value.Left(unsigned(mark));
    // The +3 skips the three bytes of " *.": "view *.pcx" gives program "view" and extension
    // "pcx".
    extension = value.Mid(unsigned(mark) + 3);
    return true;
}

bool IsAlwaysInternal(const SubString& type)
{
    return type == "Text/Plain" || type == "Image/GIF";
}

bool IsContainerType(const SubString& type)
{
    return type == "Multipart/Parallel" || type == "Multipart/Alternative" ||
           type == "Multipart/Mixed" || type == "Message/Rfc822";
}

String Nul()
{
    // A one-character string holding NUL, which ends each description and each pattern in a
    // filter.
    return String(1u, '\0');
}

// The filter pair for files with the extension, described by the system's
// class of the extension where there is one.
String ExtensionFilter(const SubString& extension, String* description)
{
    const String className = ExtensionMimeType(extension);
    String text;
    String filterText;
    if (!className.IsEmpty()) {
        const String classText = MimeTypeComment(className);
        // The system's comment for the class is used only when it is 2 to 15 characters long;
        // otherwise the class name is used.
        text = classText.Length() >= 2 && classText.Length() <= 15 ? classText : className;
        filterText = text;
    } else {
        text = FormatText(FileText, {extension.Upper()});
        filterText = FormatText(FilesText, {extension.Upper()});
    }
    if (description)
        *description = text;
    // With no class for "pcx", this is the FilesText text, then " (*.pcx)", NUL, "*.pcx", NUL. The
    // description gets FileText instead.
    return filterText + " (*." + extension + ")" + Nul() + "*." + extension + Nul();
}

} // namespace

int LookupViewer(const SubString& type, String& program, String& extension)
{
    const String entry = ReadString(ViewersSection, String(type).CStr(), "");
    if (SplitViewerEntry(entry, program, extension))
        return ConfiguredViewer;
    // Plain text and GIF stay internal even when a program was found, and program and extension
    // stay filled.
    if (DefaultViewer(type, program, extension) && !program.IsEmpty())
        return IsAlwaysInternal(type) ? ShownInternally : AssociatedViewer;
    // When the table knows the type but no program is associated, extension keeps the table's
    // value, so FilterForType still offers it.
    program = String();
    // Every desktop of the original platform associated plain text and GIF
    // pictures with some program; here one may have none, and they are still
    // the program's own to show.
    if (IsContainerType(type) || IsAlwaysInternal(type))
        return ShownInternally;
    return NoViewer;
}

int LookupViewerKind(const SubString& type)
{
    String program;
    String extension;
    if (!IsAlwaysInternal(type))
        return LookupViewer(type, program, extension);
    const String entry = ReadString(ViewersSection, String(type).CStr(), "");
    // For these two types, the result without a configured entry is internal, the same as
    // LookupViewer's fallback.
    return SplitViewerEntry(entry, program, extension) ? ConfiguredViewer : ShownInternally;
}

bool AssociatedProgram(const SubString& extension, String& program)
{
    if (extension.IsEmpty())
        return false;
    // The system's classes: the type of the extension and the program that opens it.
    const String className = ExtensionMimeType(extension);
    // A class name or command of one character counts as none, and commands longer than
    // MaxCommandLength fall through to the profile.
    if (className.Length() > 1) {
        const String command = MimeTypeProgram(className);
        if (command.Length() > 1 && command.Length() <= MaxCommandLength) {
            program = command;
            return true;
        }
    }
    const String value = ReadProfileString("Extensions", String(extension).CStr(), "");
    // The profile value is "PROGRAM ^.EXT": "edit ^.txt" gives "edit". A value that begins with
    // the mark gives no program; a value without the mark is taken whole.
    const int mark = value.Find(" ^.");
    if (value.IsEmpty() || mark == 0)
        return false;
    program = mark > 0 ? String(value.Left(unsigned(mark))) : value;
    return true;
}

bool DefaultViewer(const SubString& type, String& program, String& extension)
{
    for (const TBuiltInType& row : BuiltInTypes) {
        if (type == row.type) {
            extension = row.extension;
            // The first row with the type decides; extension is already set even when this returns
            // false.
            return AssociatedProgram(extension, program);
        }
    }
    return false;
}

String TypeOfExtension(const SubString& extension)
{
    const String keys = ReadKeys(ViewersSection);
    // keys is walked as NUL-ended names one after another; at steps past each name and its NUL,
    // and an empty name ends the walk.
    for (unsigned at = 0; at < keys.Length();) {
        const String key(keys.CStr() + at);
        at += key.Length() + 1;
        if (key.IsEmpty())
            break;
        String program;
        String configured;
        if (SplitViewerEntry(ReadString(ViewersSection, key.CStr(), ""), program, configured) &&
            configured == extension)
            return key;
    }
    for (const TBuiltInType& row : BuiltInTypes) {
        if (extension == row.extension)
            return row.type;
    }
    return "Application/Octet-Stream";
}

int DescribeType(const SubString& type, String& program, String& extension, String& description,
                 String& filter)
{
    const int kind = LookupViewer(type, program, extension);
    if (kind == ConfiguredViewer || kind == AssociatedViewer)
        filter = ExtensionFilter(extension, &description);
    else {
        // Without a viewer extension, the filter holds only the all-files pair appended below.
        description = "(" + FormatText(TypeIsText, {type}) + ")";
        filter = String();
    }
    filter += LoadText(AllFilesFilter);
    return kind;
}

String FilterForType(const SubString& type)
{
    String program;
    String extension;
    LookupViewer(type, program, extension);
    // The kind is ignored: any extension LookupViewer left behind gets a filter pair.
    String filter = extension.IsEmpty() ? String() : ExtensionFilter(extension, nullptr);
    return filter + LoadText(AllFilesFilter);
}

bool AskSaveFileName(const SubString& type, String& name)
{
    TFileQuestion question;
    question.filter = FilterForType(type);
    question.fileName = name;
    // Cancelling and an empty choice both return false and leave name as it was.
    if (!ThePrompter().AskSaveFileName(question) || question.fileName.IsEmpty())
        return false;
    name = question.fileName;
    return true;
}

String TempFileNameForType(const SubString& type)
{
    // The search goes on after the number handed out last in the same
    // directory: the numbers before it are taken, and trying them all again
    // for each of a message's thousands of parts would take minutes.
    static String lastDirectory;
    // Shared by every call in the process.
    static unsigned long next = 0;
    const String directory = TempDirectory();
    if (directory.IsEmpty())
        return String();
    if (directory != lastDirectory) {
        lastDirectory = directory;
        next = 0;
    }
    String program;
    String extension;
    LookupViewer(type, program, extension);
    for (unsigned long tried = 0; tried <= MaxTempNumber; ++tried) {
        // Wraps around: next 0xFFFE with tried 3 gives 0x0001.
        const unsigned long number = (next + tried) & MaxTempNumber;
        // The directory is joined without adding a separator: number 0x2A and extension "gif" give
        // "MAI002A.gif" after it.
        const String name = directory + "MAI" + String::Format("%04lX.", number) + extension;
        // O_EXCL makes creating the file the test that the name is free, so no two openers get the
        // same name; the file is left empty with mode 0600.
        const int fd = ::open(name.CStr(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            next = (number + 1) & MaxTempNumber;
            return name;
        }
        // Any error other than an existing name ends the search with an empty result.
        if (errno != EEXIST)
            return String();
    }
    return String();
}

std::vector<TViewerSuggestion> SuggestedViewers()
{
    std::vector<TViewerSuggestion> suggestions;
    for (unsigned row = 1; row < BuiltInTypeCount; ++row) {
        // The viewer text has the "PROGRAM *.EXT" form that SplitViewerEntry parses.
        String program;
        if (AssociatedProgram(BuiltInTypes[row].extension, program))
            suggestions.push_back(
                {BuiltInTypes[row].type, program + ExtensionMark + BuiltInTypes[row].extension});
    }
    return suggestions;
}
