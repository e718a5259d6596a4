#pragma once

#include "core/strings/String.h"

#include <string>
#include <vector>

// One run of GnuPG: "gpg --batch --no-tty --status-fd N [--homedir DIR]
// [--pinentry-mode loopback --passphrase-fd M] ARGUMENTS", started from an
// argument vector without a shell. Its standard output, its error output and
// its status lines are gathered through pipes while it runs; a pass phrase
// reaches it only through a pipe of its own, never an argument or a file.
class TGpgRun
{
public:
    // program is gpg's path; an empty home directory leaves GnuPG its own.
    TGpgRun(const String& program, const String& homeDirectory);

    // Runs gpg with the arguments and yields to the user interface until it
    // has ended. passPhrase, when given, is written to its pass phrase pipe.
    // Returns the start result (StartSucceeded or more when gpg ran).
    int Run(const std::vector<String>& arguments, const String* passPhrase = nullptr);

    // Whether gpg gave a status line with this keyword ("[GNUPG:] KEYWORD ...").
    bool HasStatus(const char* keyword) const;
    // The status lines without their "[GNUPG:] " prefix, in the order given.
    const std::vector<std::string>& StatusLines() const { return statusLines; }
    const std::string& Output() const { return output; }
    // gpg's own report of what went wrong, in the program's character set:
    // its error output, or its status lines when it wrote none.
    String Report() const;

private:
    String program;
    String homeDirectory;
    std::string output;
    std::string errors;
    std::vector<std::string> statusLines;
};
