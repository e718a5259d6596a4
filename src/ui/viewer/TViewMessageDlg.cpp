/*
 * Builds and scrolls the viewer's content. The constructor runs BuildView, which calls the Add
 * methods to append boxes, header lines, text views, attachment rows and pictures to the gadget
 * tree rooted at content. Each entity is registered so that control ids 2i and 2i + 1 lead back to
 * registry entry i. SetUp must run before the view is used, because it sets the scroll unit to one
 * font line and lays the tree out. The scroll bar counts in units, and ScrollOffset turns them
 * into pixels for painting; scroll bar actions are remembered so that scrolling can move the focus
 * onto a visible control.
 */
#include "ui/viewer/TViewMessageDlg.h"

#include "core/diagnostics/PendingError.h"
#include "core/prompter/TPrompter.h"
#include "mime/entities/BuildView.h"
#include "mime/message/TRFCMessage.h"
#include "mime/viewers/MimeViewers.h"
#include "platform/system/Associations.h"
#include "ui/application/Resources.h"
#include "ui/layout/ControlGadget.h"
#include "ui/layout/TTallWindow.h"
#include "ui/layout/TextGadget.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/viewer/TIconButton.h"
#include "ui/viewer/TMsgText.h"
#include "ui/viewer/TPictureView.h"
#include "ui/viewer/TViewMessageContainer.h"
#include "ui/widgets/ControlId.h"
#include "ui/widgets/QtText.h"

#include <QFileInfo>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {

// Where a header line's label and value start, and the least room after a label.
constexpr int HeaderLabelLeft = 8;
constexpr int HeaderValueLeft = 80;
constexpr int HeaderLabelGap = 6;

// Help context that Command sets while a save dialog is open and resets to 0 afterwards.
constexpr uint32_t SaveHelp = 180;
// One grey level, used for all three channels of the viewport background.
constexpr int LightGrey = 192;

// Box handles given to the entity are the viewer's own boxes.
TViewBox* AsBox(TViewMessageContainer* container)
{
    // A box handle is just the container's address; BoxOf casts it back, and a null handle stands
    // for the top box.
    return reinterpret_cast<TViewBox*>(container);
}

// The icon of the program the desktop opens the type with, else the program's
// own generic one.
QPixmap OpenIcon(const SubString& type)
{
    // An absolute path is loaded as a file and any other name is looked up in the icon theme; an
    // empty or null icon falls back to the bundled bitmap.
    const QString name = ToQString(MimeTypeIcon(type));
    QIcon icon;
    if (!name.isEmpty())
        icon = QFileInfo(name).isAbsolute() ? QIcon(name) : QIcon::fromTheme(name);
    if (!icon.isNull())
        return icon.pixmap(32, 32);
    return QPixmap::fromImage(LoadBitmap("Vormel_Open"));
}

QPixmap SaveIcon()
{
    return QPixmap::fromImage(LoadBitmap("Vormel_SaveAs"));
}

// The scroll bar's actions that move by a line or a page.
struct TStepAction
{
    TTextScroller::Action action;
    QAbstractSlider::SliderAction slider;
};
// Used in both directions: ActionOf maps slider actions to scroller actions, and ScrollBy maps
// scroller actions back to slider triggers.
constexpr TStepAction StepActions[] = {
    {TTextScroller::LineUp, QAbstractSlider::SliderSingleStepSub},
    {TTextScroller::LineDown, QAbstractSlider::SliderSingleStepAdd},
    {TTextScroller::PageUp, QAbstractSlider::SliderPageStepSub},
    {TTextScroller::PageDown, QAbstractSlider::SliderPageStepAdd},
};

// The scroller action of a scroll bar action: any but a step moves the thumb.
TTextScroller::Action ActionOf(int sliderAction)
{
    // Any slider action missing from the table, such as SliderMove or SliderToMinimum, comes back
    // as Thumb.
    for (const TStepAction& step : StepActions) {
        if (step.slider == sliderAction)
            return step.action;
    }
    return TTextScroller::Thumb;
}

} // namespace

