#pragma once

#include "ui/layout/FrameGadget.h"

class Gadget;
class TIconButton;
class TMessageBase;

// A box of the message viewer for one entity: header lines, text views,
// pictures, attachment rows and nested boxes, stacked from the top.
class TViewMessageContainer : public FrameGadget
{
public:
    TViewMessageContainer(TGadgetOwner& owner, TMessageBase* entity);

    TMessageBase* Entity() const { return entity; }
    // The gadget that holds the last header line added, or null.
    Gadget* LastHeaderLine() const { return lastHeaderLine; }
    void SetLastHeaderLine(Gadget* gadget) { lastHeaderLine = gadget; }

private:
    TMessageBase* entity;
    Gadget* lastHeaderLine = nullptr;
};

// An attachment row: the open button (when a program opens the type), the
// save button, the description and the type's description.
class TViewMessageItem : public FrameGadget
{
public:
    TViewMessageItem(TGadgetOwner& owner, TMessageBase& entity);

    TMessageBase& Entity() const { return entity; }
    TIconButton* OpenButton() const { return openButton; }
    TIconButton* SaveButton() const { return saveButton; }
    void SetButtons(TIconButton* open, TIconButton* save)
    {
        openButton = open;
        saveButton = save;
    }

private:
    TMessageBase& entity;
    TIconButton* openButton = nullptr;
    TIconButton* saveButton = nullptr;
};
