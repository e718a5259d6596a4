#pragma once

#include "mime/entities/TViewBuilder.h"
#include "ui/layout/TGadgetOwner.h"
#include "ui/viewer/TTextScroller.h"

#include <QAbstractScrollArea>
#include <memory>
#include <vector>

class ControlGadget;
class TMessageBase;
class TRFCMessage;
class TViewMessageContainer;

// The scrolling client of a viewer window ("Vormel_ViewMessage"): the
// entity's view as a stack of boxes laid out by gadgets, the registry of the
// entities behind the open and save ids (entry i has ids 2i and 2i + 1), and
// the keyboard focus kept on a visible control while the user scrolls.
class TViewMessageDlg : public QAbstractScrollArea,
                        public TViewBuilder,
                        public TGadgetOwner,
                        public TTextScroller
{
    Q_OBJECT

public:
    static constexpr int InitialWidth = 600;
    static constexpr int InitialHeight = 400;

    // Builds the view of the entity (its raw text when raw is set); Built
    // tells whether that worked.
    TViewMessageDlg(QWidget* parent, TRFCMessage& entity, bool raw);
    ~TViewMessageDlg() override;

    bool Built() const { return built; }
    // Lays the view out, sets the scroll unit and focuses the first control.
    void SetUp();
    // Carries out a click of a control with this id.
    void Command(int id);
    // The entity went: nothing refers to it any more.
    void EntityGone();

    int RegistryCount() const { return int(registry.size()); }
    TMessageBase* RegistryEntry(int index) const { return registry[size_t(index)]; }
    // The bottom of the content: the height of everything shown.
    int ContentHeight() const;
    int ScrollUnit() const { return unit; }
    TViewMessageContainer& Content() const { return *content; }

    // TViewBuilder
    TViewBox* AddPartBox(TViewBox* box, TMessageBase& entity) override;
    void AddHeaderLine(TViewBox* box, const SubString& label, const SubString& value) override;
    void AddTextView(TViewBox* box, ihstream& text, const SubString& charset, int codePage,
                     bool quotedPrintable, bool links) override;
    void AddAttachmentRow(TViewBox* box, TMessageBase& entity,
                          const SubString& description) override;
    void AddPicture(TViewBox* box, TMessageBase& entity, TMemoryBlock picture) override;

    // TGadgetOwner
    QWidget* Window() override;
    QPoint ScrollOffset() const override;
    void Invalidate(const QRect& area) override;

    // TTextScroller
    void ScrollBy(Action action) override;
    void ScrollToShow(const QWidget* control, int top, int bottom, bool atTop) override;
    QRect VisiblePart(const QWidget* control) const override;

signals:
    // The content's height changed (the frame limits its own height to it).
    void contentHeightChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    TViewMessageContainer& BoxOf(TViewBox* box) const;
    int Register(TMessageBase* entity);
    // Lays the gadget tree out again; true when anything moved.
    bool Relayout();
    void UpdateScrollRange();
    // The viewport's width changed: lay out again; else the scroll range may have.
    void ViewportResized();
    void ChildResized();
    void ScrollToControl(const QWidget* control);
    // After a scroll the focus stays on a visible control.
    void KeepFocusVisible(Action action);
    QWidget* ControlById(int id) const;
    // The controls of the registry's ids, lowest id first, found in one pass.
    std::vector<QWidget*> ControlsInIdOrder() const;

    std::unique_ptr<TViewMessageContainer> content;
    std::vector<TMessageBase*> registry;
    std::vector<ControlGadget*> textGadgets; // owned by the content's tree
    int unit = 1;
    bool guard = false;
    bool built = false;
    int laidOutWidth = -1;
    int pendingAction = -1; // the scroll bar action being carried out
};
