/*
 * Saves, views and copies an entity's bytes. Every copy reads them through a message stream over
 * the object itself. SaveAs, SaveToPath and View all end in WriteToNewFile, which writes through
 * the virtual WriteTo; by default WriteTo copies the raw bytes with CopyRawTo. View keeps
 * temporaryFileName from one call to the next, and the destructor deletes that file.
 */
#include "mime/message/TMessageBase.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/diagnostics/PendingError.h"
#include "core/prompter/TPrompter.h"
#include "core/strings/Ansi.h"
#include "core/texts/Language.h"
#include "mime/streams/ihstream.h"
#include "mime/viewers/MimeViewers.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TempFiles.h"
#include "uupc/programs/ExternalPrograms.h"
#include "uupc/programs/VirusCheck.h"

#include <cerrno>
#include <cstdio>
#include <fstream>

namespace {

// The size of the stack buffer CopyRawTo fills; each read takes at most this many bytes.
constexpr std::streamsize CopyChunk = 16 * 1024;
constexpr int ProductText = 4001;
constexpr int NoViewerText = 4136;
constexpr int ViewerFailedText = 4267;
constexpr int CouldNotRunText = 4274;

// Both slash kinds count, so SaveToPath sees a directory in "dir/" as well as "dir\".
bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// A name that came with the message may only name a file, never climb out of
// the directory it is saved in: its last component, or empty when that is
// not a usable name.
String PlainFileName(const SubString& name)
{
    // For a name of "." or "..", the result is empty and the caller proposes no name.
    const SubString last = BaseName(name);
    if (last == "." || last == "..")
        return String();
    return String(last);
}

// Shows why the file the user chose could not be written; false.
bool ReportSaveError(const SubString& name)
{
    // A failed stream write can leave errno at the 0 the callers set; EIO is put there as a
    // general input/output error.
    if (errno == 0)
        errno = EIO;
    FileErrorBox(name);
    return false;
}

} // namespace

TMessageBase::TMessageBase(Position start, Position end) : start(start), end(end) {}

TMessageBase::~TMessageBase()
{
    if (!temporaryFileName.IsEmpty())
        std::remove(temporaryFileName.CStr());
}

bool TMessageBase::SaveAs()
{
    String name = PlainFileName(GetFileName());
    if (!AskSaveFileName(GetContentType(), name))
        return false;
    ThePrompter().SetWaitCursor(true);
    // errno is cleared so that ReportSaveError sees only what this write set.
    errno = 0;
    const bool written = WriteToNewFile(AnsiToUtf8(name));
    ThePrompter().SetWaitCursor(false);
    // True on success; otherwise the error is shown and false comes back.
    return written || ReportSaveError(name);
}

bool TMessageBase::SaveRawAs()
{
    String name = PlainFileName(GetFileName());
    if (!AskSaveFileName("Text/Plain", name))
        return false;
    errno = 0;
    // These are the raw bytes, not WriteTo's content, and an existing file is emptied. When
    // opening fails, out.fail() is already true, so the error is reported.
    std::ofstream out(AnsiToUtf8(name).CStr(), std::ios::binary | std::ios::trunc);
    if (out) {
        CopyRawTo(out);
        out.close();
    }
    return !out.fail() || ReportSaveError(name);
}

