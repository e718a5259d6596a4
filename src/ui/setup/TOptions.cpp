/*
 * Runs the Options dialog, which edits the settings file through its controls. The constructor
 * reads the settings into the controls. Each MIME-type row keeps its viewer command, and each
 * character-set row its fonts, as item data, and edits change only that data until OK. A focus-out
 * from a watched field is queued in pendingChecks and checked on the next event-loop turn, once
 * the new focus widget is known; a failed check shows a message and puts the focus back. OK runs
 * the outstanding checks, then Save clears and rewrites the sections. Show keeps at most one
 * dialog alive through the instance pointer.
 */
#include "ui/setup/TOptions.h"

#include "compose/assembly/MessageSplitter.h"
#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "core/texts/Language.h"
#include "mime/charsets/CharsetSettings.h"
#include "mime/viewers/MimeViewers.h"
#include "platform/files/FileSystem.h"
#include "ui/setup/TODEdit.h"
#include "ui/widgets/ControlId.h"
#include "ui/widgets/ProgramChooser.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/SortedPlace.h"
#include "ui/widgets/TFontCache.h"
#include "uupc/programs/VirusCheck.h"
#include "uupc/settings/Settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <limits>

// Lets TCharsetFonts values sit in the QVariant item data of character-set rows and be read back
// with value<TTwoStr>().
Q_DECLARE_METATYPE(TCharsetFonts)

