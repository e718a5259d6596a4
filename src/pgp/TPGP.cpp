/*
 * Carries out every PGP operation by running gpg through TGpgRun and judging success only by the
 * status lines it writes. The program path, home directory and typed pass phrase live in one
 * static state, located on first use. Only runs that sign or decrypt get the pass phrase, and it
 * is wiped right after each such run. Failures are shown in error boxes built from gpg's report.
 * Output goes to separate files that replace or follow the input only once gpg confirmed its work.
 */
#include "pgp/TPGP.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "core/prompter/TWaitCursor.h"
#include "core/texts/Language.h"
#include "pgp/gnupg/TGpgRun.h"
#include "pgp/keys/Recipients.h"
#include "pgp/keys/TKeyRing.h"
#include "pgp/signatures/TSignatureCheck.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TempFiles.h"
#include "platform/system/Environment.h"
#include "uupc/programs/ExternalPrograms.h"

#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// Text identifiers for LoadText, FormatText and ErrorBox.
constexpr int EncryptionFailedText = 4600;
constexpr int PgpErrorCaption = 4601;
constexpr int LaunchFailedText = 4602;
constexpr int PgpStatusCaption = 4606;
constexpr int PgpReportedText = 4607;
constexpr int SignatureOkText = 4609;
constexpr int NoSignatureFileText = 4610;
constexpr int AddKeysText = 4619;

// ProcessFile compares these with a file's first line after trailing blanks are trimmed.
constexpr const char* KeyBlockLine = "-----BEGIN PGP PUBLIC KEY BLOCK-----";
constexpr const char* SignedMessageLine = "-----BEGIN PGP SIGNED MESSAGE-----";

// The process-wide state of the PGP program.
struct TPgpState
{
    // Set by Locate, so State locates gpg only once unless Locate is called again.
    bool located = false;
    String programPath;
    String homeDirectory;
    String passPhrase;
};

TPgpState& StoredState()
{
    static TPgpState state;
    return state;
}

TPgpState& State()
{
    // The first use of the state finds gpg; later calls reuse what was found.
    if (!StoredState().located)
        TPGP::Locate();
    return StoredState();
}

// Runs gpg with the wait cursor shown; a failed start is reported (4602) and gives false.
bool RunPgp(TGpgRun& run, const std::vector<String>& arguments, const String* passPhrase = nullptr)
{
    int code;
    {
        // The wait cursor lives only for the run, not for the error box that may follow.
        TWaitCursor wait;
        code = run.Run(arguments, passPhrase);
    }
    // This only means gpg started; callers still check its status lines for the outcome.
    if (code >= StartSucceeded)
        return true;
    ErrorBox(LaunchFailedText, PgpErrorCaption, {StartErrorText(code)});
    return false;
}

TGpgRun NewRun()
{
    return TGpgRun(State().programPath, State().homeDirectory);
}

// What gpg said went wrong (4607).
void ReportFailure(const TGpgRun& run)
{
    ErrorBox(PgpReportedText, PgpStatusCaption, {run.Report()});
}

bool HasSignature(const TGpgRun& run)
{
    // Any of these means gpg met a signature, good or not.
    return run.HasStatus("NEWSIG") || run.HasStatus("GOODSIG") || run.HasStatus("BADSIG") ||
           run.HasStatus("ERRSIG");
}

// Shows what gpg found out about a signature: 4609 only for a good one, with
// who signed it and any doubt about the signer (then as a warning).
bool ReportSignature(const TGpgRun& run, const SubString& sender, TSignatureCheck* result)
{
    const TSignatureCheck check(run.StatusLines());
    // The check is handed back before it is judged, so the caller gets it for a bad signature too.
    if (result)
        *result = check;
    if (!check.IsGood()) {
        ReportFailure(run);
        return false;
    }
    String text = LoadText(SignatureOkText);
    for (const String& fact : check.Facts(sender))
        text += "\n" + fact;
    ThePrompter().MessageBox(text, LoadText(PgpStatusCaption),
                             check.HasWarning(sender) ? Mb::IconWarning : Mb::IconInformation);
    return true;
}

