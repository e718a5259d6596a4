/*
 * An application-wide event filter. For each key press into a line edit it works out whether the
 * typed or pasted text would go over maxLength, and if so shows the tip just below the field. The
 * event always passes on unchanged, so the field still refuses the text itself.
 */
#include "ui/widgets/TLengthLimitHint.h"

#include "core/diagnostics/MessageBoxes.h"
#include "ui/widgets/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

namespace {

constexpr int FieldFullText = 4860;
// A line edit's limit when nobody set one.
constexpr int NoLimit = 32767;

} // namespace

TLengthLimitHint::TLengthLimitHint(QObject* parent) : QObject(parent) {}

QString TLengthLimitHint::Text(int limit)
{
    return ToQString(FormatText(FieldFullText, {String::Format("%d", limit)}));
}

bool TLengthLimitHint::WouldOverflow(const QLineEdit& field, const QKeyEvent& key)
{
    const int limit = field.maxLength();
    // Fields at the default limit, and read-only fields, never get the tip.
    if (limit >= NoLimit || field.isReadOnly())
        return false;
    qsizetype added = 0;
    if (key.matches(QKeySequence::Paste))
        added = QApplication::clipboard()->text().size();
    else if (!(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
             !key.text().isEmpty() && key.text().at(0).isPrint())
        added = key.text().size();
    // The selection is replaced, so it is subtracted. With limit 10, 10 characters and 3 selected,
    // typing one character leaves 8, and no tip is shown.
    return added > 0 && field.text().size() - field.selectedText().size() + added > limit;
}

bool TLengthLimitHint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field && WouldOverflow(*field, *static_cast<QKeyEvent*>(event)))
            QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                               Text(field->maxLength()), field);
    }
    return QObject::eventFilter(watched, event);
}
