/*
 * Gives every dialog a grey palette from its constructor and recolours controls as the style
 * polishes them and again on show. The template constructor builds the controls and routes button
 * clicks to Command. accept, reject, F1 and the Help command all pass through Command, so a
 * derived override sees them. Help contexts come from a chain of help tables, most derived first.
 * The owner-draw requests go back to the control. The free functions let a file or font dialog
 * reach its opener's help through a QPointer.
 */
#include "ui/widgets/TGrayDialog.h"

#include "ui/help/THelpWindow.h"
#include "ui/widgets/ControlId.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TOwnerDrawControl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QShortcut>

namespace {
const QColor Gray(192, 192, 192);
const QColor GrayText(128, 128, 128); // the system's colour of disabled texts
} // namespace

// An empty table without a base ends every help table chain.
const THelpTable TGrayDialog::grayDialogHelpTable{nullptr, {}};

TGrayDialog::TGrayDialog(QWidget* parent) : QDialog(parent), scaling(*this)
{
    SetUpLook();
}

TGrayDialog::TGrayDialog(QWidget* parent, const TDialogTemplate& dialogTemplate)
    : QDialog(parent), scaling(*this)
{
    SetUpLook();
    setObjectName(QString::fromLatin1(dialogTemplate.name));
    setWindowTitle(ToQString(dialogTemplate.caption));
    // The template's size is in dialog units, mapped to pixels through the base units of the
    // dialog's current font, so SetUpLook and the font must come first.
    resize(MapDialogRect(0, 0, dialogTemplate.cx, dialogTemplate.cy).size());
    CreateTemplateControls(*this, dialogTemplate.controls, BaseUnits());
    // Only template controls that are buttons get their clicks routed to Command.
    for (const auto& control : dialogTemplate.controls) {
        if (auto* button = Control<QAbstractButton>(control.id))
            RouteClicks(button);
    }
}

void TGrayDialog::SetUpLook()
{
    QPalette look = palette();
    look.setColor(QPalette::Window, Gray);
    // Disabled texts over the grey must stay readable.
    look.setColor(QPalette::Disabled, QPalette::WindowText, GrayText);
    look.setColor(QPalette::Disabled, QPalette::ButtonText, GrayText);
    setPalette(look);
    setAutoFillBackground(true);
}

// Buttons and texts are drawn over the grey; the list of a combo box is grey.
void TGrayDialog::ApplyControlColours(QWidget* control)
{
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        QPalette look = box->view()->palette();
        look.setColor(QPalette::Base, Gray);
        box->view()->setPalette(look);
    } else if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control)) {
        // Turning off the fill lets the grey window show behind buttons and labels.
        control->setAutoFillBackground(false);
    }
}

bool TGrayDialog::event(QEvent* event)
{
    // ChildPolished comes as each child finishes polishing, including children added after the
    // dialog is shown.
    if (event->type() == QEvent::ChildPolished) {
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            ApplyControlColours(child);
    }
    return QDialog::event(event);
}

void TGrayDialog::showEvent(QShowEvent* event)
{
    // Only direct children are recoloured here.
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        ApplyControlColours(child);
    QDialog::showEvent(event);
}

void TGrayDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Resizes while minimized are not passed to the scaling.
    if (!window()->isMinimized())
        scaling.Resize(size());
}

void TGrayDialog::keyPressEvent(QKeyEvent* event)
{
    // Only F1 without modifiers is taken; any other combination is passed on.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        Command(Cm::ContextHelp);
        return;
    }
    QDialog::keyPressEvent(event);
}

const THelpTable& TGrayDialog::HelpTable() const
{
    return grayDialogHelpTable;
}

uint32_t TGrayDialog::HelpContextOf(const QWidget* control) const
{
    // A part of a control (the edit field of a combo box) answers as the control.
    while (control && control != this && ControlId(control) == 0)
        control = control->parentWidget();
    // Walking up to the dialog, or to no widget, yields id 0, which skips the tables.
    const int id = control && control != this ? ControlId(control) : 0;
    if (id != 0) {
        // The tables are searched from the most derived class to its bases, and the first match
        // wins. So a derived class's entry for an id overrides the base's entry, and an id found
        // in no table falls back to helpContext.
        for (const THelpTable* table = &HelpTable(); table; table = table->base) {
            for (const THelpEntry& entry : table->entries) {
                if (entry.controlId == id)
                    return entry.context;
            }
        }
    }
    return helpContext;
}

