#include "compose/assembly/MessageSplitter.h"

#include "compose/message/TOutMsg.h"
#include "core/dates/DateTime.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TempFiles.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/settings/Settings.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int DefaultMaxSendKb = 64;
constexpr int SmallestMaxSendKb = 2;
constexpr int64_t PartHeaderRoom = 1024;

// The name of a header field line: the text before its first ":".
SubString FieldName(const SubString& line)
{
    const int colon = line.Find(':');
    return colon < 0 ? line : line.Left(unsigned(colon));
}

bool IsContinuation(const SubString& line)
{
    return !line.IsEmpty() && (line[0] == ' ' || line[0] == '\t');
}

bool IsHeaderEnd(const SubString& line)
{
    return line.TrimRight().IsEmpty();
}

bool IsContentField(const SubString& line)
{
    return line.Left(8) == "Content-";
}

// Reads a header line; a line longer than a piece comes in several pieces,
// which share the fate of the first one.
class THeaderReader
{
public:
    explicit THeaderReader(std::istream& in) : in(in) {}

    bool Next(String& line)
    {
        startsLine = lastHadEnd;
        unsigned lineEnd = 0;
        if (!ReadLine(in, line, lineEnd))
            return false;
        lastHadEnd = lineEnd > 0;
        return true;
    }
    // Whether the piece last read began a line of the file.
    bool StartsLine() const { return startsLine; }

private:
    std::istream& in;
    bool lastHadEnd = true;
    bool startsLine = true;
};

// Copies the header block of the outgoing file, as the outer header of
// part n of total: no Content- fields, no Encrypted or Message-ID, and the
// Subject marked with the part number.
void WriteOuterHeader(std::istream& in, std::ostream& out, unsigned n, unsigned total)
{
    in.clear();
    in.seekg(0);
    THeaderReader reader(in);
    String line;
    bool keep = true;
    while (reader.Next(line)) {
        if (reader.StartsLine() && IsHeaderEnd(line))
            break;
        if (reader.StartsLine() && !IsContinuation(line)) {
            const SubString name = FieldName(line);
            keep = !IsContentField(line) && name != "Encrypted" && name != "Message-ID";
            if (keep && name == "Subject") {
                out << line.TrimRight() << " (part " << n << " of " << total << ")\r\n";
                continue;
            }
        }
        if (keep)
            out << line;
    }
}

// Copies one part's slice of the outgoing file, from start until the read
// position has passed start + size. The first part keeps of the message's
// own header only the fields that describe the content.
void WriteSlice(std::istream& in, std::ostream& out, int64_t start, int64_t size, bool first)
{
    in.clear();
    in.seekg(start);
    THeaderReader reader(in);
    bool inHeader = first;
    bool keep = true;
    String line;
    while (reader.Next(line)) {
        if (inHeader && reader.StartsLine()) {
            if (IsHeaderEnd(line)) {
                inHeader = false;
                keep = true;
            } else if (!IsContinuation(line)) {
                const SubString name = FieldName(line);
                keep = IsContentField(line) || name == "Encrypted" || name == "MIME-Version" ||
                       name == "Message-ID" || name == "Subject";
            }
        }
        if (keep)
            out << line;
        if (int64_t(in.tellg()) >= start + size)
            break;
    }
}

} // namespace

int64_t MaxSendBytes()
{
    const int kb = ReadInt("Settings", "Max Send Msg kB", DefaultMaxSendKb);
    return int64_t(kb < SmallestMaxSendKb ? SmallestMaxSendKb : kb) * 1024;
}

String NewPartialId(const SubString& domain)
{
    static unsigned counter = 0;
    return String::Format("\"%llx.%x.%x@", static_cast<unsigned long long>(Now()),
                          unsigned(::getpid()), ++counter) +
           domain + "\"";
}

int SplitAndSubmit(TOutMsg& message, const SubString& path)
{
    const String outgoing = path;
    const int64_t size = FileSize(outgoing.CStr());
    int64_t limit = MaxSendBytes();
    if (size <= limit) {
        const bool handedOver = message.Submit(outgoing);
        std::remove(outgoing.CStr());
        return handedOver ? SendResult::HandedOver : SendResult::NotHandedOver;
    }
    limit -= PartHeaderRoom;
    const auto total = unsigned((size - 1) / limit + 1);
    const int64_t partSize = (size - 1) / total + 1;
    const String id = NewPartialId(TheUupcConfiguration().Domain());
    std::ifstream in(outgoing.CStr(), std::ios::binary);
    int64_t start = 0;
    int result = SendResult::HandedOver;
    for (unsigned n = 1; start < size; ++n) {
        const String partPath = TempFileName("partial", ".txt");
        std::ofstream part(partPath.CStr(), std::ios::binary | std::ios::trunc);
        WriteOuterHeader(in, part, n, total);
        part << "Content-Type: Message/Partial; number=" << n << "; total=" << total
             << ";\r\n              id=" << id << "\r\n\r\n";
        WriteSlice(in, part, start, partSize, n == 1);
        const int64_t next = in.good() ? int64_t(in.tellg()) : size;
        part.close();
        if (partPath.IsEmpty() || !part || !message.FinishOutgoingFile(partPath) ||
            !message.Submit(partPath)) {
            std::remove(partPath.CStr());
            result = SendResult::NotHandedOver;
            break;
        }
        start = next;
    }
    in.close();
    std::remove(outgoing.CStr());
    return result;
}