namespace {

namespace Ctl {
// Ids of the template's controls and of the two font fields placed by the constructor.
// ReceiptsYes, ReceiptsNo and ReceiptsAsk must stay consecutive, because LoadOtherSettings adds
// the stored policy to ReceiptsYes and Save subtracts ReceiptsYes from the checked button's id.
constexpr int MimeType = 1610;
constexpr int Application = 1611;
constexpr int BrowseViewer = 1612;
constexpr int Charset = 1620;
constexpr int MonospacedFont = 1621;
constexpr int MonospacedEnhanced = 1622;
constexpr int ChooseMonospaced = 1623;
constexpr int ProportionalFont = 1624;
constexpr int ProportionalEnhanced = 1625;
constexpr int ChooseProportional = 1626;
constexpr int DefaultCharset = 1627;
constexpr int MaxSendSize = 1630;
constexpr int ReceiptsYes = 1640;
constexpr int ReceiptsNo = 1641;
constexpr int ReceiptsAsk = 1642;
constexpr int OtherSettings = 1643;
constexpr int ShowHtmlAsText = 1644;
constexpr int VirusScanner = 1650;
constexpr int ScanExtensions = 1651;
constexpr int BrowseScanner = 1652;
} // namespace Ctl

namespace Help {
// Help contexts, joined to controls by HelpEntries; several controls share one context.
constexpr uint32_t Options = 800;
constexpr uint32_t MimeType = 801;
constexpr uint32_t Viewer = 802;
constexpr uint32_t Charset = 804;
constexpr uint32_t Font = 805;
constexpr uint32_t MaxSendSize = 806;
constexpr uint32_t Enhanced = 807;
constexpr uint32_t Receipts = 808;
constexpr uint32_t VirusScanner = 809;
constexpr uint32_t ScanExtensions = 810;
} // namespace Help

namespace Text {
// Ids of the texts that ErrorBox and LoadText show.
constexpr int MimeTypeNeedsSubtype = 4129;
constexpr int MimeTypeCaption = 4130;
constexpr int ApplicationCaption = 4131;
constexpr int SelectViewer = 4132;
constexpr int MaxSendSizeRange = 4135;
constexpr int SelectVirusScanner = 4210;
constexpr int ApplicationNeedsExtension = 4266;
constexpr int InputErrorCaption = 4608;
} // namespace Text

// Section and key names in the settings file.
constexpr const char* ViewersSection = "MIME Viewers";
constexpr const char* VirusSection = "Virus Detection";
constexpr const char* FontsSection = "CharacterSet Fonts";
constexpr const char* SettingsSection = "Settings";
constexpr const char* ScannerKey = "Virus scanner";
constexpr const char* ExtensionsKey = "Scan extensions";
constexpr const char* CharsetKey = "CharacterSet";
constexpr const char* MaxSendKey = "Max Send Msg kB";
constexpr const char* ReceiptsKey = "Send Receipts";
constexpr const char* HtmlAsTextKey = "Show HTML as text";
constexpr const char* SuggestedScanner = "clamscan";
constexpr const char* DefaultCharsetName = "US-ASCII";
constexpr int DefaultMaxSend = DefaultMaxSendKb;
// The range LeaveMaxSendSize accepts. Five digits admit 99999 while typing, which is refused when
// the field is left.
constexpr int MinMaxSend = 2;
constexpr int MaxMaxSend = 32767;
constexpr int MaxSendDigits = 5;
constexpr int DefaultReceipts = 1;
// Longest text of the combo boxes' edit fields and the font fields; LeaveMimeType also truncates
// to it.
constexpr int NameLimit = 40;
constexpr int CommandLimit = 144;
// Separates a viewer's program from its extension. LeaveApplication requires it, and
// SaveMimeViewers rebuilds a default viewer as program + mark + extension to compare against.
const QString ExtensionMark = QStringLiteral(" *.");

// Layout in dialog units. The two font fields are absent and are placed by the constructor into
// the gaps at x 72, y 129 and y 146. The Group style on the Yes button starts the radio group that
// the constructor's receipts member takes.
const TDialogControl Controls[] = {
    {TControlKind::GroupBox, -1, "Viewers", 4, 2, 272, 47},
    {TControlKind::Static, -1, "MIME &Type:", 10, 15, 60, 8},
    {TControlKind::ComboBox, Ctl::MimeType, "", 72, 13, 130, 100},
    {TControlKind::Static, -1, "&Application:", 10, 32, 60, 8},
    {TControlKind::Edit, Ctl::Application, "", 72, 30, 180, 12},
    {TControlKind::Button, Ctl::BrowseViewer, "...", 256, 30, 14, 12},
    {TControlKind::GroupBox, -1, "Virus detection", 4, 52, 272, 46},
    {TControlKind::Static, -1, "&Virus scanner:", 10, 65, 60, 8},
    {TControlKind::Edit, Ctl::VirusScanner, "", 72, 63, 180, 12},
    {TControlKind::Button, Ctl::BrowseScanner, "...", 256, 63, 14, 12},
    {TControlKind::Static, -1, "Scan e&xtensions:", 10, 81, 60, 8},
    {TControlKind::Edit, Ctl::ScanExtensions, "", 72, 79, 198, 12},
    {TControlKind::GroupBox, -1, "Fonts", 4, 101, 272, 65},
    {TControlKind::Static, -1, "C&haracter Set:", 10, 114, 60, 8},
    {TControlKind::ComboBox, Ctl::Charset, "", 72, 112, 110, 100},
    {TControlKind::CheckBox, Ctl::DefaultCharset, "De&fault", 190, 113, 60, 10},
    {TControlKind::Static, -1, "&Proportional:", 10, 131, 60, 8},
    {TControlKind::CheckBox, Ctl::ProportionalEnhanced, "&Enhanced", 200, 130, 52, 10},
    {TControlKind::Button, Ctl::ChooseProportional, "...", 256, 129, 14, 13},
    {TControlKind::Static, -1, "&Monospaced:", 10, 148, 60, 8},
    {TControlKind::CheckBox, Ctl::MonospacedEnhanced, "Enhance&d", 200, 147, 52, 10},
    {TControlKind::Button, Ctl::ChooseMonospaced, "...", 256, 146, 14, 13},
    {TControlKind::GroupBox, Ctl::OtherSettings, "Other settings", 4, 169, 272, 42},
    {TControlKind::Static, -1, "Max send si&ze (kB):", 10, 182, 80, 8},
    {TControlKind::Edit, Ctl::MaxSendSize, "", 92, 180, 30, 12},
    {TControlKind::CheckBox, Ctl::ShowHtmlAsText, "Sho&w HTML as text", 140, 181, 120, 10},
    {TControlKind::Static, -1, "Send receipts:", 10, 197, 80, 8},
    {TControlKind::RadioButton, Ctl::ReceiptsYes, "&Yes", 92, 196, 36, 10, ControlStyle::Group},
    {TControlKind::RadioButton, Ctl::ReceiptsNo, "&No", 132, 196, 36, 10},
    {TControlKind::RadioButton, Ctl::ReceiptsAsk, "As&k", 172, 196, 36, 10},
    {TControlKind::DefaultButton, Cm::Ok, "&OK", 168, 216, 50, 14},
    {TControlKind::Button, Cm::Cancel, "&Cancel", 226, 216, 50, 14},
};

const TDialogTemplate Template{"Vormel_Options", "Options", 280, 236, Controls};

// Maps control ids to help contexts for optionsHelpTable.
const THelpEntry HelpEntries[] = {
    {Ctl::MimeType, Help::MimeType},
    {Ctl::Application, Help::Viewer},
    {Ctl::BrowseViewer, Help::Viewer},
    {Ctl::Charset, Help::Charset},
    {Ctl::MonospacedFont, Help::Font},
    {Ctl::ChooseMonospaced, Help::Font},
    {Ctl::ProportionalFont, Help::Font},
    {Ctl::ChooseProportional, Help::Font},
    {Ctl::MonospacedEnhanced, Help::Enhanced},
    {Ctl::ProportionalEnhanced, Help::Enhanced},
    {Ctl::MaxSendSize, Help::MaxSendSize},
    {Ctl::ReceiptsYes, Help::Receipts},
    {Ctl::ReceiptsNo, Help::Receipts},
    {Ctl::ReceiptsAsk, Help::Receipts},
    {Ctl::VirusScanner, Help::VirusScanner},
    {Ctl::BrowseScanner, Help::VirusScanner},
    {Ctl::ScanExtensions, Help::ScanExtensions},
};

// The row whose text equals text, ASCII letters without regard to case; -1 when none.
int FindName(const QComboBox& box, const QString& text)
{
    // Both sides are converted to String before comparing, so equality follows String's rule. The
    // scan is linear and returns the first match.
    const String name = FromQString(text);
    for (int row = 0; row < box.count(); ++row) {
        if (FromQString(box.itemText(row)) == name)
            return row;
    }
    return -1;
}

// Adds a row in its alphabetical place; its index.
int AddSorted(QComboBox& box, const QString& text, const QVariant& data)
{
    // The predicate is true for rows that text sorts before, ignoring case. SortedPlace turns that
    // into the insertion row, and insertItem shifts the later rows down by one.
    const int row = SortedPlace(box.count(), [&](int at) {
        return QString::compare(text, box.itemText(at), Qt::CaseInsensitive) < 0;
    });
    box.insertItem(row, text, data);
    return row;
}

// The edit field shows the selected row's text: a row is chosen, not typed anew.
bool IsSelected(const QComboBox& box)
{
    // False when the user typed over the selection, even if only the case differs. The Leave
    // functions then treat the text as a new entry.
    return box.currentIndex() >= 0 && box.itemText(box.currentIndex()) == box.currentText();
}

void Select(QComboBox& box, int row)
{
    // setEditText is also needed when row is already current: setCurrentIndex then changes
    // nothing, and the typed text would stay, leaving IsSelected false.
    box.setCurrentIndex(row);
    box.setEditText(box.itemText(row));
}

// "text/plain" becomes "Text/Plain": lower case, the type's and the
// subtype's first letters upper case.
QString NormalMimeType(const QString& text)
{
    // Example: "TEXT/html" is lowered to "text/html" and then raised to "Text/Html". "text/" keeps
    // its trailing slash as "Text/", since there is no letter after it.
    QString type = text.toLower();
    if (!type.isEmpty())
        type[0] = type[0].toUpper();
    const qsizetype slash = type.indexOf(QLatin1Char('/'));
    if (slash >= 0 && slash + 1 < type.size())
        type[slash + 1] = type[slash + 1].toUpper();
    return type;
}

int SystemFontHeight()
{
    // The pixel height Qt actually resolved for the application font, which display fonts are
    // scaled from.
    return QFontInfo(QApplication::font()).pixelSize();
}

// The face of a font specification at the system font's height, doubled when enhanced.
QFont DisplayFontOf(const TCharsetFont& spec)
{
    QFont font(ToQString(spec.face));
    // With a 13-pixel system font, an enhanced face is set at 26 pixels. TODEdit draws it smoothed
    // down to 13.
    font.setPixelSize(SystemFontHeight() * (spec.mayBeDoubled ? 2 : 1));
    // A stored weight of 950 becomes 900; a weight of 0 or less means Normal.
    font.setWeight(spec.weight > 0 ? QFont::Weight(std::clamp(spec.weight, 100, 900))
                                   : QFont::Normal);
    font.setItalic(spec.italic);
    return font;
}

bool IsWidthStyle(const QString& style)
{
    // Compiled once and matched anywhere in the style name, without regard to case.
    static const QRegularExpression width(
        QStringLiteral("condensed|narrow|compressed|expanded|extended|wide"),
        QRegularExpression::CaseInsensitiveOption);
    return style.contains(width);
}

// The family's style nearest to the font's weight and slant, upright width
// first: the font dialog otherwise starts on the family's first style, which
// may be a condensed italic one.
QString NearestStyle(const QFont& font)
{
    const QString family = font.family();
    QString nearest;
    int nearestDistance = std::numeric_limits<int>::max();
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString& style : styles) {
        // A slant mismatch (10000) outweighs a width style (1000), which outweighs any weight gap
        // (at most 800). Example for upright 700: "Bold" scores 0, "Bold Condensed" 1000, "Bold
        // Italic" 10000. On a tie the first style is kept.
        const int distance = std::abs(QFontDatabase::weight(family, style) - font.weight()) +
                             (QFontDatabase::italic(family, style) != font.italic() ? 10000 : 0) +
                             (IsWidthStyle(style) ? 1000 : 0);
        if (distance < nearestDistance) {
            nearest = style;
            nearestDistance = distance;
        }
    }
    // Empty when the database lists no styles for the family.
    return nearest;
}

