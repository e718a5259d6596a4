/*
 * Runs a non-native Qt file dialog for picking a program, with a proxy model that hides
 * non-executable files while the programs filter is selected. The command line in path sets the
 * start folder and the preselected file, and both name filters come from the string table,
 * rewritten to match every name. The filterSelected signal switches the proxy between programs
 * only and everything. On acceptance path is replaced by the first selected file.
 */
#include "ui/widgets/ProgramChooser.h"

#include "core/texts/Language.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TGrayDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace {

constexpr int ProgramsFilterText = 4134;
constexpr int AllFilesFilterText = 4137;
const QString ProgramsFolder = QStringLiteral("/usr/bin");

// Hides the files that cannot be run while the programs filter is chosen.
class TProgramFilter : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetProgramsOnly(bool only)
    {
        programsOnly = only;
        // invalidateFilter makes the view run filterAcceptsRow again on every row.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (!programsOnly)
            return true;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Without a file system source model nothing is hidden.
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        // Folders stay visible so the user can still move between them while only programs are
        // shown.
        return info.isDir() || info.isExecutable();
    }

private:
    bool programsOnly = true;
};

// A filter of the string table ("Programs (*.exe)") for every file name: Unix
// programs have no extension of their own.
QString AnyNameFilter(int textId)
{
    const QString text = ToQString(LoadText(textId));
    // Text before the first '(' is kept; a text without '(' is kept whole.
    const QString description = text.section(QLatin1Char('('), 0, 0).trimmed();
    return description + QStringLiteral(" (*)");
}

QString StartFolder(const String& commandLine)
{
    // The program is the text up to the first space; a relative name or a folder that does not
    // exist falls back to the programs folder.
    const QString program = ToQString(commandLine).section(QLatin1Char(' '), 0, 0);
    const QFileInfo info(program);
    if (info.isAbsolute() && info.dir().exists())
        return info.absolutePath();
    return ProgramsFolder;
}

// The program of the command line when it names one that exists: the
// dialog starts with it chosen.
QString StartProgram(const String& commandLine)
{
    const QFileInfo info(ToQString(commandLine).section(QLatin1Char(' '), 0, 0));
    return info.isAbsolute() && info.isFile() ? info.absoluteFilePath() : QString();
}

} // namespace

bool ChooseProgram(QWidget* owner, const String& title, String& path)
{
    QFileDialog dialog(owner, ToQString(title), StartFolder(path));
    // The proxy model takes effect only in Qt's own dialog, not in a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Owned by the dialog, so it goes when the dialog on the stack does.
    auto* filter = new TProgramFilter(&dialog);
    dialog.setProxyModel(filter);
    const QString programs = AnyNameFilter(ProgramsFilterText);
    dialog.setNameFilters({programs, AnyNameFilter(AllFilesFilterText)});
    // The chosen text is compared with the programs filter text, so choosing "All files" lifts the
    // filter; the proxy starts programs-only, matching the first filter.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, filter,
        [filter, programs](const QString& chosen) { filter->SetProgramsOnly(chosen == programs); });
    if (const QString program = StartProgram(path); !program.isEmpty())
        dialog.selectFile(program);
    OfferCommonDialogHelp(dialog, owner);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // On cancel or an empty selection path is left as it was.
    path = FromQString(dialog.selectedFiles().constFirst());
    return true;
}
