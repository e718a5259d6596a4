#pragma once

#include <span>

class QWidget;
struct TDialogBaseUnits;

// Dialog templates: a dialog's size and its controls at fixed places in
// dialog units (see DialogUnits.h), each control with its numeric id.

enum class TControlKind
{
    Static,        // a text; "&" gives the next control its mnemonic
    Edit,          // a text field
    Button,        // a push button; a click is the command of its id
    DefaultButton, // the push button that Enter presses
    CheckBox,
    RadioButton, // radio buttons in a row form a group
    GroupBox,    // a frame with a title around the controls that follow
    ListBox,     // a TExtListBox
    ComboBox,    // a combo box with an edit field
    DropDownList // a combo box without one
};

namespace ControlStyle {
constexpr unsigned AlignRight = 0x0001;  // static texts
constexpr unsigned AlignCenter = 0x0002; // static texts
constexpr unsigned MultiLine = 0x0004;   // edit fields
constexpr unsigned ReadOnly = 0x0008;    // edit fields
constexpr unsigned Password = 0x0010;    // edit fields
constexpr unsigned Sorted = 0x0020;      // list boxes
constexpr unsigned MultiSelect = 0x0040; // list boxes
constexpr unsigned Group = 0x0080;       // a radio button that starts a new group
constexpr unsigned Disabled = 0x0100;
constexpr unsigned Hidden = 0x0200;
} // namespace ControlStyle

struct TDialogControl
{
    TControlKind kind;
    int id;
    const char* text; // Windows-1252; "&" marks the mnemonic
    int x, y, cx, cy; // dialog units; a combo box's cy includes its dropped list
    unsigned style = 0;
};

struct TDialogTemplate
{
    const char* name;    // the window class name, "Vormel_..."
    const char* caption; // Windows-1252
    int cx, cy;          // client size in dialog units
    std::span<const TDialogControl> controls;
};

// Creates the controls on the dialog, in template order (which is also the
// tab order), at their places converted with the base units.
void CreateTemplateControls(QWidget& dialog, std::span<const TDialogControl> controls,
                            const TDialogBaseUnits& base);