bool TMessageBase::View()
{
    const String type = GetContentType();
    String program;
    String extension;
    LookupViewer(type, program, extension);
    if (program.IsEmpty()) {
        SetPendingError(NoViewerText, type);
        return false;
    }
    // The file made for an earlier viewer is written again under its name.
    if (!temporaryFileName.IsEmpty())
        std::remove(temporaryFileName.CStr());
    else {
        // An extension that would lead out of the work directory is left off.
        const bool usable = !extension.IsEmpty() && extension.Find('/') < 0;
        // For an extension of "pdf", the name ends in ".pdf"; "a/b" and an empty extension give
        // none.
        const String dotExtension = usable ? "." + extension : String();
        temporaryFileName = TempFileName("MAIL", dotExtension.CStr());
    }
    ThePrompter().SetWaitCursor(true);
    // If no temporary name could be made, this counts as a failed write.
    const bool written = !temporaryFileName.IsEmpty() && WriteToNewFile(temporaryFileName);
    ThePrompter().SetWaitCursor(false);
    // When VirusCheck returns true, the viewer is not started either.
    if (!written || VirusCheck(temporaryFileName))
        return false;
    // The file is an argument of its own, whatever characters its name holds.
    std::vector<String> arguments = SplitCommandLine(program);
    arguments.push_back(temporaryFileName);
    viewerInstance = StartViewer(arguments);
    if (viewerInstance == ViewerEndedAtOnce) {
        // It ran, so the reason is its own: the command is what can be told.
        ThePrompter().MessageBox(FormatText(CouldNotRunText, {program}), LoadText(ProductText),
                                 Mb::IconError | Mb::Ok);
        // Reset so that the field means no viewer was started.
        viewerInstance = 0;
        return false;
    }
    // Results below StartSucceeded are start errors, and StartErrorText turns them into the
    // message shown.
    if (viewerInstance < StartSucceeded) {
        ThePrompter().MessageBox(FormatText(ViewerFailedText, {StartErrorText(viewerInstance)}),
                                 LoadText(ProductText), Mb::IconError | Mb::Ok);
        viewerInstance = 0;
        return false;
    }
    return true;
}

bool TMessageBase::SaveToPath(const SubString& path)
{
    String target(path);
    // For a path "out\" and the file name "a.txt", the file written is "out/a.txt". If the entity
    // has no usable name, the result is false and nothing is written.
    if (!path.IsEmpty() && IsSeparator(path[path.Length() - 1])) {
        const String name = PlainFileName(GetFileName());
        if (name.IsEmpty())
            return false;
        target = path.Left(path.Length() - 1) + "/" + name;
    }
    return WriteToNewFile(AnsiToUtf8(target));
}

bool TMessageBase::WriteTo(std::ostream& out)
{
    CopyRawTo(out);
    // Always true; WriteToNewFile finds write errors in the stream's state.
    return true;
}

String TMessageBase::GetFileName()
{
    return String();
}

void TMessageBase::CopyRawTo(std::ostream& out)
{
    imsgstream in(*this);
    std::streambuf* source = in.rdbuf();
    // With no buffer, nothing is copied. Write errors are not checked here either: callers look at
    // out's state.
    if (!source)
        return;
    char chunk[CopyChunk];
    for (;;) {
        // sgetn reads straight from the buffer. The loop stops at the first read that returns
        // nothing.
        const std::streamsize got = source->sgetn(chunk, CopyChunk);
        if (got <= 0)
            break;
        out.write(chunk, got);
    }
}

bool TMessageBase::AppendRawToFile(const SubString& fileName)
{
    std::ofstream out(String(fileName).CStr(), std::ios::binary | std::ios::app);
    if (!out)
        return false;
    CopyRawTo(out);
    out.close();
    // Closing flushes, so a failed flush also shows up here as failure.
    return !out.fail();
}

bool TMessageBase::AppendLinesToFile(const SubString& fileName)
{
    std::ofstream out(String(fileName).CStr(), std::ios::binary | std::ios::app);
    if (!out)
        return false;
    imsgstream in(*this);
    String line;
    // Nothing is added between lines: the bytes ReadLine leaves in line are written as they are.
    while (ReadLine(in, line))
        out.write(line.CStr(), line.Length());
    out.close();
    return !out.fail();
}

bool TMessageBase::WriteToNewFile(const SubString& fileName)
{
    std::ofstream out(String(fileName).CStr(), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const bool written = WriteTo(out);
    out.close();
    // False when opening fails, when WriteTo reports failure, or when the final flush fails.
    return written && !out.fail();
}