bool TGrayDialog::CommonDialogHelp()
{
    if (commonDialogHelpContext == 0)
        return false;
    ShowHelp(commonDialogHelpContext);
    return true;
}

void TGrayDialog::Command(int id)
{
    switch (id) {
    case Cm::Ok:
    case Cm::Cancel:
        // An embedded dialog is not a window and stays. done gets the command id, so the result
        // code is 1 for OK and 2 for Cancel.
        if (isWindow())
            done(id);
        break;
    case Cm::ContextHelp:
        ShowHelp(HelpContextOf(focusWidget()));
        break;
    case Cm::Help:
        ShowHelp(helpContext);
        break;
    default:
        break;
    }
}

void TGrayDialog::accept()
{
    // Enter and Escape arrive here and are turned into commands, so a Command override decides
    // whether the dialog closes.
    Command(Cm::Ok);
}

void TGrayDialog::reject()
{
    Command(Cm::Cancel);
}

void TGrayDialog::RouteClicks(QAbstractButton* button)
{
    connect(button, &QAbstractButton::clicked, this, [this, button] {
        // A button without a control id (0) sends no command.
        if (const int id = ControlId(button))
            Command(id);
    });
}

void TGrayDialog::ShowHelp(uint32_t context)
{
    ShowHelpWindow(this, context);
}

void TGrayDialog::EvDrawItem(TOwnerDrawControl& control, TItemPainter& painter,
                             const TItemDrawState& state, int index)
{
    control.DrawItem(painter, state, index);
}

int TGrayDialog::EvMeasureItem(TOwnerDrawControl& control, int index)
{
    return control.MeasureItem(index);
}

int TGrayDialog::EvCompareItem(TOwnerDrawControl& control, const TOwnerDrawListBoxItem& first,
                               const TOwnerDrawListBoxItem& second)
{
    return control.CompareItem(first, second);
}

void TGrayDialog::EvDeleteItem(TOwnerDrawControl& control, TOwnerDrawListBoxItem* item)
{
    control.DeleteItem(item);
}

TDialogBaseUnits TGrayDialog::BaseUnits() const
{
    return DialogBaseUnits(font());
}

QRect TGrayDialog::MapDialogRect(int x, int y, int cx, int cy) const
{
    return ::MapDialogRect(x, y, cx, cy, BaseUnits());
}

void TGrayDialog::PlaceControl(QWidget* control, int id, int x, int y, int cx, int cy)
{
    SetControlId(control, id);
    control->setGeometry(MapDialogRect(x, y, cx, cy));
}

QWidget* TGrayDialog::FindControlById(int id) const
{
    return FindControl(this, id);
}

TGrayDialog* HelpOwnerOf(QWidget* opener)
{
    // Walks up from the opener. A main window counts when its central widget is a TGrayDialog.
    for (QWidget* window = opener; window; window = window->parentWidget()) {
        if (auto* dialog = qobject_cast<TGrayDialog*>(window))
            return dialog;
        if (auto* frame = qobject_cast<QMainWindow*>(window)) {
            if (auto* client = qobject_cast<TGrayDialog*>(frame->centralWidget()))
                return client;
        }
    }
    return nullptr;
}

void OfferCommonDialogHelp(QDialog& commonDialog, QWidget* opener)
{
    TGrayDialog* owner = HelpOwnerOf(opener);
    if (!owner || owner->CommonDialogHelpContext() == 0)
        return;
    // The help lambda holds a QPointer, so if the owner is destroyed while the common dialog is
    // open, Help does nothing.
    const QPointer<TGrayDialog> answering(owner);
    const auto help = [answering] {
        if (answering)
            answering->CommonDialogHelp();
    };
    // A Help button is added only when the dialog has a button box; F1 is always added.
    if (auto* buttons = commonDialog.findChild<QDialogButtonBox*>())
        QObject::connect(buttons->addButton(QDialogButtonBox::Help), &QPushButton::clicked,
                         &commonDialog, help);
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &commonDialog);
    QObject::connect(key, &QShortcut::activated, &commonDialog, help);
}
