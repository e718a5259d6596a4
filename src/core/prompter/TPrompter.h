#pragma once

#include "core/strings/String.h"

class TViewable;

// Message-box styles and results, with the values of the Windows message box
// so that stored styles and callers keep their meaning.
namespace Mb {
constexpr unsigned Ok = 0x0000;
constexpr unsigned OkCancel = 0x0001;
constexpr unsigned AbortRetryIgnore = 0x0002;
constexpr unsigned YesNoCancel = 0x0003;
constexpr unsigned YesNo = 0x0004;
constexpr unsigned RetryCancel = 0x0005;
constexpr unsigned ButtonMask = 0x000F;
constexpr unsigned IconError = 0x0010;
constexpr unsigned IconQuestion = 0x0020;
constexpr unsigned IconWarning = 0x0030;
constexpr unsigned IconInformation = 0x0040;
constexpr unsigned IconMask = 0x00F0;
constexpr unsigned DefaultButton2 = 0x0100;
constexpr unsigned DefaultButton3 = 0x0200;
constexpr unsigned DefaultMask = 0x0F00;
constexpr unsigned TaskModal = 0x2000;
} // namespace Mb

namespace Id {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace Id

// The button a message box of the given style answers when the user just presses Enter.
int DefaultButtonOf(unsigned style);

// A file-name question of the open and save dialogs.
struct TFileQuestion
{
    String title;
    String filter;     // pairs of description and pattern, each ended by a NUL
    String directory;  // initial directory, may be empty
    String fileName;   // initial name in, chosen path out
    String chosenPath; // the chosen path as the file system names it (UTF-8)
    String extension;  // default extension, may be empty
};

// Everything the core shows to or asks of the user. The desktop program
// installs a windowed implementation; tests install a recording stand-in and
// the command-line tool one that writes to stderr.
class TPrompter
{
public:
    virtual ~TPrompter() = default;

    // Shows a message box; returns the Id of the button pressed.
    virtual int MessageBox(const String& text, const String& caption, unsigned style) = 0;
    // Fatal-exit report, shown just before the process ends.
    virtual void ShowFatal(const char* text) = 0;
    virtual bool AskOpenFileName(TFileQuestion& question) = 0;
    virtual bool AskSaveFileName(TFileQuestion& question) = 0;
    // Asks for the PGP pass phrase (the dialog refuses an empty one); false
    // when cancelled. The bytes are UTF-8, as GnuPG takes them; the caller
    // wipes them after use (WipeString).
    virtual bool AskPassPhrase(String& passPhrase) = 0;
    virtual void SetWaitCursor(bool wait) = 0;
    virtual void Beep() = 0;
    virtual void OpenViewer(TViewable& entity) = 0;
    // Lets the windows repaint while the program waits for another program.
    virtual void YieldToOthers() = 0;
};

// The prompter in use; a stderr prompter until another is installed, and
// on every thread but the one that installed it.
TPrompter& ThePrompter();
// Installs a prompter (not owned) for the calling thread; nullptr restores the stderr prompter.
void SetPrompter(TPrompter* prompter);
