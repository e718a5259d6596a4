#include "store/files/OutboxJob.h"

#include "platform/files/FileSystem.h"
#include "uupc/import/ImportName.h"

#include <cstdio>

namespace {

// Lines are read as the spool's own tools read them: at most this many characters at once.
constexpr int LineBufferSize = 256;
constexpr unsigned FieldCount = 7; // after the kind: source ... notify

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Splits text at runs of white space into at most max fields.
unsigned SplitFields(const SubString& text, SubString* fields, unsigned max)
{
    unsigned count = 0;
    unsigned i = 0;
    while (count < max) {
        while (i < text.Length() && IsBlank(text[i]))
            ++i;
        if (i >= text.Length())
            break;
        const unsigned start = i;
        while (i < text.Length() && !IsBlank(text[i]))
            ++i;
        fields[count++] = text.Mid(start, i - start);
    }
    return count;
}

// A relative name that stays inside the directory it is joined to.
bool StaysInside(const SubString& name)
{
    unsigned start = 0;
    while (start <= name.Length()) {
        const int slash = name.Find("/", start);
        const unsigned end = slash < 0 ? name.Length() : static_cast<unsigned>(slash);
        if (name.Mid(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return !name.IsEmpty();
}

} // namespace

bool ReadOutboxJob(const SubString& commandFile, const SubString& spoolDir, const SubString& host,
                   TOutboxJob& job)
{
    job = TOutboxJob();
    job.commandFile = commandFile;
    FILE* file = std::fopen(job.commandFile.CStr(), "r");
    if (!file)
        return false;
    char buffer[LineBufferSize];
    while (std::fgets(buffer, sizeof buffer, file)) {
        SubString line(buffer);
        if (line.Length() > 0 && line[line.Length() - 1] == '\n')
            line = line.Left(line.Length() - 1);
        if (line.IsEmpty() || line[0] != 'S')
            continue;
        SubString fields[FieldCount];
        SplitFields(line.Mid(1), fields, FieldCount);
        const SubString& source = fields[0];
        const SubString& destination = fields[1];
        const SubString& spoolName = fields[4];
        const String name = spoolName.IsEmpty() ? String(source) : ImportPath(spoolName, host);
        if (!StaysInside(name))
            continue;
        if (destination.StartsWith("D"))
            job.dataFile = JoinPath(spoolDir, name);
        else if (destination.StartsWith("X"))
            job.executeFile = JoinPath(spoolDir, name);
    }
    std::fclose(file);
    return !job.dataFile.IsEmpty();
}
