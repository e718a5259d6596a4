#include "ui/viewer/TViewMessageFrm.h"

#include "core/diagnostics/PendingError.h"
#include "mime/message/TRFCMessage.h"
#include "ui/application/Resources.h"
#include "ui/main/MainWindowHandle.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/viewer/TViewMessageDlg.h"

#include <QShortcut>

namespace {
constexpr int CannotOpenText = 4268;
constexpr int ViewerIcon = 22;
constexpr uint32_t ViewerHelp = 1000;
} // namespace

TViewMessageFrm* TViewMessageFrm::Open(TRFCMessage& entity, bool raw, bool shown)
{
    auto* frame = new TViewMessageFrm(entity, raw);
    if (!frame->client->Built()) {
        if (PendingErrorId() == 0)
            SetPendingError(CannotOpenText);
        delete frame;
        return nullptr;
    }
    entity.SetViewWindow(frame);
    if (shown)
        frame->ShowAgain();
    return frame;
}

TViewMessageFrm::TViewMessageFrm(TRFCMessage& entity, bool raw)
    : QWidget(MainWindowHandle(), Qt::Window), entity(&entity)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("View Message"));
    setWindowIcon(LoadIcon(ViewerIcon));
    client = new TViewMessageDlg(this, entity, raw);
    resize(TViewMessageDlg::InitialWidth, TViewMessageDlg::InitialHeight);
    client->SetUp();
    FitHeight();
    connect(client, &TViewMessageDlg::contentHeightChanged, this, &TViewMessageFrm::FitHeight);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] {
        if (TFoldersWnd* main = TFoldersWnd::Instance())
            main->ShowHelpContext(ViewerHelp);
    });
}

TViewMessageFrm::~TViewMessageFrm()
{
    if (entity)
        entity->SetViewWindow(nullptr);
}

void TViewMessageFrm::FitHeight()
{
    const int content = std::clamp(client->ContentHeight(), 1, QWIDGETSIZE_MAX);
    setMaximumHeight(content);
    if (height() > content)
        resize(width(), content);
}

void TViewMessageFrm::ShowAgain()
{
    showNormal();
    raise();
    activateWindow();
}

void TViewMessageFrm::EntityGone()
{
    entity = nullptr;
    client->EntityGone();
    close();
}

void TViewMessageFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    client->setGeometry(rect());
}
