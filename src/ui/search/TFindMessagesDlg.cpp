/*
 * Runs the modeless Find Messages window. On Find it lists each folder in the chosen scope and
 * records that folder's rows and listing counter. It hands the rows to a TMessageSearch that runs
 * on a worker thread. The worker posts each match, progress step and the end back to the GUI
 * thread as queued calls tagged with a run number, and calls from any older run are dropped.
 * Matches become TFound records, each indexed from its tree item. View, delete, move and mark read
 * first resolve a record to a present summary, act on it, then commit its folder. The worker must
 * be joined before the dialog goes away, which the destructor and done both do through StopSearch.
 */
#include "ui/search/TFindMessagesDlg.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/diagnostics/PendingError.h"
#include "core/prompter/TWaitCursor.h"
#include "core/texts/Language.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/message/TRFC822Msg.h"
#include "rules/TMailRuleSet.h"
#include "search/TMessageSearch.h"
#include "store/folders/StatusChanges.h"
#include "store/folders/TFolderSet.h"
#include "store/summaries/SummaryOrder.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/viewer/MessageViewer.h"
#include "ui/widgets/ControlId.h"
#include "ui/widgets/QtText.h"
#include "uupc/settings/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdint>

namespace {

using D = TFindMessagesDlg;

constexpr uint32_t WindowHelp = 950;
constexpr THelpEntry HelpEntries[] = {
    {D::FindText, 951},      {D::SenderCheck, 952}, {D::RecipientsCheck, 952},
    {D::SubjectCheck, 952},  {D::TextCheck, 952},   {D::ScopeList, 953},
    {D::FindButton, 951},    {D::StopButton, 951},  {D::ResultList, 954},
    {D::ViewButton, 955},    {D::MoveButton, 955},  {D::DeleteButton, 955},
    {D::MarkReadButton, 955}};

constexpr int ProgressText = 4800;    // "%d found, %d %% searched"
constexpr int FoundText = 4801;       // "%d found"
constexpr int StoppedText = 4802;     // "%d found; stopped at %d %%"
// The constructor adds these in order, so scope row n is FirstScopeText + n and matches the Scope
// enum's order.
constexpr int FirstScopeText = 4803;  // the scope list's rows, 4803 to 4806
constexpr int FirstColumnText = 4807; // the result list's column titles, 4807 to 4810
constexpr int NoFieldText = 4811;     // no field is checked
constexpr int FindCaption = 4812;

// The history is stored under the keys "Search 1" to "Search 10" of this section, newest first.
constexpr const char* HistorySection = "Find Messages";
constexpr int HistoryLength = 10;

const TDialogControl Controls[] = {
    {TControlKind::Static, -1, "&Look for:", 6, 8, 40, 10},
    {TControlKind::ComboBox, D::FindText, "", 48, 6, 216, 90},
    {TControlKind::CheckBox, D::SenderCheck, "&Sender", 48, 22, 46, 10},
    {TControlKind::CheckBox, D::RecipientsCheck, "&Recipients", 96, 22, 56, 10},
    {TControlKind::CheckBox, D::SubjectCheck, "Su&bject", 154, 22, 46, 10},
    {TControlKind::CheckBox, D::TextCheck, "Message &text", 202, 22, 62, 10},
    {TControlKind::Static, -1, "&In:", 6, 38, 40, 10},
    {TControlKind::DropDownList, D::ScopeList, "", 48, 36, 120, 60},
    {TControlKind::DefaultButton, D::FindButton, "&Find", 272, 6, 52, 14},
    {TControlKind::Button, D::StopButton, "St&op", 272, 22, 52, 14, ControlStyle::Disabled},
    {TControlKind::Button, Cm::Help, "Help", 272, 38, 52, 14},
    {TControlKind::Button, D::ViewButton, "&View", 6, 178, 50, 14, ControlStyle::Disabled},
    {TControlKind::Button, D::MoveButton, "&Move...", 60, 178, 50, 14, ControlStyle::Disabled},
    {TControlKind::Button, D::DeleteButton, "&Delete", 114, 178, 50, 14, ControlStyle::Disabled},
    {TControlKind::Button, D::MarkReadButton, "Mark re&ad", 168, 178, 50, 14,
     ControlStyle::Disabled},
    {TControlKind::Button, Cm::Cancel, "Close", 272, 178, 52, 14},
    {TControlKind::Static, D::StatusText, "", 6, 196, 318, 10},
};
const TDialogTemplate Template{"Vormel_FindMessages", "Find Messages", 330, 208, Controls};

// Where each control stays while the window is resized (left, top, right, bottom).
struct TAnchor
{
    int id;
    int left, top, right, bottom;
};
constexpr TAnchor Anchors[] = {
    {D::FindText, 0, 0, 1000, 0},          {D::FindButton, 1000, 0, 1000, 0},
    {D::StopButton, 1000, 0, 1000, 0},     {Cm::Help, 1000, 0, 1000, 0},
    {D::ResultList, 0, 0, 1000, 1000},     {D::ViewButton, 0, 1000, 0, 1000},
    {D::MoveButton, 0, 1000, 0, 1000},     {D::DeleteButton, 0, 1000, 0, 1000},
    {D::MarkReadButton, 0, 1000, 0, 1000}, {Cm::Cancel, 1000, 1000, 1000, 1000},
    {D::StatusText, 0, 1000, 1000, 1000},
};

constexpr int MinWidth = 560;
constexpr int MinHeight = 300;

// QPointer turns null when the WA_DeleteOnClose dialog is deleted, so Open then builds a new one
// and Current returns null.
QPointer<TFindMessagesDlg> current;

// Header text goes through HeaderTextToUtf8 before conversion, so encoded words in sender and
// subject show decoded.
QString HeaderQText(const SubString& value)
{
    return ToQString(HeaderTextToUtf8(value), "UTF-8");
}

// Compares only the summary's first stored range; empty ranges and a null path never match. For
// example, a range at start 4096 in path "in" matches only ("in", 4096).
bool SameRange(const std::vector<TStoredRange>& ranges, const std::string& path,
               TMessageBase::Position start)
{
    return !ranges.empty() && ranges.front().start == start && ranges.front().path &&
           *ranges.front().path == path;
}

} // namespace