TViewMessageDlg::TViewMessageDlg(QWidget* parent, TRFCMessage& entity, bool raw)
    : QAbstractScrollArea(parent)
{
    ThePrompter().SetWaitCursor(true);
    setObjectName(QStringLiteral("Vormel_ViewMessage"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Window, QColor(LightGrey, LightGrey, LightGrey));
    viewport()->setPalette(colours);
    viewport()->setAutoFillBackground(true);
    resize(InitialWidth, InitialHeight);
    // The top box spans the viewport, and its entity is the whole message.
    content = std::make_unique<TViewMessageContainer>(*this, &entity);
    content->SetRect(viewport()->rect());
    registry.reserve(raw ? 1 : 100);
    // The action is stored when it is triggered and read back in scrollContentsBy once the value
    // has moved.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { pendingAction = action; });
    // BuildView calls back into the Add methods below while the wait cursor is shown.
    built = BuildView(entity, raw, *this);
    ThePrompter().SetWaitCursor(false);
}

TViewMessageDlg::~TViewMessageDlg() = default;

QWidget* TViewMessageDlg::Window()
{
    // Gadgets place their controls in the viewport, so every control is a child of the viewport.
    return viewport();
}

QPoint TViewMessageDlg::ScrollOffset() const
{
    // The scroll bar's value counts units: a value of 3 with a unit of 15 means 45 pixels.
    return QPoint(0, verticalScrollBar()->value() * unit);
}

void TViewMessageDlg::Invalidate(const QRect& area)
{
    // Areas arrive in content coordinates and are moved into viewport coordinates.
    viewport()->update(area.translated(-ScrollOffset()));
}

TViewMessageContainer& TViewMessageDlg::BoxOf(TViewBox* box) const
{
    return box ? *reinterpret_cast<TViewMessageContainer*>(box) : *content;
}

int TViewMessageDlg::Register(TMessageBase* entity)
{
    registry.push_back(entity);
    // The returned index i owns ids 2i (open) and 2i + 1 (save).
    return int(registry.size()) - 1;
}

int TViewMessageDlg::ContentHeight() const
{
    return content->BottomEdge();
}

TViewBox* TViewMessageDlg::AddPartBox(TViewBox* box, TMessageBase& entity)
{
    TViewMessageContainer& parent = BoxOf(box);
    auto added = std::make_unique<TViewMessageContainer>(*this, &entity);
    // Boxes nested inside another part box are indented 8 pixels; boxes placed directly in the top
    // box are not.
    added->SetLeft(Gadget::ParentSame, &parent == content.get() ? 0 : 8);
    added->SetRight(Gadget::ParentSame, 0);
    auto* container = added.get();
    parent.AppendBelow(std::move(added));
    container->SetRight(Gadget::ParentSame, 0);
    return AsBox(container);
}

void TViewMessageDlg::AddHeaderLine(TViewBox* box, const SubString& label, const SubString& value)
{
    TViewMessageContainer& parent = BoxOf(box);
    Gadget* previous = parent.LastHeaderLine();
    Gadget* line = nullptr;
    // The first gadget of a line goes below the previous header line, or at the box's top when
    // there is none; later gadgets on the line align with it.
    const auto add = [&](const SubString& text, int left) {
        auto* gadget =
            static_cast<TextGadget*>(parent.Append(std::make_unique<TextGadget>(*this, text)));
        if (line)
            gadget->SetTop(Gadget::AlignedWith, 0, line);
        else if (previous)
            gadget->SetTop(Gadget::NextTo, 0, previous);
        else
            gadget->SetTop(Gadget::ParentSame, 0);
        gadget->SetLeft(Gadget::ParentSame, left);
        gadget->SetRight(Gadget::ParentSame, 0);
        if (!line)
            line = gadget;
        return gadget;
    };
    int valueLeft = HeaderValueLeft;
    // A label longer than its column ("Newsgroups") pushes its value right.
    if (!label.IsEmpty())
        valueLeft = std::max(valueLeft, HeaderLabelLeft + add(label, HeaderLabelLeft)->TextWidth() +
                                            HeaderLabelGap);
    if (!value.IsEmpty())
        add(value, valueLeft);
    // When both label and value are empty, nothing is added and the last header line stays as it
    // was.
    if (!line)
        return;
    parent.SetLastHeaderLine(line);
    // The box's bottom follows the newest line and keeps its current offset from it.
    parent.SetBottom(Gadget::AlignedWith, parent.OffsetOf(Gadget::Bottom), line);
}

void TViewMessageDlg::AddTextView(TViewBox* box, ihstream& text, const SubString& charset,
                                  int codePage, bool quotedPrintable, bool links)
{
    // Text views register a null entity, so Command ignores their ids; the view takes the odd id
    // for tab order and the even id is left unused.
    const int index = Register(nullptr);
    auto* view =
        new TMsgText(viewport(), 2 * index + 1, text, charset, codePage, quotedPrintable, links);
    // The view's own height changes trigger a relayout of the whole tree.
    connect(view, &TMsgText::heightChanged, this, &TViewMessageDlg::ChildResized);
    auto gadget = std::make_unique<ControlGadget>(*this, view);
    // Kept so that each scroll can move every text view's shown stretch.
    textGadgets.push_back(gadget.get());
    Gadget* placed = BoxOf(box).AppendBelow(std::move(gadget));
    placed->SetRight(Gadget::ParentSame, 0);
}

void TViewMessageDlg::AddAttachmentRow(TViewBox* box, TMessageBase& entity,
                                       const SubString& description)
{
    const String type = entity.GetContentType();
    String program;
    String extension;
    String typeDescription;
    String filter;
    // DescribeType fills in the program; when it is empty, the row gets no open button.
    DescribeType(type, program, extension, typeDescription, filter);

    const int index = Register(&entity);
    TViewMessageContainer& parent = BoxOf(box);
    auto* row = static_cast<TViewMessageItem*>(
        parent.AppendBelow(std::make_unique<TViewMessageItem>(*this, entity)));
    row->SetRight(Gadget::ParentSame, 0);

    Gadget* lastButton = nullptr;
    const auto addButton = [&](int id, const QPixmap& icon) {
        auto* button = new TIconButton(viewport(), id, icon);
        // Each button sends its own id to Command: an even id opens and an odd id saves.
        connect(button, &QAbstractButton::clicked, this, [this, id] { Command(id); });
        Gadget* gadget = row->Append(std::make_unique<ControlGadget>(*this, button));
        gadget->SetTop(Gadget::ParentSame, 0);
        // Buttons are laid left to right, each next to the one before.
        if (lastButton)
            gadget->SetLeft(Gadget::NextTo, 0, lastButton);
        else
            gadget->SetLeft(Gadget::ParentSame, 0);
        lastButton = gadget;
        return button;
    };
    TIconButton* open = program.IsEmpty() ? nullptr : addButton(2 * index, OpenIcon(type));
    TIconButton* save = addButton(2 * index + 1, SaveIcon());
    row->SetButtons(open, save);

    const auto addText = [&](const SubString& text, int top) {
        Gadget* gadget = row->Append(std::make_unique<TextGadget>(*this, text));
        gadget->SetTop(Gadget::ParentSame, top);
        // Text starts 4 pixels right of the last button; the description sits 4 pixels down and
        // the type's description 20 pixels down.
        gadget->SetLeft(Gadget::NextTo, 4, lastButton);
        gadget->SetRight(Gadget::ParentSame, 4);
    };
    if (!description.IsEmpty())
        addText(description, 4);
    if (!typeDescription.IsEmpty())
        addText(typeDescription, 20);
    // The row's bottom is aligned with the last button.
    row->SetBottom(Gadget::AlignedWith, 0, lastButton);
}

void TViewMessageDlg::AddPicture(TViewBox* box, TMessageBase& entity, TMemoryBlock picture)
{
    const int index = Register(&entity);
    // A picture takes the odd id, so activating it saves the entity rather than opening it.
    auto* view = new TPictureView(viewport(), 2 * index + 1, std::move(picture));
    connect(view, &TPictureView::activated, this, &TViewMessageDlg::Command);
    BoxOf(box).AppendBelow(std::make_unique<ControlGadget>(*this, view));
}

void TViewMessageDlg::SetUp()
{
    content->MarkDirty();
    // At least 1, so the unit divisions in the scroll code never divide by zero.
    unit = std::max(1, fontMetrics().height());
    verticalScrollBar()->setSingleStep(1);
    // Until this is set, laidOutWidth stays at -1 and ViewportResized only updates the scroll
    // range.
    laidOutWidth = viewport()->width();
    Relayout();
    // Focuses id 0, the open button of the first entry, or id 1 when that control does not exist.
    if (QWidget* first = ControlById(0) ? ControlById(0) : ControlById(1))
        first->setFocus(Qt::OtherFocusReason);
}

bool TViewMessageDlg::Relayout()
{
    // Children resizing during Negotiate call ChildResized; the guard stops that call from
    // starting a nested layout.
    if (guard)
        return false;
    guard = true;
    const int before = ContentHeight();
    content->SetRect(QRect(QPoint(0, 0), viewport()->size()));
    const bool moved = content->Negotiate();
    guard = false;
    UpdateScrollRange();
    viewport()->update();
    if (ContentHeight() != before)
        emit contentHeightChanged();
    return moved;
}

void TViewMessageDlg::UpdateScrollRange()
{
    const int client = viewport()->height();
    const int bottom = ContentHeight();
    // Rounds up so that the last partial line can be reached: bottom 1005, client 400 and unit 15
    // give (605 + 14) / 15 = 41.
    const int lines = bottom <= client ? 0 : (bottom - client + unit - 1) / unit;
    if (verticalScrollBar()->maximum() != lines)
        verticalScrollBar()->setRange(0, lines);
    // The page step is the number of whole lines in the viewport, and never less than 1.
    verticalScrollBar()->setPageStep(std::max(1, client / unit));
}

void TViewMessageDlg::ChildResized()
{
    // Skipped while a layout is running, because that layout already takes the new height into
    // account.
    if (!guard)
        Relayout();
}

void TViewMessageDlg::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    ViewportResized();
}

