/*
 * Gives tests a throw-away GnuPG home by running a fixture script and gpg through popen. The
 * constructor fills a home inside a temporary directory and points PGPPATH at it before the PGP
 * program is located anew. The destructor stops that home's agent, restores PGPPATH and locates
 * the program again. Fingerprint reads gpg's colon listing and regroups the hex digits.
 */
#include "support/TGnupgHome.h"

#include "pgp/TPGP.h"

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace {

// Runs a command line, gathering its standard output; its exit status.
int RunCommand(const std::string& command, std::string* output)
{
    // popen hands the line to the shell, so every word must already have passed through
    // ShellQuoted.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char chunk[4096];
    size_t n;
    // The pipe is read to the end even when output is null, so the child is never left writing
    // into a full pipe while pclose waits for it.
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        if (output)
            output->append(chunk, n);
    }
    const int status = ::pclose(pipe);
    // A command killed by a signal yields -1, the same value a failed popen gives.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Script()
{
    const char* source = std::getenv("VORMEL_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/fixtures/gnupg/make-gnupg-home.sh";
}

} // namespace

// home is built from dir, which is declared before it, and PGPPATH is set only once home is known.
// ready stays false if the script exits with anything but 0, yet the program is located anyway.
TGnupgHome::TGnupgHome(const std::string& userId)
    : home(dir / "gnupg"), pgpPath(std::make_unique<TScopedEnv>("PGPPATH", home.c_str()))
{
    ready = RunCommand("bash " + ShellQuoted(Script()) + " " + ShellQuoted(home) + " " +
                           ShellQuoted(userId) + " " + ShellQuoted(PassPhrase),
                       nullptr) == 0;
    TPGP::Locate();
}

TGnupgHome::~TGnupgHome()
{
    // The agent is stopped before the members go, while the home directory still exists.
    RunCommand("gpgconf --homedir " + ShellQuoted(home) + " --kill gpg-agent", nullptr);
    // PGPPATH is restored before Locate runs, so the program is found as it was before this
    // object.
    pgpPath.reset();
    TPGP::Locate();
}

int TGnupgHome::Gpg(const std::vector<std::string>& arguments, std::string* output) const
{
    std::string command = "gpg --homedir " + ShellQuoted(home) + " --batch --yes";
    for (const std::string& argument : arguments)
        command += " " + ShellQuoted(argument);
    // gpg's error output is thrown away; only its stdout reaches output.
    return RunCommand(command + " 2>/dev/null", output);
}

int TGnupgHome::GpgWithPassPhrase(std::vector<std::string> arguments, std::string* output) const
{
    // The loopback options are put before the caller's arguments.
    arguments.insert(arguments.begin(),
                     {"--pinentry-mode", "loopback", "--passphrase", PassPhrase});
    return Gpg(arguments, output);
}

std::string TGnupgHome::Fingerprint(const std::string& address) const
{
    std::string listing;
    Gpg({"--with-colons", "--fingerprint", address}, &listing);
    // "fpr:::::::::HEX:", the first after the primary key's "pub" record.
    const size_t record = listing.find("\nfpr:");
    if (record == std::string::npos)
        return std::string();
    // Worked example: the line "fpr:::::::::0123ABCD:" loses its trailing ":" and keeps what
    // follows the last remaining colon, "0123ABCD". That becomes "0123 ABCD" below.
    std::string hex = listing.substr(record + 1, listing.find('\n', record + 1) - record - 1);
    hex = hex.substr(0, hex.rfind(':'));
    hex = hex.substr(hex.rfind(':') + 1);
    std::string grouped;
    for (size_t i = 0; i < hex.size(); i += 4)
        grouped += (i > 0 ? " " : "") + hex.substr(i, 4);
    return grouped;
}
