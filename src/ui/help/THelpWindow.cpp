/*
 * Shows the help pages compiled into the resources in a single help window. A context number
 * becomes a page by scanning a tab-separated map of numbers and page names, falling back to the
 * contents page. ShowHelpWindow looks for an existing THelpWindow among the top-level widgets and
 * creates one if there is none. It reparents the window to the current owner, and ShowContext then
 * loads the page and brings the window forward. The window deletes itself when closed, so the next
 * request builds a new one.
 */
#include "ui/help/THelpWindow.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/texts/Language.h"
#include "ui/application/Resources.h"
#include "ui/main/MainWindowHandle.h"
#include "ui/widgets/QtText.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int ProductName = 4001;
constexpr int HelpTitle = 4780;
constexpr int ContentsButton = 4781;
constexpr int BackButton = 4782;
constexpr int ForwardButton = 4783;
constexpr int InitialWidth = 640;
constexpr int InitialHeight = 480;

const QString HelpDirectory = QStringLiteral("qrc:/help/");

QString HelpText(int id)
{
    return ToQString(LoadText(id));
}

// The map's page for a context, or an empty text.
QString MappedPage(uint32_t context)
{
    // The map is a resource file, so the resources are initialised before it is opened.
    InitResources();
    QFile map(QStringLiteral(":/help/contexts.txt"));
    // Context 0 and a map that cannot be opened both give the empty text, which HelpPageOf turns
    // into the contents page.
    if (context == 0 || !map.open(QIODevice::ReadOnly))
        return QString();
    QTextStream lines(&map);
    while (!lines.atEnd()) {
        const QString line = lines.readLine();
        // Lines starting with # are skipped, as is any line without exactly two tab-separated
        // fields or whose first field is not a number. The first match wins: for example, the line
        // "42\tpage.html#part" answers context 42 with "page.html#part".
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool isNumber = false;
        if (fields.size() == 2 && fields[0].toUInt(&isNumber) == context && isNumber)
            return fields[1].trimmed();
    }
    return QString();
}

QToolButton* NavigationButton(QWidget* parent, QStyle::StandardPixmap picture, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

} // namespace

QUrl HelpContentsPage()
{
    return QUrl(HelpDirectory + QStringLiteral("index.html"));
}

QUrl HelpPageOf(uint32_t context)
{
    const QString page = MappedPage(context);
    // A page from the map may carry an anchor after #, which QUrl keeps as its fragment.
    return page.isEmpty() ? HelpContentsPage() : QUrl(HelpDirectory + page);
}

THelpWindow::THelpWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    InitResources();
    // The window is freed when closed, so ShowHelpWindow finds none afterwards and builds a new
    // one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ToQString(FormatText(HelpTitle, {LoadText(ProductName)})));
    setWindowIcon(LoadIcon(ProgramIcon));
    browser = new QTextBrowser(this);
    QFile css(QStringLiteral(":/help/help.css"));
    // Without the stylesheet resource, the pages show in the browser's default style.
    if (css.open(QIODevice::ReadOnly))
        browser->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));
    QToolButton* contents =
        NavigationButton(this, QStyle::SP_DirHomeIcon, HelpText(ContentsButton));
    QToolButton* back = NavigationButton(this, QStyle::SP_ArrowBack, HelpText(BackButton));
    QToolButton* forward = NavigationButton(this, QStyle::SP_ArrowForward, HelpText(ForwardButton));
    // Back and forward start disabled; the browser's backwardAvailable and forwardAvailable
    // signals then keep them in step with its history.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QToolButton::clicked, this,
            [this] { browser->setSource(HelpContentsPage()); });
    connect(back, &QToolButton::clicked, browser, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, browser, &QTextBrowser::forward);
    connect(browser, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser);
    resize(InitialWidth, InitialHeight);
    AddCloseKeys();
}

// Esc and the desktop's close key (Ctrl+W) close the help as other viewers.
void THelpWindow::AddCloseKeys()
{
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
}

// Loads the page, then shows and raises the window. For a page with an anchor, it scrolls there on
// a zero-delay timer. The browser is the timer's context, so the scroll is dropped if the browser
// is destroyed first.
void THelpWindow::ShowContext(uint32_t context)
{
    const QUrl page = HelpPageOf(context);
    // setSource also adds the page to the browser's history, which is what enables the back
    // button.
    browser->setSource(page);
    show();
    raise();
    activateWindow();
    // A page set before the window had its size cannot scroll to its section yet.
    if (page.hasFragment())
        QTimer::singleShot(0, browser, [this, page] { browser->scrollToAnchor(page.fragment()); });
}

QUrl THelpWindow::CurrentPage() const
{
    return browser->source();
}

THelpWindow* ShowHelpWindow(QWidget* requester, uint32_t context)
{
    // While a modal dialog runs, Qt blocks input to windows outside its family, so the active
    // modal widget is preferred as owner.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner && requester)
        owner = requester->window();
    if (!owner)
        owner = MainWindowHandle();
    THelpWindow* help = nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // The assignment in the condition leaves help at the first THelpWindow found, or null if
        // there is none.
        if ((help = qobject_cast<THelpWindow*>(window)))
            break;
    }
    if (!help) {
        help = new THelpWindow(owner);
    } else if (help->parentWidget() != owner) {
        const QRect place = help->geometry();
        help->setParent(owner, help->windowFlags());
        help->setGeometry(place);
    }
    help->ShowContext(context);
    return help;
}
