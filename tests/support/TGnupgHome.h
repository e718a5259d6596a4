#pragma once

#include "support/TestFiles.h"

#include <memory>
#include <string>
#include <vector>

// A throw-away GnuPG home with one key that has a pass phrase, made by
// tests/fixtures/gnupg/make-gnupg-home.sh. While it lives, PGPPATH names it
// and the PGP program is located anew; at the end its agent is stopped and
// the PGP program located as before.
class TGnupgHome
{
public:
    static constexpr const char* DefaultUserId = "Pat Tester <pat@example.com>";
    static constexpr const char* PassPhrase = "correct horse";

    explicit TGnupgHome(const std::string& userId = DefaultUserId);
    ~TGnupgHome();
    TGnupgHome(const TGnupgHome&) = delete;
    TGnupgHome& operator=(const TGnupgHome&) = delete;

    bool IsReady() const { return ready; }
    const std::string& Path() const { return home; }
    // Runs gpg on this home in batch mode with the arguments (each one word);
    // its exit status, with what it wrote to stdout in output.
    int Gpg(const std::vector<std::string>& arguments, std::string* output = nullptr) const;
    // The same with the pass phrase given through the loopback.
    int GpgWithPassPhrase(std::vector<std::string> arguments, std::string* output = nullptr) const;
    // The fingerprint of the key for the address, in groups of four hex
    // digits as the program shows it; empty when there is no such key.
    std::string Fingerprint(const std::string& address) const;

private:
    TTempDir dir;
    std::string home;
    std::unique_ptr<TScopedEnv> pgpPath;
    bool ready = false;
};
