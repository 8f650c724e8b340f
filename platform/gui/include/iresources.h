#pragma once

// The program's own resources as data: dialog templates, accelerator tables
// and icons, each under its id. The layer reads them through
// programResources(), which the program's resource library defines.
//
// Places and sizes are dialog units with y counted up from the lower left
// corner: a frame's relative to the desktop, a control's relative to the
// inside of its frame.

#include <cstddef>
#include <span>

enum class ControlKind { pushButton, staticText, groupBox, entryField, spinButton, comboBox, listBox, radioButton };

struct FrameStyle {
    enum : unsigned long {
        visible = 0x1,
        dialogBorder = 0x2,
        titleBar = 0x4,
        systemMenu = 0x8,
        minimizeButton = 0x10,
        maximizeButton = 0x20,
        sizingBorder = 0x40,
        clipSiblings = 0x80,
        saveBits = 0x100,
    };
};

struct ControlStyle {
    enum : unsigned long {
        visible = 0x1,
        group = 0x2,
        tabStop = 0x4,
        defaultButton = 0x8,  // no template uses it; the layer refuses it
        textLeft = 0x10,
        textCenter = 0x20,
        textRight = 0x40,
        textTop = 0x80,
        textVCenter = 0x100,
        margin = 0x200,          // entry field: a frame around the text
        autoScroll = 0x400,      // entry field: scrolls with the cursor
        numericOnly = 0x800,     // spin button: digits only
        master = 0x1000,         // spin button: its own master
        singleSelection = 0x2000,
        dropDownList = 0x4000,   // combination box: a list without typing
        autoRadio = 0x8000,
    };
};

struct ControlTemplate {
    unsigned long id;
    ControlKind kind;
    const char* text;  // local 8-bit bytes
    int x, y, cx, cy;
    unsigned long style;
};

struct DialogTemplate {
    unsigned long id;
    const char* title;
    int x, y, cx, cy;
    unsigned long style;  // FrameStyle
    std::span<const ControlTemplate> controls;  // template order = tab order
};

enum class VirtualKey { esc, enter /* numeric keypad */, newLine /* main Enter key */ };

struct AcceleratorEntry {
    VirtualKey key;
    unsigned long command;
};

struct AcceleratorTable {
    unsigned long id;
    std::span<const AcceleratorEntry> entries;
};

struct IconResource {
    unsigned long id;
    const char* const* xpm;  // XPM image data
};

struct ResourceSet {
    std::span<const DialogTemplate> dialogs;
    std::span<const AcceleratorTable> accelerators;
    std::span<const IconResource> icons;

    const DialogTemplate* dialog(unsigned long id) const;
    const AcceleratorTable* accelerator(unsigned long id) const;
    const IconResource* icon(unsigned long id) const;
};

// Defined by the program's resource library.
const ResourceSet& programResources();