// An existing window is reused and only brought forward; showNormal also restores it if it is
// minimized. The search text gets focus either way.
TFindMessagesDlg* TFindMessagesDlg::Open(TFoldersWnd& owner, TFolderSet& folders,
                                         TMailRuleSet& rules, const TFolderListBox& folderList)
{
    if (!current) {
        current = new TFindMessagesDlg(owner, folders, rules, folderList);
        current->setAttribute(Qt::WA_DeleteOnClose);
    }
    current->showNormal();
    current->raise();
    current->activateWindow();
    current->Control<QComboBox>(FindText)->setFocus();
    return current;
}

TFindMessagesDlg* TFindMessagesDlg::Current()
{
    return current;
}

TFindMessagesDlg::TFindMessagesDlg(TFoldersWnd& owner, TFolderSet& folders, TMailRuleSet& rules,
                                   const TFolderListBox& folderList)
    : TGrayDialog(&owner, Template), owner(owner), folders(folders), rules(rules),
      folderList(folderList), results(new QTreeWidget(this))
{
    setModal(false);
    SetHelpContext(WindowHelp);
    // The result list is not in the template; it sits in the dialog-unit gap between the scope row
    // (y 36 to 50) and the button row at y 178, since 52 + 122 = 174.
    const QRect place = MapDialogRect(6, 52, 318, 122);
    PlaceControl(results, ResultList, 6, 52, 318, 122);
    results->setGeometry(place);
    results->setRootIsDecorated(false);
    results->setUniformRowHeights(true);
    results->setSelectionMode(QAbstractItemView::ExtendedSelection);
    results->setAllColumnsShowFocus(true);
    QStringList titles;
    for (int column = 0; column < 4; ++column)
        titles << ToQString(LoadText(FirstColumnText + column));
    results->setHeaderLabels(titles);
    // Lets eventFilter take Return and Delete before the tree widget handles them.
    results->installEventFilter(this);
    // The tree is created after the template's controls, so it is put after the scope list in the
    // tab order.
    setTabOrder(Control<QComboBox>(ScopeList), results);

    for (const TAnchor& a : Anchors)
        Scaling().Anchor(FindControl(this, a.id), a.left, a.top, a.right, a.bottom);
    setMinimumSize(MinWidth, MinHeight);
    // The template's size is mapped from dialog units and may come out below the minimum, so the
    // window is grown to at least 560 by 300.
    resize(std::max(width(), MinWidth), std::max(height(), MinHeight));

    for (int check : {SenderCheck, RecipientsCheck, SubjectCheck, TextCheck})
        Control<QCheckBox>(check)->setChecked(true);
    auto* scope = Control<QComboBox>(ScopeList);
    for (int row = 0; row < 4; ++row)
        scope->addItem(ToQString(LoadText(FirstScopeText + row)));
    scope->setCurrentIndex(EverythingScope);
    LoadHistory();

    for (int id : {FindButton, StopButton, ViewButton, MoveButton, DeleteButton, MarkReadButton})
        RouteClicks(Control<QPushButton>(id));
    connect(results, &QTreeWidget::itemDoubleClicked, this, [this] { ViewSelected(); });
    connect(results, &QTreeWidget::itemSelectionChanged, this, &TFindMessagesDlg::EnableButtons);
    ShowStatus();
}

