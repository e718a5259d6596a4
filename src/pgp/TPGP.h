#pragma once

#include "core/prompter/TPrompter.h"
#include "core/strings/String.h"

#include <cstdint>

class TSignatureCheck;

// What a file given to PGP holds: binary data, or text that is plain ASCII,
// in a DOS code page or in the Windows character set. Text is signed and
// encrypted in PGP's text mode, with the character set where PGP knows it.
enum class TPgpData : uint8_t
{
    Binary,
    AsciiText,
    DosText,
    AnsiText,
};

// Results of DecryptFile.
namespace PgpResult {
constexpr int Done = 1;
constexpr int Cancelled = 2;
constexpr int Failed = 5;
} // namespace PgpResult

// The PGP program, which is GnuPG: it signs, encrypts, decrypts and checks
// files, adds keys, and tells whether recipients have keys. The program never
// handles keys or ciphers itself. One process-wide state: gpg's path, its home
// directory (PGPPATH when set) and the pass phrase last typed, which is wiped
// as soon as an operation has used it. Failures are shown to the user here,
// with gpg's own words; success is only what gpg's status lines confirm.
class TPGP
{
public:
    // Finds gpg on PATH and takes PGPPATH as its home directory; at start-up,
    // and again whenever the environment has changed.
    static void Locate();
    // gpg was found (and PGPPATH, when set, names a directory).
    static bool IsAvailable();

    // Asks for the pass phrase the next operation uses: Id::Ok or Id::Cancel.
    static int AskPassPhrase();
    // Wipes a pass phrase that no operation has used.
    static void ForgetPassPhrase();

    // Every comma-separated recipient has a key: by the address in angle
    // brackets or else by the display name. False without PGP or recipients.
    static bool AllKeysKnown(const SubString& recipients);

    // The key ring holds a secret key with a user id for the address
    // ("<address>" or the bare address); false without PGP.
    static bool HasSecretKey(const SubString& address);

    // Replaces the file at path by its armoured encryption for the recipients
    // and/or signature; uses the pass phrase when signing.
    static bool EncryptFile(TPgpData data, const String& path, const SubString& recipients,
                            bool sign, bool encrypt);
    // Writes a detached armoured signature of the file to SignatureFileOf(path);
    // micalg is the name of its hash for a Multipart/Signed ("pgp-sha256").
    static bool SignFile(const String& path, String& micalg);
    // The path up to the last full stop of its file name, then ".asc".
    static String SignatureFileOf(const SubString& path);
    // Decrypts, or checks a clear-signed text, from input into output; asks
    // for the pass phrase first when ask is set. A signature found is
    // reported with its signer, compared with the sender's address (none when
    // empty), and given to check when there is one. On failure output holds
    // the input unchanged. PgpResult.
    static int DecryptFile(const String& input, const String& output, bool ask,
                           const SubString& sender = SubString(), TSignatureCheck* check = nullptr);
    // Checks a detached signature and shows the result either way, as
    // DecryptFile does; true when it is good.
    static bool VerifySignature(const String& dataFile, const String& signatureFile,
                                const SubString& sender = SubString(),
                                TSignatureCheck* check = nullptr);
    // What the file's armour line asks for: adds the keys of a key block once
    // the user agreed to the keys it names, checks a signed text, decrypts a
    // message (its output is dropped). Deletes the file; true when gpg succeeded.
    static bool ProcessFile(const String& path);
};
