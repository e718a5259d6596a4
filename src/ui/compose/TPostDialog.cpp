/*
 * Builds the Post window from a fixed control template and fills it from a news article. The
 * constructor clears the mail-only fields and keeps just the news folders that allow posting.
 * SetupWindow, after the base, anchors the extra controls, then shows subject, keywords and
 * expiry, lists the groups and takes the field snapshot for IsChanged. CanSend and CanHold also
 * check the Expires date. TransferToMessage writes subject, keywords, expiry and the chosen groups
 * back into the article, the groups both as a comma list in to and as folder pointers.
 */
#include "ui/compose/TPostDialog.h"

#include "compose/message/TNewsOutMsg.h"
#include "core/dates/DateTime.h"
#include "mime/codecs/EncodedWords.h"
#include "news/spool/TNewsFolder.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TExtListBox.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>
#include <cstring>

namespace {

using namespace ComposeId;

constexpr int NewsgroupsLabel = 1234;
constexpr int KeywordsLabel = 1235;
constexpr int MaxKeywords = 254;
constexpr int MaxExpires = 26;

// Remove starts disabled; the base window enables it while an attachment row is selected.
const TDialogControl PostControls[] = {
    {TControlKind::Static, SubjectLabel, "Su&bject", 6, 8, 44, 8},
    {TControlKind::Edit, Subject, "", 52, 6, 190, 12},
    {TControlKind::Static, NewsgroupsLabel, "&Newsgroups", 6, 24, 44, 8},
    {TControlKind::ListBox, Newsgroups, "", 52, 22, 190, 44,
     ControlStyle::Sorted | ControlStyle::MultiSelect},
    {TControlKind::Static, KeywordsLabel, "&Keywords", 6, 72, 44, 8},
    {TControlKind::Edit, Keywords, "", 52, 70, 190, 12},
    {TControlKind::Edit, Body, "", 6, 88, 236, 80, ControlStyle::MultiLine},
    {TControlKind::Button, Send, "&Send", 250, 6, 64, 14},
    {TControlKind::Button, Hold, "&Hold", 250, 23, 64, 14},
    {TControlKind::Button, Cm::Cancel, "Cancel", 250, 40, 64, 14},
    {TControlKind::Static, ExpiresLabel, "Ex&pires", 250, 62, 64, 8},
    {TControlKind::Edit, Expires, "", 250, 72, 64, 12},
    {TControlKind::Static, AttachmentsLabel, "A&ttachments:", 6, 174, 80, 8},
    {TControlKind::ListBox, Attachments, "", 6, 184, 236, 36},
    {TControlKind::Button, Add, "A&dd...", 250, 184, 64, 14},
    {TControlKind::Button, Remove, "Re&move", 250, 202, 64, 14, ControlStyle::Disabled},
};

const TDialogTemplate PostTemplate{"Vormel_PostMessage", "Post Article", 320, 226, PostControls};

constexpr uint32_t PostHelp = 450;
// Hold, Send and Cancel all share the window's own help context.
const std::array<THelpEntry, 11> PostHelpEntries{{
    {Subject, 451},
    {Newsgroups, 452},
    {Keywords, 453},
    {Expires, 454},
    {Hold, PostHelp},
    {Send, PostHelp},
    {Cm::Cancel, PostHelp},
    {Body, 455},
    {Attachments, 456},
    {Add, 456},
    {Remove, 456},
}};

} // namespace

TPostDialog::TPostDialog(QWidget* parent, std::unique_ptr<TNewsOutMsg> article,
                         const std::vector<TFolder*>& folders)
    : TOutDialog(parent, PostTemplate, std::move(article)),
      newsgroupList(Control<TExtListBox>(Newsgroups)), keywordsField(Control<QLineEdit>(Keywords)),
      expiresField(Control<QLineEdit>(Expires))
{
    SetHelpContext(PostHelp);
    TOutMsg& out = Message();
    // An article never carries CC or the mail options, so they are cleared whatever the message
    // held.
    out.cc = String();
    out.send8Bit = false;
    out.wantReceipt = false;
    out.sign = false;
    out.encrypt = false;
    // Null folders, folders that are not news folders and groups that do not allow posting are
    // skipped; the vector index later becomes each row's data.
    for (TFolder* folder : folders) {
        if (folder && folder->IsNewsFolder() && folder->PostingAllowed())
            newsgroups.push_back(folder);
    }
    keywordsField->setMaxLength(MaxKeywords);
    expiresField->setMaxLength(MaxExpires);
    // The filter lets leaving Expires recheck the buttons; see eventFilter.
    expiresField->installEventFilter(this);
    connect(newsgroupList, &QListWidget::itemSelectionChanged, this,
            &TPostDialog::SelectionChanged);
}

TNewsOutMsg& TPostDialog::Article() const
{
    return static_cast<TNewsOutMsg&>(Message());
}

bool TPostDialog::IsFollowUp() const
{
    return Message().GetKind() == OutKind::FollowUp;
}