void ShowFont(TODEdit& field, QCheckBox& enhanced, const TCharsetFont& spec)
{
    // The Enhanced box is cleared whenever the row has no font of this kind.
    enhanced.setChecked(spec.present && spec.mayBeDoubled);
    if (!spec.present) {
        field.clear();
        field.ClearDisplayFont();
        return;
    }
    field.setText(ToQString(spec.face));
    // Shows the start of a face name that is longer than the field.
    field.setCursorPosition(0);
    field.SetDisplayFont(DisplayFontOf(spec), spec.mayBeDoubled);
}

// The widget with a control id that holds w: the combo box of its edit field.
QWidget* FieldOf(QWidget* w)
{
    // Focus events on a combo box arrive from its inner line edit, which has id 0. The loop climbs
    // to the combo box, and returns null when no ancestor has an id.
    while (w && ControlId(w) == 0)
        w = w->parentWidget();
    return w;
}

bool Holds(const QWidget* field, const QWidget* w)
{
    // A null widget is held by nothing.
    return w && (w == field || field->isAncestorOf(w));
}

} // namespace

const THelpTable TOptions::optionsHelpTable{&grayDialogHelpTable, HelpEntries};
QPointer<TOptions> TOptions::instance;

// The font fields are new TODEdit widgets rather than template controls. receipts is the button
// group of the Yes radio button.
TOptions::TOptions(QWidget* parent)
    : TGrayDialog(parent, Template), mimeTypes(Control<QComboBox>(Ctl::MimeType)),
      application(Control<QLineEdit>(Ctl::Application)),
      virusScanner(Control<QLineEdit>(Ctl::VirusScanner)),
      scanExtensions(Control<QLineEdit>(Ctl::ScanExtensions)),
      charsets(Control<QComboBox>(Ctl::Charset)),
      isDefault(Control<QCheckBox>(Ctl::DefaultCharset)), proportionalFont(new TODEdit(this)),
      proportionalEnhanced(Control<QCheckBox>(Ctl::ProportionalEnhanced)),
      monospacedFont(new TODEdit(this)),
      monospacedEnhanced(Control<QCheckBox>(Ctl::MonospacedEnhanced)),
      maxSendSize(Control<QLineEdit>(Ctl::MaxSendSize)),
      receipts(Control<QRadioButton>(Ctl::ReceiptsYes)->group())
{
    SetHelpContext(Help::Options);
    // Gives the font fields the ids that HelpEntries and FieldOf use, in the places the template
    // leaves free.
    PlaceControl(proportionalFont, Ctl::ProportionalFont, 72, 129, 124, 13);
    PlaceControl(monospacedFont, Ctl::MonospacedFont, 72, 146, 124, 13);
    // Connected before loading, so the Select calls in the loaders already update the application
    // and font fields.
    ConnectControls();

    // Wait cursor while the settings file is read.
    ThePrompter().SetWaitCursor(true);
    LoadMimeTypes();
    virusScanner->setText(ToQString(ReadString(VirusSection, ScannerKey, DefaultVirusScanner)));
    scanExtensions->setText(
        ToQString(ReadString(VirusSection, ExtensionsKey, DefaultScanExtensions)));
    LoadCharsets();
    LoadOtherSettings();
    ThePrompter().SetWaitCursor(false);
    mimeTypes->setFocus();
}

