/*
 * Maps folder display names to eight-character base names and to files in the Folders directory. A
 * candidate base name keeps the display name's ASCII letters and digits, and FolderPathFor numbers
 * it until no file there takes it. StoreDisplayName keeps in the settings only those display names
 * that differ from the default a base name gives.
 */
#include "store/folders/FolderNames.h"

#include "core/strings/Ansi.h"
#include "platform/files/FileSystem.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/settings/Settings.h"

#include <cstring>

namespace {

// Eight characters of base name, before MailExt, as in DOS file names.
constexpr unsigned MaxBaseLength = 8;

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

String Capitalised(const SubString& text)
{
    const String lower = text.Lower();
    return lower.Left(1).Upper() + lower.Mid(1);
}

// Folder files are named as DOS named them: letter case does not tell two apart.
bool IsTaken(const SubString& directory, const SubString& fileName)
{
    return !FindFixedName(directory, fileName).IsEmpty();
}

} // namespace

bool IsSameText(const SubString& a, const SubString& b)
{
    return a.Length() == b.Length() && std::memcmp(a.Text(), b.Text(), a.Length()) == 0;
}

String DefaultDisplayName(const SubString& baseName)
{
    return Capitalised(Utf8ToAnsi(baseName));
}

String FolderBaseName(const SubString& path)
{
    const SubString fileName = BaseName(path);
    const String& mailExt = TheUupcConfiguration().MailExt();
    // Only a name ending in MailExt loses it: with ".fld", "Inbox.fld" gives "Inbox"; an empty
    // MailExt leaves the name whole.
    if (!mailExt.IsEmpty() && fileName.Length() >= mailExt.Length() &&
        fileName.Right(mailExt.Length()) == mailExt)
        return fileName.Left(fileName.Length() - mailExt.Length());
    return fileName;
}

String CandidateBaseName(const SubString& displayName)
{
    const String oem = AnsiToUtf8(displayName.Lower());
    String kept;
    // Bytes are taken one at a time, and no byte of a non-ASCII character passes the test, so "My
    // Old Letters" keeps "myoldlet" and gives "Myoldlet".
    for (unsigned i = 0; i < oem.Length() && kept.Length() < MaxBaseLength; ++i) {
        if (IsAsciiLetterOrDigit(oem[i]))
            kept += SubString(oem.Text() + i, 1);
    }
    return Capitalised(Utf8ToAnsi(kept));
}

String FolderPathFor(const SubString& displayName, const SubString& currentBase, String& baseName)
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    String candidate = CandidateBaseName(displayName);
    if (candidate.IsEmpty())
        return String();
    // Renaming to a name that matches the folder's own base name reuses it unnumbered, in its
    // current spelling.
    if (!currentBase.IsEmpty() && candidate == currentBase) {
        candidate = currentBase;
    } else {
        for (unsigned n = 1; IsTaken(configuration.Folders(), candidate + configuration.MailExt());
             ++n) {
            const String suffix = String::Format("~%u", n);
            const unsigned keep =
                suffix.Length() < MaxBaseLength ? MaxBaseLength - suffix.Length() : 0;
            // For an eight-character candidate, a taken "Myoldlet" becomes "Myoldl~1", then
            // "Myoldl~2"; at "~10" five letters stay.
            candidate = candidate.Left(keep) + suffix;
        }
    }
    baseName = candidate;
    return JoinPath(configuration.Folders(), candidate + configuration.MailExt());
}

void StoreDisplayName(const SubString& baseName, const SubString& displayName)
{
    const String key = DefaultDisplayName(baseName);
    // Byte equality here means that a name differing from the default only in letter case is still
    // stored.
    if (displayName.IsEmpty() || IsSameText(displayName, key))
        DeleteKey(FolderNamesSection, key.CStr());
    else
        WriteString(FolderNamesSection, key.CStr(), displayName, nullptr);
}

void ForgetDisplayName(const SubString& baseName)
{
    DeleteKey(FolderNamesSection, DefaultDisplayName(baseName).CStr());
}
