/*
 * Copies bytes to another stream buffer and puts one ">" in front of each line that starts with
 * any number of ">" followed by the whole mailbox separator. TSeparatorLineMatch reads a line's
 * first bytes one at a time and decides whether the line is a separator line. separatorescapebuf
 * passes runs of ordinary bytes straight through. It holds back, in held, only a line start that
 * could still turn into a separator line. lineStart, holding, held and match carry over between
 * calls, so one line start may be split across many writes. Finish, which the destructor also
 * calls, writes out a start that is still held, unescaped.
 */
#include "mime/streams/separatorescapebuf.h"

#include "mime/streams/FolderLines.h"

#include <cstring>

TSeparatorLineMatch::Result TSeparatorLineMatch::Feed(char c)
{
    // A ">" counts only before the first separator byte. Once marks is nonzero, a ">" is not a
    // separator byte and answers No.
    if (marks == 0 && c == '>') {
        ++quotes;
        return Undecided;
    }
    if (c != MailboxSeparator[0])
        return No;
    return ++marks == MailboxSeparatorLength ? Yes : Undecided;
}

TSeparatorLineMatch::Result TSeparatorLineMatch::Feed(const char* text, size_t length, size_t& used)
{
    Result result = Undecided;
    used = 0;
    // Stops on the byte that decides, and used counts that byte: feeding ">ab" gives No at "a"
    // with used 2.
    while (result == Undecided && used < length)
        result = Feed(text[used++]);
    return result;
}

separatorescapebuf::~separatorescapebuf()
{
    Finish();
}

bool separatorescapebuf::Finish()
{
    if (holding) {
        // These bytes never reached Yes, so they are written unescaped.
        Put(held.data(), held.size());
        held.clear();
        holding = false;
    }
    return !failed;
}

void separatorescapebuf::Put(const char* text, size_t length)
{
    // A short write sets failed, and it stays set: every later xsputn returns 0 and Finish returns
    // false.
    if (length > 0 && target.sputn(text, std::streamsize(length)) != std::streamsize(length))
        failed = true;
}

size_t separatorescapebuf::Resolve(const char* text, size_t length)
{
    size_t used = 0;
    const TSeparatorLineMatch::Result result = match.Feed(text, length, used);
    held.append(text, used);
    // The text ran out before a decision; the bytes wait in held for the next write.
    if (result == TSeparatorLineMatch::Undecided)
        return used;
    if (result == TSeparatorLineMatch::Yes)
        Put(">", 1);
    Put(held.data(), held.size());
    // The byte that decided may itself end the line.
    lineStart = held.back() == '\n';
    held.clear();
    holding = false;
    return used;
}

std::streambuf::int_type separatorescapebuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    // No put area is ever set, so each single byte written through the stream arrives here.
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize separatorescapebuf::xsputn(const char* text, std::streamsize count)
{
    const auto length = static_cast<size_t>(count);
    size_t at = 0;
    size_t runFrom = 0; // bytes from here on are passed through unchanged
    while (at < length) {
        if (holding) {
            // Resolve has already written or held what it took, so the pass-through run starts
            // after it.
            at += Resolve(text + at, length - at);
            runFrom = at;
            continue;
        }
        if (lineStart) {
            lineStart = false;
            // Most lines are decided by their first byte, without holding anything back.
            if (text[at] == '>' || text[at] == MailboxSeparator[0]) {
                // The run before this line is written first, so the output keeps its order.
                Put(text + runFrom, at - runFrom);
                runFrom = at;
                match = TSeparatorLineMatch();
                holding = true;
                continue;
            }
        }
        const void* lineEnd = std::memchr(text + at, '\n', length - at);
        // Moves past the newline, or to the end of the chunk when it has none; lineStart carries
        // into the next call.
        at = lineEnd ? static_cast<size_t>(static_cast<const char*>(lineEnd) - text) + 1 : length;
        lineStart = lineEnd != nullptr;
    }
    Put(text + runFrom, at - runFrom);
    return failed ? 0 : count;
}