TOptions::~TOptions()
{
    // Clears the pointer early, so Instance() returns null for the rest of the destruction.
    if (instance == this)
        instance = nullptr;
}

void TOptions::Show(QWidget* owner)
{
    // WA_DeleteOnClose deletes a closed dialog and nulls instance. The next Show therefore builds
    // a fresh dialog from the settings file, which is how Cancel forgets every edit.
    if (!instance) {
        instance = new TOptions(owner);
        instance->setAttribute(Qt::WA_DeleteOnClose);
    }
    instance->showNormal();
    instance->raise();
    instance->activateWindow();
}

TOptions* TOptions::Instance()
{
    return instance;
}

const THelpTable& TOptions::HelpTable() const
{
    return optionsHelpTable;
}

void TOptions::ConnectControls()
{
    // NoInsert stops Enter from adding typed text as a row, and no completer overwrites the typing
    // with an existing row. New rows come only from LeaveMimeType and LeaveCharset.
    for (QComboBox* box : {mimeTypes, charsets}) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->lineEdit()->setMaxLength(NameLimit);
    }
    for (QLineEdit* field : {application, virusScanner, scanExtensions})
        field->setMaxLength(CommandLimit);
    proportionalFont->setMaxLength(NameLimit);
    monospacedFont->setMaxLength(NameLimit);
    maxSendSize->setMaxLength(MaxSendDigits);

    // The font fields sit between their labels and their check boxes.
    const auto labels = findChildren<QLabel*>();
    // The template made each font label the buddy of its Enhanced check box. The accelerators are
    // moved to the font fields.
    for (QLabel* label : labels) {
        if (label->buddy() == proportionalEnhanced)
            label->setBuddy(proportionalFont);
        else if (label->buddy() == monospacedEnhanced)
            label->setBuddy(monospacedFont);
    }
    // Inserts each font field after the control before it and ahead of its check box.
    setTabOrder(isDefault, proportionalFont);
    setTabOrder(proportionalFont, proportionalEnhanced);
    setTabOrder(Control<QWidget>(Ctl::ChooseProportional), monospacedFont);
    setTabOrder(monospacedFont, monospacedEnhanced);

    connect(mimeTypes, &QComboBox::currentIndexChanged, this, &TOptions::ShowApplication);
    connect(charsets, &QComboBox::currentIndexChanged, this, &TOptions::ShowFonts);
    // Every edit of the size text passes through KeepDigits.
    connect(maxSendSize, &QLineEdit::textChanged, this, &TOptions::KeepDigits);
    // Only these fields have rules; the virus fields are not checked.
    for (QWidget* field : {static_cast<QWidget*>(mimeTypes), static_cast<QWidget*>(application),
                           static_cast<QWidget*>(charsets), static_cast<QWidget*>(maxSendSize)})
        WatchFocus(field);
}