// The keys of a key block file, one line each for their user ids and one
// for their fingerprints; empty when gpg finds none.
String KeysOfBlock(const String& path)
{
    TGpgRun run = NewRun();
    // show-only lists the block's keys without adding them; a failed start gives an empty text, so
    // no question is asked.
    if (run.Run({"--with-colons", "--import-options", "show-only", "--import", path}) <
        StartSucceeded)
        return String();
    String text;
    const TKeyRing block(run.Output());
    // A key with two user ids gives two lines, then its fingerprint indented by four spaces;
    // TrimRight drops the final newline.
    for (const TKeyRing::TKey& key : block.Keys()) {
        for (const String& userId : key.userIds)
            text += userId + "\n";
        text += "    " + key.fingerprint + "\n";
    }
    return text.TrimRight();
}

// Asks before keys from a message join the key ring; no question when gpg
// sees no keys in the block (the import then reports why).
bool MayAddKeys(const String& path)
{
    const String keys = KeysOfBlock(path);
    return keys.IsEmpty() ||
           ThePrompter().MessageBox(FormatText(AddKeysText, {keys}), LoadText(PgpStatusCaption),
                                    Mb::YesNo | Mb::IconQuestion) == Id::Yes;
}

// The Multipart/Signed name of the hash of the signature gpg made, from
// "SIG_CREATED TYPE PUBKEY-ALGORITHM HASH-ALGORITHM ...".
String MicalgOf(const TGpgRun& run)
{
    static const struct
    {
        int id;
        const char* name;
    } hashes[] = {{1, "pgp-md5"},    {2, "pgp-sha1"},    {3, "pgp-ripemd160"}, {8, "pgp-sha256"},
                  {9, "pgp-sha384"}, {10, "pgp-sha512"}, {11, "pgp-sha224"}};
    for (const std::string& line : run.StatusLines()) {
        int hash = 0;
        // Skips the signature type and public key algorithm and reads the hash: "SIG_CREATED D 1 8
        // ..." gives 8, so "pgp-sha256".
        if (std::sscanf(line.c_str(), "SIG_CREATED %*s %*d %d", &hash) != 1)
            continue;
        for (const auto& known : hashes) {
            if (known.id == hash)
                return known.name;
        }
    }
    // Also the answer when no SIG_CREATED line names a hash in the table.
    return "pgp-sha256";
}

String FirstLineOf(const String& path)
{
    std::ifstream in(path.CStr(), std::ios::binary);
    String line;
    ReadLine(in, line);
    return line;
}

void RemoveFile(const String& path)
{
    // The result is ignored, so removing a file that was never written is harmless.
    std::remove(path.CStr());
}

// The pass phrase typed for the next run, if any; each operation wipes it
// after its run, whatever the run gave.
const String* PassPhraseForRun()
{
    // Null when nothing was typed, so gpg runs without a pass phrase.
    return State().passPhrase.IsEmpty() ? nullptr : &State().passPhrase;
}

} // namespace

void TPGP::Locate()
{
    TPgpState& state = StoredState();
    // Marked before the search, so a missing gpg is not searched for again on every call.
    state.located = true;
    state.programPath = FindProgram("gpg");
    if (!GetEnvironment("PGPPATH", state.homeDirectory))
        state.homeDirectory = String();
    // A PGPPATH that names no directory holds no keys: gpg there could do nothing.
    if (!state.homeDirectory.IsEmpty() && !IsDirectory(state.homeDirectory.CStr()))
        state.programPath = String();
}

bool TPGP::IsAvailable()
{
    return !State().programPath.IsEmpty();
}

