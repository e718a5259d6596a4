#pragma once

#include <QObject>

class QKeyEvent;
class QLineEdit;

// Tells the user, in a tip at the field, that a text field with a length
// limit is full when a typed or pasted character would not fit, instead of
// dropping the character without a sign. Installed once on the application,
// it watches every line edit whose limit is below the toolkit's own.
class TLengthLimitHint : public QObject
{
    Q_OBJECT

public:
    explicit TLengthLimitHint(QObject* parent = nullptr);

    // The tip's text for a field of that many characters.
    static QString Text(int limit);
    // Whether what the key would insert no longer fits into the field.
    static bool WouldOverflow(const QLineEdit& field, const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
