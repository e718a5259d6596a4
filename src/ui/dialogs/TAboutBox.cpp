/*
 * Builds the about box from a fixed template of an icon, a text line and an OK button. It then
 * fills the icon from the program's resources and the line from the product name and the
 * compiled-in version.
 */
#include "ui/dialogs/TAboutBox.h"

#include "Version.h"
#include "core/texts/Language.h"
#include "ui/application/Resources.h"
#include "ui/widgets/QtText.h"

#include <QLabel>

namespace {

constexpr int ProductLineId = 1710;
constexpr int IconId = 1711;
constexpr int ProductName = 4001;
constexpr int IconSize = 32;

const TDialogControl Controls[] = {
    {TControlKind::Static, IconId, "", 8, 8, 20, 20},
    {TControlKind::Static, ProductLineId, "", 36, 13, 132, 10},
    {TControlKind::DefaultButton, Cm::Ok, "OK", 66, 36, 44, 14},
};

const TDialogTemplate Template{"dlgAbout", "About Vormel", 176, 56, Controls};

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : TGrayDialog(parent, Template), productText(Control<QLabel>(ProductLineId))
{
    Control<QLabel>(IconId)->setPixmap(LoadIcon(ProgramIcon).pixmap(IconSize, IconSize));
    productText->setText(ToQString(ProductLine(VersionMajor, VersionMinor, VersionRevision)));
}

// With major 1, minor 2 and revision 3 the suffix reads " version 1.2, rev. 03". %02u pads the
// revision to two digits, while major and minor take as many as they need.
String TAboutBox::ProductLine(unsigned major, unsigned minor, unsigned revision)
{
    return LoadText(ProductName) +
           String::Format(" version %u.%u, rev. %02u", major, minor, revision);
}
