/*
 * Checks the gadget layout engine in five parts. These are how edge constraints name edges of a
 * reference gadget or the parent frame, how AppendBelow stacks children and grows a frame, and how
 * Negotiate places text and control gadgets. The others are which areas a frame asks to repaint
 * and what happens when a layout does not settle. TRecordingOwner takes the place of the owning
 * window and keeps every invalidated rectangle in order. Each test builds a frame, appends
 * children and sets constraints, then calls MarkDirty before Negotiate.
 */
#include "support/TRecordingPrompter.h"
#include "ui/layout/ControlGadget.h"
#include "ui/layout/FrameGadget.h"
#include "ui/layout/TGadgetOwner.h"
#include "ui/layout/TextGadget.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

namespace {

// An owner window that records what the gadgets ask to repaint.
class TRecordingOwner : public TGadgetOwner
{
public:
    // Parent of the control widgets the tests create.
    QWidget* Window() override { return &window; }
    // Subtracted from a control's position when its widget is placed, as the control test shows
    // with 30.
    QPoint ScrollOffset() const override { return scroll; }
    // Kept instead of repainting, so tests can compare the exact rectangles asked for.
    void Invalidate(const QRect& area) override { invalidated.push_back(area); }

    QWidget window;
    QPoint scroll;
    std::vector<QRect> invalidated;
};

} // namespace

// The layout engine: edge constraints, stacking, negotiation passes and the
// repaint rules of frames.
class TestGadgetLayout : public QObject
{
    Q_OBJECT

private slots:
    void constraintsNameTheEdgesOfReferenceAndParent()
    {
        TRecordingOwner owner;
        FrameGadget frame(owner);
        frame.SetRect(QRect(10, 20, 100, 50)); // right 110, bottom 70
        Gadget* reference = frame.Append(std::make_unique<Gadget>(owner));
        reference->SetRect(QRect(30, 40, 20, 10)); // right 50, bottom 50
        Gadget* g = frame.Append(std::make_unique<Gadget>(owner));

        struct TCase
        {
            Gadget::Kind kind;
            int top, left, right, bottom;
        };
        // Every case adds the offset 1. NextTo takes the reference's opposite edge: g's top sits
        // at the reference bottom 50 plus 1, and its right at the reference left 30 plus 1.
        // AlignedWith takes the same edge, and ParentSame and ParentOpposite take the frame's same
        // or opposite edge; for example, the right edge under ParentOpposite is the frame's left
        // 10 plus 1.
        const TCase cases[] = {
            {Gadget::NextTo, 50 + 1, 50 + 1, 30 + 1, 40 + 1},
            {Gadget::AlignedWith, 40 + 1, 30 + 1, 50 + 1, 50 + 1},
            {Gadget::ParentSame, 20 + 1, 10 + 1, 110 + 1, 70 + 1},
            {Gadget::ParentOpposite, 70 + 1, 110 + 1, 10 + 1, 20 + 1},
        };
        // One gadget is reused for all four kinds, and each round sets all four edges, so nothing
        // is left over from an earlier kind.
        for (const TCase& c : cases) {
            g->SetTop(c.kind, 1, reference);
            g->SetLeft(c.kind, 1, reference);
            g->SetRight(c.kind, 1, reference);
            g->SetBottom(c.kind, 1, reference);
            QCOMPARE(g->TopEdge(), c.top);
            QCOMPARE(g->LeftEdge(), c.left);
            QCOMPARE(g->RightEdge(), c.right);
            QCOMPARE(g->BottomEdge(), c.bottom);
        }
    }

    void appendBelowStacksChildrenAndGrowsTheFrame()
    {
        TRecordingOwner owner;
        FrameGadget frame(owner);
        frame.SetRect(QRect(0, 0, 200, 10));
        // A free bottom with 3 lets the frame's bottom follow its last child plus 3, whatever the
        // initial height of 10.
        frame.SetBottom(Gadget::Free, 3);
        std::vector<TextGadget*> lines;
        for (const char* text : {"one", "two", "three"}) {
            auto line = std::make_unique<TextGadget>(owner, text);
            line->SetLeft(Gadget::Free, 8);
            lines.push_back(line.get());
            frame.AppendBelow(std::move(line));
        }
        frame.MarkDirty();
        frame.Negotiate();
        const int height = lines[0]->TextHeight();
        for (int i = 0; i < 3; ++i) {
            // With h the text height, the lines stand at 0, h and 2h, each h tall, and the frame
            // ends at 3h + 3.
            QCOMPARE(lines[i]->TopEdge(), i * height);
            QCOMPARE(lines[i]->LeftEdge(), 8);
            QCOMPARE(lines[i]->BottomEdge() - lines[i]->TopEdge(), height);
        }
        QCOMPARE(frame.BottomEdge(), 3 * height + 3);
    }