// The worker's lambdas use this, so the thread must be stopped and joined before any member is
// destroyed.
TFindMessagesDlg::~TFindMessagesDlg()
{
    StopSearch();
}

const THelpTable& TFindMessagesDlg::HelpTable() const
{
    static const THelpTable table{&grayDialogHelpTable, HelpEntries};
    return table;
}

void TFindMessagesDlg::Command(int id)
{
    switch (id) {
    case FindButton:
        StartSearch();
        return;
    case StopButton:
        StopSearch();
        return;
    case ViewButton:
        ViewSelected();
        return;
    case MoveButton:
        MoveSelected();
        return;
    case DeleteButton:
        DeleteSelected();
        return;
    case MarkReadButton:
        MarkSelectedRead();
        return;
    case Cm::Ok:
        // Enter in the results opens the message; anywhere else it finds.
        if (results->hasFocus())
            ViewSelected();
        else
            StartSearch();
        return;
    default:
        TGrayDialog::Command(id);
        return;
    }
}

// Stops the worker so that closing the window does not leave a search running against it.
void TFindMessagesDlg::done(int result)
{
    StopSearch();
    TGrayDialog::done(result);
}

// Only Return and Delete in the result list are consumed, opening or deleting the selection; every
// other key and object passes on.
bool TFindMessagesDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == results && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ViewSelected();
            return true;
        }
        if (key == Qt::Key_Delete) {
            DeleteSelected();
            return true;
        }
    }
    return TGrayDialog::eventFilter(watched, event);
}

// ORs one SearchField bit per checked box; with Sender and Subject checked the result is Sender |
// Subject, and 0 when none is checked.
unsigned TFindMessagesDlg::CheckedFields() const
{
    unsigned fields = 0;
    const std::pair<int, unsigned> checks[] = {{SenderCheck, SearchField::Sender},
                                               {RecipientsCheck, SearchField::Recipients},
                                               {SubjectCheck, SearchField::Subject},
                                               {TextCheck, SearchField::Text}};
    for (const auto& [id, field] : checks) {
        if (Control<QCheckBox>(id)->isChecked())
            fields |= field;
    }
    return fields;
}

