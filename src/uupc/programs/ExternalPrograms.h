#pragma once

#include "core/strings/String.h"

#include <sys/types.h>
#include <vector>

// Starting other programs: without a shell, from argument vectors. Start
// results follow the codes the user-visible texts expect: below 33 the start
// failed (2 no such file, 3 no such directory, 5 permission, 8 no memory,
// 0 not an executable, 31 anything else); 33 or more it succeeded.

constexpr int StartSucceeded = 33;

// Splits a command line into words: blanks separate, double and single quotes
// group, a backslash takes the next character as it is; nothing is expanded.
std::vector<String> SplitCommandLine(const SubString& commandLine);
// A word that SplitCommandLine gives back unchanged: as it is when it holds
// no blank, quote or backslash, else in double quotes.
String QuoteCommandWord(const SubString& word);

// A started program: its start result and, on success, its process; once it
// has ended, how it ended (a wait status: WIFEXITED and the like).
struct TStartedProgram
{
    int code = 31;
    pid_t pid = -1;
    int status = 0;
};

// The descriptors a started program gets: its standard streams (-1 keeps
// this program's own) and further open descriptors it inherits under their
// own numbers. All may be close-on-exec here; the child gets them open.
struct TChildDescriptors
{
    int input = -1;
    int output = -1;
    int error = -1;
    std::vector<int> inherited;
};

TStartedProgram StartProgram(const std::vector<String>& arguments);
TStartedProgram StartProgram(const std::vector<String>& arguments,
                             const TChildDescriptors& descriptors);
// Whether a started program has not ended yet; when it has, its wait status
// is in the program.
bool IsStillRunning(TStartedProgram& program);

// Starts the program and, when that succeeded, yields to the user interface
// until it has ended. Returns the start result.
int RunAndWait(const std::vector<String>& arguments);
int RunAndWait(const SubString& commandLine);
// The same with the descriptors given; status gets how the program ended.
int RunAndWait(const std::vector<String>& arguments, const TChildDescriptors& descriptors,
               int& status);

// Starts a program that runs on by itself (a viewer); it is reaped once it
// has ended. Returns the start result.
int StartDetached(const std::vector<String>& arguments);
// Waits until every program started that way has ended.
void WaitForDetachedPrograms();

// Opens a file with the desktop's default program (xdg-open); does not wait.
int ShellOpen(const SubString& file, const SubString& parameters = SubString());

// The user-visible text of a failed start.
String StartErrorText(int code);

// Windows of other programs are not visible to this one: there is never one.
inline void* FindTaskWindow(const TStartedProgram&)
{
    return nullptr;
}