    void aTextGadgetKeepsAConstrainedHeight()
    {
        TRecordingOwner owner;
        FrameGadget frame(owner);
        frame.SetRect(QRect(0, 0, 100, 4));
        Gadget* text = frame.Append(std::make_unique<TextGadget>(owner, "tall text"));
        text->SetTop(Gadget::ParentSame, 0);
        text->SetBottom(Gadget::ParentSame, 0);
        frame.MarkDirty();
        frame.Negotiate();
        // The two parent constraints win over the text's own height, giving 4, the frame's height.
        QCOMPARE(text->BottomEdge() - text->TopEdge(), 4);
    }

    void aControlIsMovedIntoPlaceAndKeepsItsNaturalSize()
    {
        TRecordingOwner owner;
        owner.scroll = QPoint(0, 30);
        FrameGadget frame(owner);
        frame.SetRect(QRect(0, 0, 300, 200));
        auto* child = new QWidget(&owner.window);
        child->setGeometry(0, 0, 40, 25);
        Gadget* control = frame.Append(std::make_unique<ControlGadget>(owner, child, 2));
        control->SetTop(Gadget::ParentSame, 50);
        control->SetLeft(Gadget::ParentSame, 10);
        frame.MarkDirty();
        frame.Negotiate();
        // The gadget is the 40 by 25 widget plus 2 on each side, so 44 by 29 at 10, 50.
        QCOMPARE(control->Rect(), QRect(10, 50, 44, 29));
        // The window lies inside the margin, shifted by the scroll offset.
        QCOMPARE(child->geometry(), QRect(12, 52 - 30, 40, 25));
    }

    void aFrameNeverMarkedIsNotLaidOut()
    {
        TRecordingOwner owner;
        FrameGadget frame(owner);
        frame.SetRect(QRect(0, 0, 100, 100));
        frame.SetRight(Gadget::Free, 0);
        Gadget* child = frame.Append(std::make_unique<TextGadget>(owner, "x"));
        child->SetTop(Gadget::ParentSame, 5);
        // Without MarkDirty, Negotiate returns false and asks for no repaint.
        QVERIFY(!frame.Negotiate());
        QVERIFY(owner.invalidated.empty());
    }

    void aMovedRightEdgeRepaintsOnlyTheStripItUncovers()
    {
        TRecordingOwner owner;
        FrameGadget parent(owner, 0);
        parent.SetRect(QRect(0, 0, 100, 50));
        // The 2 given here is the width the repaint strips below are measured with.
        auto* frame =
            static_cast<FrameGadget*>(parent.Append(std::make_unique<FrameGadget>(owner, 2)));
        frame->SetTop(Gadget::ParentSame, 0);
        frame->SetLeft(Gadget::ParentSame, 10);
        frame->SetRight(Gadget::ParentSame, 0);
        frame->SetBottom(Gadget::ParentSame, 0);
        parent.MarkDirty();
        parent.Negotiate();
        owner.invalidated.clear();

        parent.SetRect(QRect(0, 0, 150, 50)); // grows: old right 100 less the border to 150
        parent.Negotiate();
        QCOMPARE(owner.invalidated.size(), size_t(1));
        // 98 is the old right of 100 less 2, and the strip runs to the new right of 149 over the
        // full height, 0 to 49.
        QCOMPARE(owner.invalidated[0], QRect(QPoint(98, 0), QPoint(149, 49)));

        owner.invalidated.clear();
        parent.SetRect(QRect(0, 0, 120, 50)); // shrinks: new right less the border to 150
        parent.Negotiate();
        QCOMPARE(owner.invalidated.size(), size_t(1));
        // 118 is the new right of 120 less 2, and the strip still runs to 149, covering what the
        // frame no longer holds.
        QCOMPARE(owner.invalidated[0], QRect(QPoint(118, 0), QPoint(149, 49)));

        owner.invalidated.clear();
        parent.SetRect(QRect(5, 0, 115, 50)); // moved: all of it
        parent.Negotiate();
        QCOMPARE(owner.invalidated.size(), size_t(1));
        // A moved left edge repaints the frame's whole new rectangle in one request.
        QCOMPARE(owner.invalidated[0], frame->Rect());
    }

    void aLayoutThatDoesNotSettleIsReportedAndGoesOn()
    {
        TRecordingPrompter prompter;
        TRecordingOwner owner;
        FrameGadget frame(owner);
        frame.SetRect(QRect(0, 0, 100, 100));
        Gadget* a = frame.Append(std::make_unique<TextGadget>(owner, "a"));
        Gadget* b = frame.Append(std::make_unique<TextGadget>(owner, "b"));
        // Each stands below the other: every pass moves both down.
        a->SetTop(Gadget::NextTo, 0, b);
        b->SetTop(Gadget::NextTo, 0, a);
        frame.MarkDirty();
        frame.Negotiate();
        // One box is shown, and Negotiate returns to the caller instead of looping on.
        QCOMPARE(prompter.boxes.size(), size_t(1));
        QCOMPARE(QString::fromStdString(prompter.boxes[0].text),
                 QStringLiteral("Negotiate size failed."));
    }
};

QTEST_MAIN(TestGadgetLayout)
#include "TestGadgetLayout.moc"