void TFindMessagesDlg::StartSearch()
{
    // Stopping first joins the previous worker and bumps run. Only then may the vectors below be
    // cleared, because that run's queued calls index into them.
    StopSearch();
    auto* text = Control<QComboBox>(FindText);
    TSearchQuery query;
    // With no field checked an error box is shown and no search starts.
    if (CheckedFields() == 0) {
        ErrorBox(NoFieldText, FindCaption);
        return;
    }
    // When the query rejects the text, the search ends here silently, with the old results still
    // shown.
    if (!query.Add(CheckedFields(), text->currentText().toStdString()))
        return;
    // The text joins the history only once it has been accepted as a query.
    RememberSearch(text->currentText());
    results->clear();
    found.clear();
    searchFolders.clear();
    searchRows.clear();
    searchListings.clear();
    search = std::make_unique<TMessageSearch>(std::move(query));
    {
        const TWaitCursor wait;
        const auto scope = TSearchScope(Control<QComboBox>(ScopeList)->currentIndex());
        for (TFolder* folder : ScopeFolders(folders, scope, owner.CurrentFolder())) {
            // The main window's folder is listed as it shows it; others afresh.
            if (folder != owner.CurrentFolder() || !folder->SummariesBuilt()) {
                folders.ListFolder(*folder, rules);
                SortSummaries(folder->Summaries());
            }
            searchFolders.push_back(folder);
            searchRows.push_back(TFolderSet::ShownRows(*folder));
            // The listing counter taken now lets AddResult tell whether the stored row pointers
            // still belong to the folder's current listing.
            searchListings.push_back(folder->SummariesDropped());
            // A folder's position in searchFolders, searchRows and searchListings is the folder
            // index that AddFolder's order gives to matches.
            search->AddFolder(searchRows.back());
        }
    }
    // Each start gets a new number, so AddResult, ShowProgress and SearchEnded can ignore anything
    // left in the queue from earlier runs.
    const unsigned thisRun = ++run;
    finished = false;
    searched = 0;
    TMessageSearch* running = search.get();
    const size_t total = running->ItemCount();
    // The raw search pointer stays valid because search is replaced only in the next StartSearch,
    // after StopSearch has joined this thread.
    worker = std::thread([this, running, thisRun, total] {
        // 101 is no reachable percent, so the first progress report, even 0 %, is always posted.
        size_t lastPercent = 101;
        running->Run(
            2,
            [this, thisRun](const TSearchItem& item) {
                // The match is copied into a queued call, so AddResult and every widget update run
                // on the GUI thread, not on the worker.
                QMetaObject::invokeMethod(
                    this,
                    [this, thisRun, folder = item.folder, row = item.row, range = item.range] {
                        AddResult(thisRun, folder, row, range);
                    },
                    Qt::QueuedConnection);
            },
            [this, thisRun, total, &lastPercent](size_t done) {
                // For example, 5 of 250 items gives 2 %. A search with no items counts as 100 %.
                // Posting only on a change sends at most 101 progress calls per run.
                const size_t percent = total ? done * 100 / total : 100;
                if (percent == lastPercent)
                    return;
                lastPercent = percent;
                QMetaObject::invokeMethod(
                    this, [this, thisRun, done] { ShowProgress(thisRun, done); },
                    Qt::QueuedConnection);
            });
        // Posted after Run returns, so SearchEnded reaches the queue after every match and
        // progress call of the same run.
        QMetaObject::invokeMethod(
            this, [this, thisRun] { SearchEnded(thisRun); }, Qt::QueuedConnection);
    });
    EnableButtons();
    ShowStatus();
}

// Stop asks the search to end, and join waits for the worker. Incrementing run afterwards makes
// whatever that run still has queued be ignored.
void TFindMessagesDlg::StopSearch()
{
    if (search)
        search->Stop();
    if (worker.joinable())
        worker.join();
    // What the stopped run still sent is not shown.
    ++run;
    finished = true;
    if (results) {
        EnableButtons();
        ShowStatus();
    }
}

void TFindMessagesDlg::AddResult(unsigned ofRun, unsigned folderIndex, unsigned rowIndex,
                                 const TStoredRange& range)
{
    // Matches from a stopped or superseded run are dropped here.
    if (ofRun != run)
        return;
    TFolder* folder = searchFolders[folderIndex];
    TFound row{folder, *range.path, range.start, String()};
    // A folder listed anew since the search began has other summaries: the
    // message is looked up there.
    TListMsg* summary = nullptr;
    // A folder deleted since the search began yields no row.
    if (!InFolderSet(folder))
        return;
    // With the listing unchanged, the row pointer captured at the start is still valid. Otherwise
    // the folder was listed anew, and the message is looked up by range or Message-ID.
    if (folder->SummariesDropped() == searchListings[folderIndex])
        summary = searchRows[folderIndex][rowIndex];
    else
        summary = Resolve(row);
    if (!summary)
        return;
    row.messageId = summary->DisplayedMessage()->MessageId();
    found.push_back(row);
    auto* item = new QTreeWidgetItem();
    // The item keeps its index into found. Rows are deleted from the tree but never erased from
    // found, so these indices stay valid.
    item->setData(FolderColumn, Qt::UserRole, qulonglong(found.size() - 1));
    // The threads find in any order; the rows stand in folder and list order.
    const qulonglong place = qulonglong(folderIndex) << 32 | rowIndex;
    item->setData(DateColumn, Qt::UserRole, place);
    int before = results->topLevelItemCount();
    // A binary search for the first item whose key is not below place; the new item goes there,
    // keeping the tree in folder and row order.
    for (int low = 0; low < before;) {
        const int middle = (low + before) / 2;
        if (results->topLevelItem(middle)->data(DateColumn, Qt::UserRole).toULongLong() < place)
            low = middle + 1;
        else
            before = middle;
    }
    FillRow(*item, *folder, *summary);
    results->insertTopLevelItem(before, item);
    if (results->topLevelItemCount() == 1) {
        results->setCurrentItem(item);
        // Every date has the width of the first; measuring more rows costs.
        results->resizeColumnToContents(DateColumn);
    }
    ShowStatus();
}

