#include "support/TGnupgHome.h"

#include "pgp/TPGP.h"

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace {

// Runs a command line, gathering its standard output; its exit status.
int RunCommand(const std::string& command, std::string* output)
{
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        if (output)
            output->append(chunk, n);
    }
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Script()
{
    const char* source = std::getenv("VORMEL_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/fixtures/gnupg/make-gnupg-home.sh";
}

} // namespace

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
    RunCommand("gpgconf --homedir " + ShellQuoted(home) + " --kill gpg-agent", nullptr);
    pgpPath.reset();
    TPGP::Locate();
}

int TGnupgHome::Gpg(const std::vector<std::string>& arguments, std::string* output) const
{
    std::string command = "gpg --homedir " + ShellQuoted(home) + " --batch --yes";
    for (const std::string& argument : arguments)
        command += " " + ShellQuoted(argument);
    return RunCommand(command + " 2>/dev/null", output);
}

int TGnupgHome::GpgWithPassPhrase(std::vector<std::string> arguments, std::string* output) const
{
    arguments.insert(arguments.begin(),
                     {"--pinentry-mode", "loopback", "--passphrase", PassPhrase});
    return Gpg(arguments, output);
}