void TPostDialog::SetupWindow()
{
    TOutDialog::SetupWindow();
    for (int id : {Newsgroups, Keywords})
        Scaling().Anchor(Control<QWidget>(id), 0, 0, 1000, 0);
    for (int id : {ExpiresLabel, Expires})
        Scaling().Anchor(Control<QWidget>(id), 1000, 0, 1000, 0);
    TNewsOutMsg& article = Article();
    // A follow-up's subject starts as "Re: " and the article's, ready to send.
    ShowDecoded(article.subject, article.subjectCharset, SubjectField());
    ListNewsgroups();
    keywordsField->setText(Utf8ToQString(HeaderTextToUtf8(article.keywords)));
    // An expiry of 0 means none, and the field stays empty.
    if (article.expires != 0)
        expiresField->setText(ToQString(FormatDateTime(article.expires)));
    UpdateSendButtons();
    // Taken after all fields are filled, so filling them does not count as a change.
    RememberFields();
    // A follow-up's subject is already filled, so the body gets the focus.
    if (IsFollowUp())
        BodyField().setFocus();
    else
        SubjectField().setFocus();
}

QString TPostDialog::FieldsState() const
{
    QString state = TOutDialog::FieldsState() + QLatin1Char('\n') + keywordsField->text() +
                    QLatin1Char('\n') + expiresField->text();
    for (int row = 0; row < newsgroupList->count(); ++row)
        state += newsgroupList->item(row)->isSelected() ? QLatin1Char('+') : QLatin1Char('-');
    return state;
}

// The groups that allow posting, those of the article's Newsgroups chosen;
// a follow-up keeps only those.
void TPostDialog::ListNewsgroups()
{
    // Keeps SelectionChanged from running while rows are added and chosen; for a follow-up it
    // would otherwise choose every row.
    const QSignalBlocker quiet(newsgroupList);
    for (size_t i = 0; i < newsgroups.size(); ++i)
        newsgroupList->AddString(newsgroups[i]->Name(), long(i));
    String names = Article().to;
    // Names are split at spaces and commas and compared case-sensitively; empty names never match.
    // Example: "comp.a, comp.b" chooses the rows "comp.a" and "comp.b".
    while (!names.IsEmpty()) {
        const String name = String::NextToken(names, " ,");
        for (int row = 0; row < newsgroupList->count(); ++row) {
            if (!name.IsEmpty() &&
                std::strcmp(newsgroupList->ItemText(row).CStr(), name.CStr()) == 0)
                newsgroupList->item(row)->setSelected(true);
        }
    }
    if (!IsFollowUp())
        return;
    // Counting down keeps the indices of rows not yet visited valid while rows are deleted.
    for (int row = newsgroupList->count() - 1; row >= 0; --row) {
        if (!newsgroupList->item(row)->isSelected())
            delete newsgroupList->takeItem(row);
    }
}

// A follow-up goes to all of the article's groups: none can be dropped.
void TPostDialog::SelectionChanged()
{
    if (!IsFollowUp()) {
        UpdateSendButtons();
        return;
    }
    // Blocks this slot from re-entering itself; any row the user unselects in a follow-up is
    // chosen again at once.
    const QSignalBlocker quiet(newsgroupList);
    for (int row = 0; row < newsgroupList->count(); ++row)
        newsgroupList->item(row)->setSelected(true);
}

bool TPostDialog::ExpiresValid()
{
    const QString text = expiresField->text();
    // An empty field is valid; otherwise ParseUserDate returning 0 means the text could not be
    // read.
    if (text.isEmpty() || ParseUserDate(FromQString(text)) != 0)
        return true;
    // Because CanSend and CanHold call this, an unreadable date moves the focus to Expires
    // whenever the buttons are updated.
    expiresField->setFocus();
    return false;
}

bool TPostDialog::CanSend()
{
    // Sending also needs at least one chosen group.
    return TOutDialog::CanSend() && !newsgroupList->selectedItems().isEmpty() && ExpiresValid();
}

bool TPostDialog::CanHold()
{
    return ExpiresValid();
}

void TPostDialog::TransferToMessage()
{
    TOutDialog::TransferToMessage();
    TNewsOutMsg& article = Article();
    article.subject = QStringToUtf8(SubjectField().text());
    article.keywords = QStringToUtf8(keywordsField->text());
    article.expires = ParseUserDate(FromQString(expiresField->text()));
    String names;
    // The groups are rebuilt each time, so repeated transfers do not duplicate them.
    article.groups.clear();
    for (int row = 0; row < newsgroupList->count(); ++row) {
        if (!newsgroupList->item(row)->isSelected())
            continue;
        // Each name is added with a leading comma that Mid(1) drops later: rows "a" and "b" give
        // ",a,b", then "a,b".
        names += "," + newsgroupList->ItemText(row);
        article.groups.push_back(
            static_cast<TNewsFolder*>(newsgroups[size_t(newsgroupList->ItemData(row))]));
    }
    article.to = names.IsEmpty() ? String() : String(names.Mid(1));
}

bool TPostDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == expiresField && event->type() == QEvent::FocusOut)
        UpdateSendButtons();
    // The event always continues to the base filter; checking the buttons does not consume it.
    return TOutDialog::eventFilter(watched, event);
}

const THelpTable& TPostDialog::HelpTable() const
{
    // Chains to the shared window's table, which chains to the gray dialog's.
    static const THelpTable table{&TOutDialog::HelpTable(), PostHelpEntries};
    return table;
}