// Message-driven columns use the message's displayed form. A new message is bolded in every
// column.
void TFindMessagesDlg::FillRow(QTreeWidgetItem& item, TFolder& folder, TListMsg& summary)
{
    TRFC822Msg& message = *summary.DisplayedMessage();
    item.setText(FolderColumn, ToQString(folder.Name()));
    item.setText(DateColumn, ToQString(message.DateText()));
    item.setText(SenderColumn, HeaderQText(message.SenderDisplay()));
    item.setText(SubjectColumn, HeaderQText(message.GetListSubject()));
    QFont font = results->font();
    font.setBold(IsNewMessage(message));
    for (int column = 0; column < results->columnCount(); ++column)
        item.setFont(column, font);
}

void TFindMessagesDlg::ShowProgress(unsigned ofRun, size_t done)
{
    if (ofRun != run)
        return;
    searched = done;
    ShowStatus();
}

// By now the worker has returned or is about to, so the join is short. Setting searched to the
// full count makes the status read as complete.
void TFindMessagesDlg::SearchEnded(unsigned ofRun)
{
    if (ofRun != run)
        return;
    if (worker.joinable())
        worker.join();
    finished = true;
    searched = search ? search->ItemCount() : 0;
    EnableButtons();
    ShowStatus();
}

// The status is empty before any search. While running it shows the count and percent, for example
// 3 found with 420 of 1000 items gives "3 found, 42 % searched". A stopped run shows the percent
// reached, and a finished one only the count.
void TFindMessagesDlg::ShowStatus()
{
    const int count = results->topLevelItemCount();
    const size_t total = search ? search->ItemCount() : 0;
    const int percent = total ? int(searched * 100 / total) : 100;
    String text;
    if (!search)
        text = String();
    else if (!finished)
        text = String::Format(LoadText(ProgressText).CStr(), count, percent);
    else if (search->IsStopped())
        text = String::Format(LoadText(StoppedText).CStr(), count, percent);
    else
        text = String::Format(LoadText(FoundText).CStr(), count);
    Control<QLabel>(StatusText)->setText(ToQString(text));
}

// Stop is enabled only while a worker runs and has not finished. The four action buttons need at
// least one selected row.
void TFindMessagesDlg::EnableButtons()
{
    Control<QPushButton>(StopButton)->setEnabled(IsSearching());
    const bool chosen = !results->selectedItems().isEmpty();
    for (int id : {ViewButton, MoveButton, DeleteButton, MarkReadButton})
        Control<QPushButton>(id)->setEnabled(chosen);
}

// Empty keys are skipped, so gaps in the settings do not leave blank rows. The edit field starts
// blank rather than on the newest entry.
void TFindMessagesDlg::LoadHistory()
{
    auto* box = Control<QComboBox>(FindText);
    for (int i = 1; i <= HistoryLength; ++i) {
        const String key = String::Format("Search %d", i);
        const String text = ReadString(HistorySection, key.CStr(), "");
        if (!text.IsEmpty())
            box->addItem(QString::fromUtf8(text.Text(), text.Length()));
    }
    box->setCurrentText(QString());
}

// The text moves to the front, its duplicates are dropped and the list is cut at 10. With [a, b,
// c], searching b gives [b, a, c].
void TFindMessagesDlg::RememberSearch(const QString& text)
{
    auto* box = Control<QComboBox>(FindText);
    QStringList texts{text};
    for (int i = 0; i < box->count() && texts.size() < HistoryLength; ++i) {
        if (box->itemText(i) != text)
            texts << box->itemText(i);
    }
    box->clear();
    box->addItems(texts);
    box->setCurrentIndex(0);
    // All ten keys are written every time, and unused ones are deleted, so entries beyond the new
    // list's length do not linger.
    for (int i = 1; i <= HistoryLength; ++i) {
        const String key = String::Format("Search %d", i);
        // Kept in UTF-8: a search may be in any script.
        const QByteArray utf8 = i <= texts.size() ? texts[i - 1].toUtf8() : QByteArray();
        if (utf8.isEmpty())
            DeleteKey(HistorySection, key.CStr());
        else
            WriteString(HistorySection, key.CStr(),
                        SubString(utf8.constData(), unsigned(utf8.size())), nullptr);
    }
}

// Returns null for no item or for an index outside found.
TFindMessagesDlg::TFound* TFindMessagesDlg::FoundAt(QTreeWidgetItem* item)
{
    if (!item)
        return nullptr;
    const size_t index = item->data(FolderColumn, Qt::UserRole).toULongLong();
    return index < found.size() ? &found[index] : nullptr;
}

