#include "TToolPrompter.h"

#include "core/diagnostics/MessageBoxes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int EmptyPassPhraseText = 4605;
constexpr int InputErrorCaption = 4608;
// The dialog takes no more.
constexpr unsigned MaxPassPhraseLength = 79;

} // namespace

TToolPrompter::TToolPrompter(int passPhraseFd) : passPhraseFd(passPhraseFd)
{
    // The programs the tool starts have no business with the descriptor.
    if (passPhraseFd >= 0)
        ::fcntl(passPhraseFd, F_SETFD, ::fcntl(passPhraseFd, F_GETFD) | FD_CLOEXEC);
    SetPrompter(this);
}

TToolPrompter::~TToolPrompter()
{
    SetPrompter(nullptr);
    WipeString(line);
}

// Byte by byte, so that nothing after the line is taken from the descriptor
// and no buffer outside this one sees the pass phrase.
void TToolPrompter::ReadPassPhrase()
{
    read = true;
    char buffer[MaxPassPhraseLength + 1];
    unsigned length = 0;
    char c;
    for (;;) {
        const ssize_t n = ::read(passPhraseFd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || c == '\n')
            break;
        if (length < MaxPassPhraseLength)
            buffer[length++] = c;
    }
    if (length > 0 && buffer[length - 1] == '\r')
        --length;
    line.Assign(length, buffer);
    ::explicit_bzero(buffer, sizeof buffer);
}

bool TToolPrompter::AskPassPhrase(String& passPhrase)
{
    if (passPhraseFd < 0)
        return false;
    if (!read)
        ReadPassPhrase();
    if (line.IsEmpty()) {
        ErrorBox(EmptyPassPhraseText, InputErrorCaption);
        return false;
    }
    passPhrase = line;
    return true;
}
