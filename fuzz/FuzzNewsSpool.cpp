// News spool files as another program may leave them: every line read as an
// active-list line, an index line and a read record. A rewritten active line
// must read back with the new numbers and everything else unchanged, and a
// read record written again must read back with the same numbers.
#include "news/spool/SpoolFormats.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void CheckActiveLine(std::string_view line)
{
    TActiveLine active;
    if (!ParseActiveLine(line, active))
        return;
    const std::string rewritten = RewriteActiveLine(line, active.low, active.high + 1);
    TActiveLine again;
    if (!ParseActiveLine(rewritten, again) || again.name != active.name ||
        again.baseName != active.baseName || again.low != active.low ||
        again.high != active.high + 1 || again.posting != active.posting)
        abort();
}

void CheckReadRecord(std::string_view text)
{
    for (const std::string& line : JoinReadRecordLines(text)) {
        const size_t blank = line.find(' ');
        if (blank == std::string::npos || blank == 0)
            continue;
        const std::string_view name = std::string_view(line).substr(0, blank);
        if (name.find_first_of("\t\r\n\\") != std::string_view::npos)
            continue;
        const std::string_view numbers = std::string_view(line).substr(blank + 1);
        const std::vector<std::string> back =
            JoinReadRecordLines(FormatReadRecordLine(name, numbers));
        if (back.size() != 1)
            abort();
        const size_t backBlank = back[0].find(' ');
        const std::string backNumbers =
            backBlank == std::string::npos ? std::string() : back[0].substr(backBlank + 1);
        if (ReadNumbers(backNumbers) != ReadNumbers(numbers))
            abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::string_view line : SplitLines(text)) {
        CheckActiveLine(line);
        TIndexLine index;
        ParseIndexLine(line, index);
    }
    CompleteLines(text);
    CheckReadRecord(text);
    return 0;
}