bool TViewMessageDlg::viewportEvent(QEvent* event)
{
    const bool handled = QAbstractScrollArea::viewportEvent(event);
    // The scroll bar coming or going resizes the viewport alone.
    if (event->type() == QEvent::Resize)
        ViewportResized();
    return handled;
}

void TViewMessageDlg::ViewportResized()
{
    // A width change needs a new layout, but only after SetUp; a height change alone only changes
    // the scroll range.
    if (viewport()->width() != laidOutWidth && laidOutWidth >= 0) {
        laidOutWidth = viewport()->width();
        Relayout();
    } else {
        UpdateScrollRange();
    }
}

void TViewMessageDlg::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPoint offset = ScrollOffset();
    // The painter is shifted by the offset, and the update rectangle is moved into content
    // coordinates to match.
    painter.translate(-offset);
    content->Paint(painter, event->rect().translated(offset));
}

void TViewMessageDlg::scrollContentsBy(int, int dy)
{
    // dy counts scroll units, while the viewport scrolls in pixels.
    viewport()->scroll(0, dy * unit);
    // Every text view may now need to show a different stretch of its text.
    for (ControlGadget* text : textGadgets)
        text->KeepStretchVisible();
    // The pending action is cleared before use, so that only the scroll which carried it moves the
    // focus.
    if (pendingAction >= 0) {
        const Action action = ActionOf(pendingAction);
        pendingAction = -1;
        KeepFocusVisible(action);
    }
}