void TOptions::WatchFocus(QWidget* field)
{
    // A combo box's focus lives in its line edit, so the filter goes on both. FieldOf maps the
    // line edit back to the box.
    field->installEventFilter(this);
    if (auto* box = qobject_cast<QComboBox*>(field))
        box->lineEdit()->installEventFilter(this);
}

void TOptions::LoadMimeTypes()
{
    // Rows from the settings file go in first, so a stored viewer wins over a suggestion for the
    // same type; FindName keeps out duplicates.
    for (const String& type : ReadKeyNames(ViewersSection)) {
        if (FindName(*mimeTypes, ToQString(type)) < 0)
            AddSorted(*mimeTypes, ToQString(type),
                      ToQString(ReadString(ViewersSection, type.CStr(), "")));
    }
    for (const TViewerSuggestion& suggestion : SuggestedViewers()) {
        if (FindName(*mimeTypes, ToQString(suggestion.type)) < 0)
            AddSorted(*mimeTypes, ToQString(suggestion.type), ToQString(suggestion.viewer));
    }
    // Called directly, because Select emits no change when row 0 is already current.
    if (mimeTypes->count() > 0)
        Select(*mimeTypes, 0);
    ShowApplication();
}

void TOptions::LoadCharsets()
{
    for (const String& name : ReadKeyNames(FontsSection)) {
        if (FindName(*charsets, ToQString(name)) < 0)
            AddSorted(
                *charsets, ToQString(name),
                QVariant::fromValue(ParseCharsetFonts(ReadString(FontsSection, name.CStr(), ""))));
    }
    // US-ASCII always has a row, with no fonts.
    if (FindName(*charsets, QString::fromLatin1(DefaultCharsetName)) < 0)
        AddSorted(*charsets, QString::fromLatin1(DefaultCharsetName),
                  QVariant::fromValue(TTwoStr()));
    // The global DefaultCharset function, not the member accessor of the same name.
    defaultCharset = ::DefaultCharset();
    // A default that has no row falls back to row 0.
    Select(*charsets, std::max(0, FindName(*charsets, ToQString(defaultCharset))));
    ShowFonts();
}

