#pragma once

#include "ui/widgets/DialogTemplate.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/TScaling.h"

#include <QDialog>
#include <cstdint>
#include <span>

class QAbstractButton;
class TItemPainter;
class TOwnerDrawControl;
class TOwnerDrawListBoxItem;
struct TItemDrawState;

// One entry of a help table: the help context of a control.
struct THelpEntry
{
    uint16_t controlId;
    uint32_t context;
};

// A class's help table, linked to the table of its base class.
struct THelpTable
{
    const THelpTable* base;
    std::span<const THelpEntry> entries;
};

// Commands every dialog knows.
namespace Cm {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int ContextHelp = 199; // F1
constexpr int Help = 998;        // the Help button
} // namespace Cm

// The base of every dialog of the program and of the main window's client: a
// light grey dialog with context help, owner-drawn controls whose requests it
// sees first, and anchored controls. Commands (button clicks, keys, menus) are
// numeric ids handed to Command. A dialog placed inside another window
// (setWindowFlags(Qt::Widget)) does not end on OK or Cancel.
class TGrayDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TGrayDialog(QWidget* parent = nullptr);
    // A dialog built from its template: name, caption, size and controls.
    TGrayDialog(QWidget* parent, const TDialogTemplate& dialogTemplate);

    uint32_t HelpContext() const { return helpContext; }
    void SetHelpContext(uint32_t context) { helpContext = context; }
    // The help context of a file or font dialog this dialog opens next; set
    // it just before opening one (0: that dialog offers no help).
    uint32_t CommonDialogHelpContext() const { return commonDialogHelpContext; }
    void SetCommonDialogHelpContext(uint32_t context) { commonDialogHelpContext = context; }

    // The help context for a control: its first entry in the help tables of
    // this class and its bases, else the dialog's own context.
    uint32_t HelpContextOf(const QWidget* control) const;
    // A file or font dialog's Help button was pressed; false when this dialog
    // set no context for it.
    bool CommonDialogHelp();

    // Carries out a command: OK and Cancel end a dialog window, F1 opens the
    // help for the control with the focus, Help the dialog's own help.
    virtual void Command(int id);
    // Makes a button's clicks the command of its control id.
    void RouteClicks(QAbstractButton* button);

    // Opens the help at a context (0: the contents).
    virtual void ShowHelp(uint32_t context);

    // The owner-draw requests of the dialog's controls; each by default goes
    // back to the control's own handling.
    virtual void EvDrawItem(TOwnerDrawControl& control, TItemPainter& painter,
                            const TItemDrawState& state, int index);
    virtual int EvMeasureItem(TOwnerDrawControl& control, int index);
    virtual int EvCompareItem(TOwnerDrawControl& control, const TOwnerDrawListBoxItem& first,
                              const TOwnerDrawListBoxItem& second);
    virtual void EvDeleteItem(TOwnerDrawControl& control, TOwnerDrawListBoxItem* item);

    TScaling& Scaling() { return scaling; }
    TDialogBaseUnits BaseUnits() const;
    // A template rectangle of this dialog in pixels.
    QRect MapDialogRect(int x, int y, int cx, int cy) const;
    // Gives a control its id and its place in dialog units.
    void PlaceControl(QWidget* control, int id, int x, int y, int cx, int cy);

    // A control of the dialog by id and type, or null.
    template <class T> T* Control(int id) const { return qobject_cast<T*>(FindControlById(id)); }

    void accept() override;
    void reject() override;

protected:
    // This class's help table; a derived class with a table of its own
    // returns it, linked to its base class's table.
    virtual const THelpTable& HelpTable() const;
    static const THelpTable grayDialogHelpTable;

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetUpLook();
    void ApplyControlColours(QWidget* control);
    QWidget* FindControlById(int id) const;

    uint32_t helpContext = 0;
    uint32_t commonDialogHelpContext = 0;
    TScaling scaling;
};

// The dialog that answers for help asked from inside a file or font dialog
// opened from this window: the window itself, or a main window's client.
TGrayDialog* HelpOwnerOf(QWidget* opener);
// Gives a file or font dialog a Help button (and F1) when the dialog it is
// opened from set a common-dialog help context; the dialog must not be the
// platform's own (QFileDialog::DontUseNativeDialog and the like).
void OfferCommonDialogHelp(QDialog& commonDialog, QWidget* opener);
