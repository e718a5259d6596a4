#pragma once

#include "core/strings/String.h"
#include "mime/charsets/CharsetFonts.h"
#include "ui/widgets/TGrayDialog.h"

#include <QPointer>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class TODEdit;

// The item data of a character set: its proportional and its monospaced font.
using TTwoStr = TCharsetFonts;

// The Options dialog ("Vormel_Options"): the viewer program of each MIME
// type, the virus scanner, the fonts of each character set, the largest
// message sent in one piece and the read-receipt policy. Modeless and single;
// nothing reaches the settings file before OK, and Cancel forgets every edit.
// Fields with rules of their own keep the focus, with a message, until their
// text is valid or empty.
class TOptions : public TGrayDialog
{
    Q_OBJECT

public:
    explicit TOptions(QWidget* parent);
    ~TOptions() override;

    // Shows the dialog: the open one, brought back and given the focus, or a
    // new one.
    static void Show(QWidget* owner);
    // The open dialog, or null.
    static TOptions* Instance();

    void Command(int id) override;

    QComboBox& MimeTypes() const { return *mimeTypes; }
    QLineEdit& Application() const { return *application; }
    QComboBox& Charsets() const { return *charsets; }
    TODEdit& ProportionalFont() const { return *proportionalFont; }
    TODEdit& MonospacedFont() const { return *monospacedFont; }
    QLineEdit& MaxSendSize() const { return *maxSendSize; }
    // The fonts of a character-set row.
    TTwoStr FontsAt(int row) const;
    const String& DefaultCharset() const { return defaultCharset; }

protected:
    const THelpTable& HelpTable() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadMimeTypes();
    void LoadCharsets();
    void LoadOtherSettings();
    void ConnectControls();
    void WatchFocus(QWidget* field);

    // The rules of the fields that check their text when they lose the
    // focus; false when the field took the focus back.
    bool LeaveField(QWidget* field);
    bool LeaveMimeType();
    bool LeaveApplication();
    void LeaveCharset();
    bool LeaveMaxSendSize();
    // The checks of the fields the focus left, once it has arrived
    // elsewhere; false when one field took the focus back.
    void RunPendingChecks();
    bool LeavePendingFields();
    bool Refuse(QWidget* field, int textId, int captionId);

    void ShowApplication();
    void ShowFonts();
    void SetEnhanced(bool monospaced, bool enhanced);
    void ChooseFont(bool monospaced);
    void BrowseProgram(QLineEdit& field, int titleId, uint32_t helpContext);
    void KeepDigits();

    void Save();
    void SaveMimeViewers();
    void SaveCharsetFonts();

    TCharsetFont& FontOf(TTwoStr& fonts, bool monospaced);
    void SetFontsAt(int row, const TTwoStr& fonts);

    QComboBox* mimeTypes;
    QLineEdit* application;
    QLineEdit* virusScanner;
    QLineEdit* scanExtensions;
    QComboBox* charsets;
    QCheckBox* isDefault;
    TODEdit* proportionalFont;
    QCheckBox* proportionalEnhanced;
    TODEdit* monospacedFont;
    QCheckBox* monospacedEnhanced;
    QLineEdit* maxSendSize;
    QButtonGroup* receipts;

    String defaultCharset;
    std::vector<QPointer<QWidget>> pendingChecks; // fields the focus left, not yet checked
    bool checking = false;                        // a check is showing its message

    static const THelpTable optionsHelpTable;
    static QPointer<TOptions> instance;
};
