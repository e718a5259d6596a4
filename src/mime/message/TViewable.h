#pragma once

// Anything the viewer can save, show or open. The windows that ask for a
// file name or show a viewer are reached through the prompter.
class TViewable
{
public:
    virtual ~TViewable() = default;
    virtual bool SaveAs() = 0;
    virtual bool SaveRawAs() = 0;
    virtual bool View() = 0;
};