int TPGP::AskPassPhrase()
{
    // An earlier phrase is wiped first, so it cannot reach the next run.
    ForgetPassPhrase();
    return ThePrompter().AskPassPhrase(State().passPhrase) ? Id::Ok : Id::Cancel;
}

void TPGP::ForgetPassPhrase()
{
    WipeString(State().passPhrase);
}

bool TPGP::AllKeysKnown(const SubString& recipients)
{
    const std::vector<TRecipient> list = SplitRecipients(recipients);
    if (!IsAvailable() || list.empty())
        return false;
    TGpgRun run = NewRun();
    // One listing of the public keys is searched for each recipient.
    if (run.Run({"--list-keys", "--with-colons"}) < StartSucceeded)
        return false;
    const TKeyRing ring(run.Output());
    for (const TRecipient& recipient : list) {
        // "Name <a@b>" matches a user id holding "<a@b>", or else one holding "Name" when the name
        // is not empty.
        if (!ring.FindUserId("<" + recipient.address + ">") &&
            (recipient.name.IsEmpty() || !ring.FindUserId(recipient.name)))
            return false;
    }
    return true;
}

bool TPGP::HasSecretKey(const SubString& address)
{
    if (!IsAvailable() || address.IsEmpty())
        return false;
    TGpgRun run = NewRun();
    if (run.Run({"--list-secret-keys", "--with-colons"}) < StartSucceeded)
        return false;
    const TKeyRing ring(run.Output());
    return ring.FindUserId("<" + address + ">") || ring.FindUserId(address);
}

bool TPGP::EncryptFile(TPgpData data, const String& path, const SubString& recipients, bool sign,
                       bool encrypt)
{
    std::vector<String> arguments{"--armor"};
    // Every text kind uses text mode; only Windows text names its character set.
    if (data != TPgpData::Binary) {
        arguments.push_back("--textmode");
        if (data == TPgpData::AnsiText) {
            arguments.push_back("--charset");
            arguments.push_back("iso-8859-1");
        }
    }
    if (encrypt)
        arguments.push_back("--encrypt");
    if (sign)
        arguments.push_back(!encrypt && data != TPgpData::Binary ? "--clearsign" : "--sign");
    if (encrypt) {
        for (const TRecipient& recipient : SplitRecipients(recipients)) {
            arguments.push_back("--recipient");
            arguments.push_back(recipient.address);
        }
    }
    // gpg writes to a temporary file that replaces path only after success, so path keeps its
    // content on failure.
    const String output = TempFileName();
    if (output.IsEmpty()) {
        // The pass phrase is wiped even though gpg never ran.
        ForgetPassPhrase();
        ErrorBox(EncryptionFailedText, PgpErrorCaption);
        return false;
    }
    arguments.insert(arguments.end(), {"--yes", "--output", output, path});
    TGpgRun run = NewRun();
    const bool ran = RunPgp(run, arguments, sign ? PassPhraseForRun() : nullptr);
    ForgetPassPhrase();
    // Each step asked for needs its status line: signing and encrypting need both END_ENCRYPTION
    // and SIG_CREATED.
    const bool succeeded = ran && (!encrypt || run.HasStatus("END_ENCRYPTION")) &&
                           (!sign || run.HasStatus("SIG_CREATED"));
    // A failed start was already reported by RunPgp.
    if (ran && !succeeded)
        ReportFailure(run);
    // An empty output or a failed rename counts as failure too and gets the generic error.
    if (succeeded && FileSize(output.CStr()) > 0 && std::rename(output.CStr(), path.CStr()) == 0)
        return true;
    if (succeeded)
        ErrorBox(EncryptionFailedText, PgpErrorCaption);
    RemoveFile(output);
    return false;
}