bool TFindMessagesDlg::InFolderSet(const TFolder* folder) const
{
    return folders.Folders().FirstThat(
               [folder](const TFolder& candidate) { return &candidate == folder; }) != nullptr;
}

// A folder not yet listed is listed here, except the main window's current one, which yields null.
// A match by stored range wins; otherwise the first summary with the same non-empty Message-ID is
// returned.
TListMsg* TFindMessagesDlg::Resolve(TFound& row)
{
    TFolder* folder = row.folder;
    if (!InFolderSet(folder))
        return nullptr;
    if (!folder->SummariesBuilt()) {
        // The main window's own listing is its to make.
        if (folder == owner.CurrentFolder())
            return nullptr;
        folders.ListFolder(*folder, rules);
        SortSummaries(folder->Summaries());
    }
    TListMsg* byId = nullptr;
    for (TListMsg* summary : TFolderSet::ShownRows(*folder)) {
        if (SameRange(StoredRanges(*summary), row.path, row.start))
            return summary;
        if (!byId && !row.messageId.IsEmpty() &&
            summary->DisplayedMessage()->MessageId() == row.messageId)
            byId = summary;
    }
    // Committing moves a message that was read out of the mailbox, and a
    // moved one into another file: its Message-ID still finds it.
    return byId;
}

// Committing and then refreshing makes the main window show the change. The wait cursor covers the
// file work.
void TFindMessagesDlg::Commit(TFolder* folder)
{
    const TWaitCursor wait;
    // The main window commits the folder it shows when it lists it again.
    if (folder != owner.CurrentFolder())
        folder->Commit();
    owner.RefreshFolder(folder);
}

// A row whose message cannot be resolved only beeps. After viewing, the row is refilled so that
// its bold matches the message's state.
void TFindMessagesDlg::ViewSelected()
{
    QTreeWidgetItem* item = results->currentItem();
    TFound* row = FoundAt(item);
    TListMsg* summary = row ? Resolve(*row) : nullptr;
    if (!summary) {
        QApplication::beep();
        return;
    }
    if (!ViewMessage(*summary, owner.IsViewRaw())) {
        ReportPendingError();
        return;
    }
    FillRow(*item, *row->folder, *summary);
    owner.RepaintLists();
}

// selectedItems returns a copy, so deleting items inside the loop is fine. Rows whose delete fails
// stay in the list.
void TFindMessagesDlg::DeleteSelected()
{
    for (QTreeWidgetItem* item : results->selectedItems()) {
        TFound* row = FoundAt(item);
        TListMsg* summary = row ? Resolve(*row) : nullptr;
        if (!summary || !DeleteSummary(*summary))
            continue;
        Commit(row->folder);
        delete item;
    }
    ShowStatus();
}

// The folder chooser starts at the first selected row's folder. The same target applies to every
// selected row.
void TFindMessagesDlg::MoveSelected()
{
    const QList<QTreeWidgetItem*> items = results->selectedItems();
    TFound* first = items.isEmpty() ? nullptr : FoundAt(items.front());
    if (!first)
        return;
    TFolder* target = RunMoveMessageDlg(this, folderList, first->folder);
    if (!target)
        return;
    for (QTreeWidgetItem* item : items) {
        TFound* row = FoundAt(item);
        TListMsg* summary = row ? Resolve(*row) : nullptr;
        TFolder* source = row ? row->folder : nullptr;
        if (!summary || !MoveSummary(*summary, *source, *target))
            continue;
        Commit(source);
        owner.RefreshFolder(target);
        // The row now points to the target folder with no path, so SameRange cannot match. Resolve
        // therefore finds the moved message by its Message-ID.
        row->folder = target;
        row->path.clear();
        item->setText(FolderColumn, ToQString(target->Name()));
    }
}

// After the commit the summary is resolved again before refilling, because Commit refreshes the
// folder and may replace its summaries.
void TFindMessagesDlg::MarkSelectedRead()
{
    for (QTreeWidgetItem* item : results->selectedItems()) {
        TFound* row = FoundAt(item);
        TListMsg* summary = row ? Resolve(*row) : nullptr;
        if (!summary || !MarkSummaryRead(*summary))
            continue;
        Commit(row->folder);
        if (TListMsg* again = Resolve(*row))
            FillRow(*item, *row->folder, *again);
    }
}