QWidget* TViewMessageDlg::ControlById(int id) const
{
    return FindControl(viewport(), id);
}

std::vector<QWidget*> TViewMessageDlg::ControlsInIdOrder() const
{
    // Slots cover ids 0 to 2n - 1, and the first child found with an id fills its slot; ids that
    // have no control drop out, so the order is kept.
    std::vector<QWidget*> byId(size_t(2 * RegistryCount()), nullptr);
    const auto children = viewport()->findChildren<QWidget*>();
    for (QWidget* child : children) {
        const int id = ControlId(child);
        if (id >= 0 && size_t(id) < byId.size() && !byId[size_t(id)])
            byId[size_t(id)] = child;
    }
    std::erase(byId, nullptr);
    return byId;
}

bool TViewMessageDlg::focusNextPrevChild(bool next)
{
    const int count = 2 * RegistryCount();
    if (count == 0)
        return false;
    QWidget* focused = focusWidget();
    // When the focus is outside the viewport's controls, the search starts at the last id when
    // moving forward, so the first step wraps to 0, or at 0 when moving back.
    int id = focused && focused->parentWidget() == viewport() ? ControlId(focused)
                                                              : (next ? count - 1 : 0);
    for (int step = 0; step < count; ++step) {
        // Adding count - 1 steps back one place modulo count: with count 6, stepping back from id
        // 0 reaches id 5.
        id = (id + (next ? 1 : count - 1)) % count;
        if (QWidget* control = ControlById(id)) {
            control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            ScrollToControl(control);
            return true;
        }
    }
    return false;
}

