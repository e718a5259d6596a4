/*
 * Builds the main frame with a fixed object name, the application title as its caption and a
 * starting size of 582 by 313.
 */
#include "ui/TFoldersFrmWnd.h"

#include "ui/QtText.h"
#include "uupc/ApplicationValues.h"

namespace {
constexpr int DefaultWidth = 582;
constexpr int DefaultHeight = 313;
} // namespace

TFoldersFrmWnd::TFoldersFrmWnd(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Vormel_Main"));
    setWindowTitle(ToQString(AppTitle()));
    resize(DefaultWidth, DefaultHeight);
}
