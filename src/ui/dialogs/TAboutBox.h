#pragma once

#include "core/strings/String.h"
#include "ui/widgets/TGrayDialog.h"

class QLabel;

// The about box: the program's icon and its product line.
class TAboutBox : public TGrayDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent);

    // The product name and the version: "Vormel version 1.0, rev. 00".
    static String ProductLine(unsigned major, unsigned minor, unsigned revision);
    QLabel& ProductText() const { return *productText; }

private:
    QLabel* productText;
};