bool TPGP::SignFile(const String& path, String& micalg)
{
    const String signature = SignatureFileOf(path);
    TGpgRun run = NewRun();
    // Text mode: the signature holds over the signed part whatever its line
    // ends, as it travels with CR LF while its encoders write bare LF.
    const bool ran = RunPgp(
        run, {"--detach-sign", "--armor", "--textmode", "--yes", "--output", signature, path},
        PassPhraseForRun());
    ForgetPassPhrase();
    // gpg ran but made no signature: its report is shown; with SIG_CREATED but an empty file, the
    // missing signature file is reported instead.
    if (ran && !run.HasStatus("SIG_CREATED")) {
        ReportFailure(run);
    } else if (ran && FileSize(signature.CStr()) > 0) {
        micalg = MicalgOf(run);
        return true;
    } else if (ran) {
        ErrorBox(NoSignatureFileText, PgpErrorCaption);
    }
    RemoveFile(signature);
    return false;
}

String TPGP::SignatureFileOf(const SubString& path)
{
    const SubString name = BaseName(path);
    // "dir/msg.txt": name "msg.txt" (7), stem "msg" (3), so the first 11 - 7 + 3 = 7 characters
    // "dir/msg", then ".asc".
    return path.Left(path.Length() - name.Length() + name.BeforeLast('.').Length()) + ".asc";
}

int TPGP::DecryptFile(const String& input, const String& output, bool ask, const SubString& sender,
                      TSignatureCheck* check)
{
    // Cancelling leaves both files untouched.
    if (ask && AskPassPhrase() != Id::Ok)
        return PgpResult::Cancelled;
    RemoveFile(output);
    TGpgRun run = NewRun();
    const bool ran =
        RunPgp(run, {"--yes", "--output", output, "--decrypt", input}, PassPhraseForRun());
    ForgetPassPhrase();
    bool done = false;
    // Decryption succeeds whatever the signature check finds; a signature is only reported.
    if (ran && run.HasStatus("DECRYPTION_OKAY") && !run.HasStatus("DECRYPTION_FAILED")) {
        done = true;
        if (HasSignature(run))
            ReportSignature(run, sender, check);
    } else if (ran && !run.HasStatus("BEGIN_DECRYPTION") && HasSignature(run))
        done = ReportSignature(run, sender, check);
    else if (ran)
        ReportFailure(run);
    // On success the input goes; on failure output is removed first so the rename can put the
    // unchanged input there.
    if (done) {
        RemoveFile(input);
        return PgpResult::Done;
    }
    RemoveFile(output);
    std::rename(input.CStr(), output.CStr());
    return PgpResult::Failed;
}

bool TPGP::VerifySignature(const String& dataFile, const String& signatureFile,
                           const SubString& sender, TSignatureCheck* check)
{
    TGpgRun run = NewRun();
    // The signature is judged only when gpg started; ReportSignature shows good and bad results
    // alike.
    return RunPgp(run, {"--verify", signatureFile, dataFile}) &&
           ReportSignature(run, sender, check);
}

bool TPGP::ProcessFile(const String& path)
{
    // Trimming lets a line ending in CR or blanks still match.
    const String armour = FirstLineOf(path).TrimRight();
    bool succeeded = false;
    TGpgRun run = NewRun();
    if (armour.StartsWith(KeyBlockLine)) {
        // Keys are imported only after the user agrees, and only IMPORT_OK counts as success.
        if (MayAddKeys(path) && RunPgp(run, {"--import", path})) {
            succeeded = run.HasStatus("IMPORT_OK");
            if (!succeeded)
                ReportFailure(run);
        }
    } else if (armour.StartsWith(SignedMessageLine)) {
        // No sender is known here, so the signer is not compared with one.
        succeeded = RunPgp(run, {"--verify", path}) && ReportSignature(run, SubString(), nullptr);
    } else {
        const String output = TempFileName();
        // Anything else is taken as an encrypted message; a failed decryption moves the file to
        // output, which is then removed as well.
        succeeded = !output.IsEmpty() && DecryptFile(path, output, true) == PgpResult::Done;
        RemoveFile(output);
    }
    // The file is deleted in every case.
    RemoveFile(path);
    return succeeded;
}