void TOptions::LoadOtherSettings()
{
    maxSendSize->setText(QString::number(ReadInt(SettingsSection, MaxSendKey, DefaultMaxSend)));
    const int policy = ReadInt(SettingsSection, ReceiptsKey, DefaultReceipts);
    // A stored policy outside 0 to 2 checks no button, and Save then writes no policy.
    if (policy >= 0 && policy <= 2)
        Control<QRadioButton>(Ctl::ReceiptsYes + policy)->setChecked(true);
    Control<QCheckBox>(Ctl::ShowHtmlAsText)
        ->setChecked(ReadBool(SettingsSection, HtmlAsTextKey, true));
}

TTwoStr TOptions::FontsAt(int row) const
{
    // Row -1, the value for an empty combo box, yields empty fonts.
    if (row < 0 || row >= charsets->count())
        return TTwoStr();
    // value<TTwoStr>() gives default fonts if the data holds another type.
    return charsets->itemData(row).value<TTwoStr>();
}

void TOptions::SetFontsAt(int row, const TTwoStr& fonts)
{
    charsets->setItemData(row, QVariant::fromValue(fonts));
}

TCharsetFont& TOptions::FontOf(TTwoStr& fonts, bool monospaced)
{
    return monospaced ? fonts.fixed : fonts.proportional;
}

void TOptions::ShowApplication()
{
    const int row = mimeTypes->currentIndex();
    application->setText(row >= 0 ? mimeTypes->itemData(row).toString() : QString());
}

void TOptions::ShowFonts()
{
    const int row = charsets->currentIndex();
    const TTwoStr fonts = FontsAt(row);
    ShowFont(*proportionalFont, *proportionalEnhanced, fonts.proportional);
    ShowFont(*monospacedFont, *monospacedEnhanced, fonts.fixed);
    isDefault->setChecked(row >= 0 && FromQString(charsets->itemText(row)) == defaultCharset);
}

void TOptions::SetEnhanced(bool monospaced, bool enhanced)
{
    const int row = charsets->currentIndex();
    // Works on a copy, stored back only for a row that has this font. ShowFonts runs in every
    // case, so a box ticked without a font is cleared again.
    TTwoStr fonts = FontsAt(row);
    TCharsetFont& spec = FontOf(fonts, monospaced);
    if (row >= 0 && spec.present) {
        spec.mayBeDoubled = enhanced;
        SetFontsAt(row, fonts);
    }
    ShowFonts();
}

void TOptions::ChooseFont(bool monospaced)
{
    const int row = charsets->currentIndex();
    if (row < 0)
        return;
    TTwoStr fonts = FontsAt(row);
    TCharsetFont& spec = FontOf(fonts, monospaced);
    // Only scalable fonts are offered, and only monospaced ones for the monospaced slot.
    QFontDialog dialog(this);
    QFontDialog::FontDialogOptions options =
        QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts;
    if (monospaced)
        options |= QFontDialog::MonospacedFonts;
    dialog.setOptions(options);
    if (spec.present) {
        // The dialog starts at the undoubled system height, on the family style nearest the stored
        // weight and slant.
        QFont current = DisplayFontOf(spec);
        current.setPixelSize(SystemFontHeight());
        current.setStyleName(NearestStyle(current));
        dialog.setCurrentFont(current);
    }
    // The help context is set only while the dialog is open.
    SetCommonDialogHelpContext(Help::Font);
    OfferCommonDialogHelp(dialog, this);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    SetCommonDialogHelpContext(0);
    if (!chosen)
        return;
    const QFont font = dialog.selectedFont();
    spec.present = true;
    // Weights are rounded down to hundreds: 650 becomes 600. Size is not stored, and mayBeDoubled
    // keeps its value.
    spec.weight = std::clamp(font.weight() / 100, 0, 9) * 100;
    spec.italic = font.italic();
    spec.face = FromQString(font.family());
    SetFontsAt(row, fonts);
    ShowFonts();
}

void TOptions::BrowseProgram(QLineEdit& field, int titleId, uint32_t helpContext)
{
    String path = FromQString(field.text());
    // The scanner of today's Linux systems, when it is installed.
    if (&field == virusScanner && path.IsEmpty())
        path = FindProgram(SuggestedScanner);
    SetCommonDialogHelpContext(helpContext);
    const bool chosen = ChooseProgram(this, LoadText(titleId), path);
    SetCommonDialogHelpContext(0);
    if (!chosen)
        return;
    field.setText(ToQString(path));
    // The viewer is stored at once, because LeaveApplication runs only when the field loses the
    // focus.
    if (&field == application && mimeTypes->currentIndex() >= 0)
        mimeTypes->setItemData(mimeTypes->currentIndex(), field.text());
}