void TViewMessageDlg::ScrollToControl(const QWidget* control)
{
    const QRect place = FullGeometry(*control);
    const int top = place.top();
    const int bottom = place.bottom() + 1;
    const int clientBottom = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    if (top < 0)
        bar->setValue(bar->value() + (top + 1) / unit - 1);
    else if (bottom > clientBottom)
        bar->setValue(bar->value() + (bottom - clientBottom + unit - 1) / unit);
}

void TViewMessageDlg::ScrollBy(Action action)
{
    // Thumb and FocusMoved have no table entry, so they do nothing here.
    for (const TStepAction& step : StepActions) {
        if (step.action == action)
            verticalScrollBar()->triggerAction(step.slider);
    }
}

void TViewMessageDlg::ScrollToShow(const QWidget* control, int top, int bottom, bool atTop)
{
    QScrollBar* bar = verticalScrollBar();
    const int y = atTop ? control->y() + top : control->y() + bottom - viewport()->height();
    // At the top, y is rounded down; at the bottom it is rounded up so that the span's end lands
    // inside the viewport. With unit 15, y = -20 gives -2 at the top and -1 at the bottom.
    const int units = atTop ? (y >= 0 ? y / unit : -((-y + unit - 1) / unit))
                            : (y > 0 ? (y + unit - 1) / unit : -(-y / unit));
    bar->setValue(bar->value() + units);
}

QRect TViewMessageDlg::VisiblePart(const QWidget* control) const
{
    return viewport()->rect().translated(-control->pos());
}

void TViewMessageDlg::KeepFocusVisible(Action action)
{
    const std::vector<QWidget*> controls = ControlsInIdOrder();
    if (controls.empty())
        return;
    const QRect client = viewport()->rect();
    QWidget* focused = focusWidget();
    auto at = std::find(controls.begin(), controls.end(), focused);
    // The walk starts at the focused control, or at the first control when the focus is elsewhere.
    size_t i = at == controls.end() ? 0 : size_t(at - controls.begin());
    // Steps toward the viewport until a control overlaps it or the list runs out; the cap bounds
    // the walk.
    for (int steps = 0; steps < 1000; ++steps) {
        const QRect place = FullGeometry(*controls[i]);
        if (place.intersects(client))
            break;
        if (place.bottom() < client.top()) {
            if (i + 1 >= controls.size())
                break;
            ++i;
        } else {
            if (i == 0)
                break;
            --i;
        }
    }
    const bool down = action == LineDown || action == PageDown;
    // When i is 0 and the action is upward, i - 1 wraps around and fails the size check below.
    const size_t neighbour = down ? i + 1 : i - 1;
    // A control that is only partly visible gives way to its wholly visible neighbour in the
    // scroll direction.
    if (!client.contains(FullGeometry(*controls[i])) && neighbour < controls.size() &&
        client.contains(FullGeometry(*controls[neighbour])))
        i = neighbour;
    QWidget* chosen = controls[i];
    const bool moved = chosen != focused;
    if (moved)
        chosen->setFocus(Qt::OtherFocusReason);
    // A text view that just received the focus is told FocusMoved; one that already had it gets
    // the action so that its caret follows the scroll.
    if (auto* text = qobject_cast<TMsgText*>(chosen))
        text->FollowScroll(moved ? FocusMoved : action);
}

void TViewMessageDlg::Command(int id)
{
    // Ids outside the registry are ignored, and so are null entries: text views, and every entity
    // after EntityGone.
    if (id < 0 || id / 2 >= RegistryCount())
        return;
    TMessageBase* entry = registry[size_t(id / 2)];
    if (!entry)
        return;
    if (id % 2 == 0) {
        entry->View();
        ReportPendingError();
        return;
    }
    TFoldersWnd* main = TFoldersWnd::Instance();
    if (main)
        main->SetCommonDialogHelpContext(SaveHelp);
    // While the main window views raw text, the entity is saved raw.
    if (main && main->IsViewRaw())
        entry->SaveRawAs();
    else
        entry->SaveAs();
    if (main)
        main->SetCommonDialogHelpContext(0);
}

void TViewMessageDlg::EntityGone()
{
    // The registry keeps its size so that ids stay in range, but Command now finds only null
    // entries.
    std::fill(registry.begin(), registry.end(), nullptr);
}