void TOptions::KeepDigits()
{
    const QString text = maxSendSize->text();
    QString digits;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    if (digits == text)
        return;
    // Example: typing "a" into "123" after "12" gives "12a3" with the cursor at 3. The digits are
    // "123" and the cursor moves to 3 - 1 = 2. setText emits textChanged again, but that call
    // finds only digits and returns.
    const int cursor = maxSendSize->cursorPosition() - int(text.size() - digits.size());
    maxSendSize->setText(digits);
    maxSendSize->setCursorPosition(std::max(0, cursor));
}

bool TOptions::eventFilter(QObject* watched, QEvent* event)
{
    // While checking, the focus moves caused by a message box and its return are not queued. Focus
    // lost to a popup or to another window is also ignored.
    if (event->type() == QEvent::FocusOut && !checking) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* field = FieldOf(qobject_cast<QWidget*>(watched));
        if (field && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            pendingChecks.emplace_back(field);
            // Deferred, so RunPendingChecks can see where the focus went. Each focus-out adds its
            // own timer.
            QTimer::singleShot(0, this, &TOptions::RunPendingChecks);
        }
    }
    return TGrayDialog::eventFilter(watched, event);
}

void TOptions::RunPendingChecks()
{
    // The first timer drains the queue; the later ones find it empty.
    if (pendingChecks.empty() || checking)
        return;
    QWidget* focus = QApplication::focusWidget();
    // Leaving for Cancel or another window checks nothing yet: OK still will.
    if (!focus || focus->window() != this || ControlId(focus) == Cm::Cancel)
        return;
    LeavePendingFields();
}

bool TOptions::LeavePendingFields()
{
    // Fields are checked in the order they were left; a deleted field's pointer is null and is
    // skipped.
    const QWidget* focus = QApplication::focusWidget();
    while (!pendingChecks.empty()) {
        QWidget* field = pendingChecks.front();
        pendingChecks.erase(pendingChecks.begin());
        // A field the focus came back to is checked when it is left again.
        if (field && !Holds(field, focus) && !LeaveField(field))
            return false;
    }
    return true;
}

bool TOptions::LeaveField(QWidget* field)
{
    if (field == mimeTypes)
        return LeaveMimeType();
    if (field == application)
        return LeaveApplication();
    // The charset check cannot fail; the later comparison does not match, and the function returns
    // true.
    if (field == charsets)
        LeaveCharset();
    if (field == maxSendSize)
        return LeaveMaxSendSize();
    return true;
}

bool TOptions::Refuse(QWidget* field, int textId, int captionId)
{
    // checking stays set across the message box and the refocus, so their focus events queue
    // nothing. The queue is cleared so other fields are not checked while this one is wrong.
    // activateWindow brings the dialog back in front after the box.
    checking = true;
    ErrorBox(textId, captionId);
    pendingChecks.clear();
    activateWindow();
    field->setFocus();
    checking = false;
    return false;
}

bool TOptions::LeaveMimeType()
{
    // Empty text is accepted unchanged, and so is text that still shows the selected row. Other
    // text is normalized and then matches an existing row or adds one without a viewer;
    // "text/x-foo" becomes "Text/X-foo".
    const QString text = mimeTypes->currentText().left(NameLimit).trimmed();
    if (!text.isEmpty() && !text.contains(QLatin1Char('/')))
        return Refuse(mimeTypes, Text::MimeTypeNeedsSubtype, Text::MimeTypeCaption);
    if (text.isEmpty() || IsSelected(*mimeTypes))
        return true;
    const QString type = NormalMimeType(text);
    int row = FindName(*mimeTypes, type);
    if (row < 0)
        row = AddSorted(*mimeTypes, type, QString());
    Select(*mimeTypes, row);
    ShowApplication();
    return true;
}

bool TOptions::LeaveApplication()
{
    const QString text = application->text();
    // An empty command is allowed; any other command must contain " *.".
    if (!text.isEmpty() && !text.contains(ExtensionMark))
        return Refuse(application, Text::ApplicationNeedsExtension, Text::ApplicationCaption);
    if (mimeTypes->currentIndex() >= 0)
        mimeTypes->setItemData(mimeTypes->currentIndex(), text);
    return true;
}

void TOptions::LeaveCharset()
{
    // New names are stored in upper case with empty fonts. FindName still finds an existing row
    // whatever case was typed.
    const QString text = charsets->currentText().trimmed();
    if (text.isEmpty() || IsSelected(*charsets))
        return;
    int row = FindName(*charsets, text);
    if (row < 0)
        row = AddSorted(*charsets, text.toUpper(), QVariant::fromValue(TTwoStr()));
    Select(*charsets, row);
    ShowFonts();
}

bool TOptions::LeaveMaxSendSize()
{
    const QString text = maxSendSize->text();
    // Empty is accepted, and Save writes the default.
    if (text.isEmpty())
        return true;
    // KeepDigits leaves only digits here; "0", "1" and "40000" are refused.
    const int size = text.toInt();
    if (size < MinMaxSend || size > MaxMaxSend)
        return Refuse(maxSendSize, Text::MaxSendSizeRange, Text::InputErrorCaption);
    return true;
}

void TOptions::Command(int id)
{
    switch (id) {
    case Cm::Ok:
        // What moving the focus to OK would check: the fields left last, the
        // field with the focus, and the size that every sent message obeys.
        if (!LeavePendingFields() || !LeaveField(FieldOf(focusWidget())) || !LeaveMaxSendSize())
            return;
        Save();
        // The font cache is emptied once the new fonts are written.
        TheFontCache().Clear();
        TGrayDialog::Command(id);
        break;
    case Ctl::BrowseViewer:
        BrowseProgram(*application, Text::SelectViewer, Help::Viewer);
        break;
    case Ctl::BrowseScanner:
        BrowseProgram(*virusScanner, Text::SelectVirusScanner, Help::VirusScanner);
        break;
    case Ctl::DefaultCharset:
        // The check box cannot be unticked by clicking: it is set again, and it clears only when
        // ShowFonts shows another row. The new default reaches the file only on OK.
        if (charsets->currentIndex() >= 0)
            defaultCharset = FromQString(charsets->currentText());
        isDefault->setChecked(true);
        break;
    case Ctl::ProportionalEnhanced:
        SetEnhanced(false, proportionalEnhanced->isChecked());
        break;
    case Ctl::MonospacedEnhanced:
        SetEnhanced(true, monospacedEnhanced->isChecked());
        break;
    case Ctl::ChooseProportional:
        ChooseFont(false);
        break;
    case Ctl::ChooseMonospaced:
        ChooseFont(true);
        break;
    default:
        // Cancel and other commands go to the base dialog.
        TGrayDialog::Command(id);
        break;
    }
}

void TOptions::Save()
{
    ThePrompter().SetWaitCursor(true);
    WriteString(VirusSection, ScannerKey, FromQString(virusScanner->text()), DefaultVirusScanner);
    WriteString(VirusSection, ExtensionsKey, FromQString(scanExtensions->text()),
                DefaultScanExtensions);
    SaveMimeViewers();
    SaveCharsetFonts();
    WriteString(SettingsSection, CharsetKey, defaultCharset, DefaultCharsetName);
    const QString size = maxSendSize->text();
    // Empty text saves the default size.
    WriteInt(SettingsSection, MaxSendKey, size.isEmpty() ? DefaultMaxSend : size.toInt(),
             DefaultMaxSend);
    if (QAbstractButton* checked = receipts->checkedButton())
        WriteInt(SettingsSection, ReceiptsKey, ControlId(checked) - Ctl::ReceiptsYes,
                 DefaultReceipts);
    WriteBool(SettingsSection, HtmlAsTextKey, Control<QCheckBox>(Ctl::ShowHtmlAsText)->isChecked(),
              true);
    ThePrompter().SetWaitCursor(false);
}

void TOptions::SaveMimeViewers()
{
    // Deleting the section first drops any row whose viewer is now empty or equal to the default.
    DeleteSection(ViewersSection);
    for (int row = 0; row < mimeTypes->count(); ++row) {
        const String type = FromQString(mimeTypes->itemText(row));
        const String viewer = FromQString(mimeTypes->itemData(row).toString());
        if (viewer.IsEmpty())
            continue;
        String program;
        String extension;
        // A viewer equal to the type's default, program + " *." + extension, is left out of the
        // file.
        if (DefaultViewer(type, program, extension) &&
            viewer == program + FromQString(ExtensionMark) + extension)
            continue;
        WriteString(ViewersSection, type.CStr(), viewer, nullptr);
    }
}

void TOptions::SaveCharsetFonts()
{
    // The section is rebuilt from the rows; rows whose fonts format to nothing are not written.
    DeleteSection(FontsSection);
    for (int row = 0; row < charsets->count(); ++row) {
        const String value = FormatCharsetFonts(FontsAt(row));
        if (!value.IsEmpty())
            WriteString(FontsSection, FromQString(charsets->itemText(row)).CStr(), value, nullptr);
    }
}
