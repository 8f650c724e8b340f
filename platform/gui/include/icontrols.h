#pragma once

// Wrappers for the controls of a template, each made from the control's id
// and its frame. Constructing one for an id that the frame lacks, or for a
// control of another kind, throws IException.

#include <cstddef>

#include "iguitypes.h"
#include "istring.h"
#include "iwindow.h"

class IPushButton : public IWindow {
public:
    IPushButton(unsigned long id, IWindow* parent);
    IString text() const;
};

class IStaticText : public IWindow {
public:
    IStaticText(unsigned long id, IWindow* parent);
    IStaticText& setText(const IString& text);
    IString text() const;
};

// A one-line field. The text scrolls with the cursor; the margin is the
// template's. A text set or typed beyond the limit is cut to it.
class IEntryField : public IWindow {
public:
    enum Alignment { left, center, right };

    IEntryField(unsigned long id, IWindow* parent);
    IEntryField& setText(const IString& text);
    // What the field shows; the bytes last set while the user has not
    // changed the text, so that a name survives whatever the locale makes
    // of it.
    IString text() const;
    IEntryField& setLimit(unsigned long characters);
    unsigned long limit() const;
    IEntryField& setAlignment(Alignment alignment);
    Alignment alignment() const;
};

// A field for a number with up and down arrows. It takes only digits and
// never corrects what the user typed: an emptied field reads as 0 and a
// value outside the range reads as typed. The range bounds only the arrows.
class INumericSpinButton : public IWindow {
public:
    INumericSpinButton(unsigned long id, IWindow* parent);
    INumericSpinButton& setRange(const IRange& range);
    IRange range() const;
    // The greatest number of characters in the field.
    INumericSpinButton& setLimit(unsigned long characters);
    unsigned long limit() const;
    // Shown as a decimal without leading zeros.
    INumericSpinButton& setValue(long value);
    // The number with which the text begins, 0 when it begins with no digit.
    long value() const;
    // What the arrows do: one up or down, kept inside the range (no wrap).
    INumericSpinButton& spinUp();
    INumericSpinButton& spinDown();
};

// Item positions for add(): an index, or one of these.
struct IItemPosition {
    static constexpr unsigned long end = static_cast<unsigned long>(-1);
    static constexpr unsigned long ascending = static_cast<unsigned long>(-2);
};

// A drop-down list (no typing). Item texts keep their bytes.
class IComboBox : public IWindow {
public:
    static constexpr unsigned long notFound = static_cast<unsigned long>(-1);

    IComboBox(unsigned long id, IWindow* parent);
    // Returns the index at which the item went in.
    unsigned long add(unsigned long position, const IString& text);
    IComboBox& select(unsigned long index, bool select = true);
    unsigned long selection() const;  // notFound when none
    std::size_t count() const;
    IString itemText(unsigned long index) const;
    // The text of the selected item; empty when none.
    IString text() const;
};

// A single-selection list. "ascending" inserts before the first item that is
// greater in byte order, so equal items keep the order of adding.
class IListBox : public IWindow {
public:
    static constexpr unsigned long notFound = static_cast<unsigned long>(-1);

    // Walks the selected items.
    class Cursor {
    public:
        explicit Cursor(const IListBox& listBox);
        bool setToFirst();
        bool setToNext();
        bool isValid() const;
        unsigned long asIndex() const;

    private:
        const IListBox* listBox_;
        unsigned long index_ = notFound;
    };

    IListBox(unsigned long id, IWindow* parent);
    unsigned long add(unsigned long position, const IString& text);
    std::size_t count() const;
    IString itemText(unsigned long index) const;
    IListBox& select(unsigned long index, bool select = true);
    bool isSelected(unsigned long index) const;
    unsigned long selection() const;  // notFound when none
    std::size_t numberOfSelections() const;
    // Removes the item under the cursor, which then is no longer valid.
    IListBox& removeAt(Cursor& cursor);
    IListBox& remove(unsigned long index);
};

// An automatic radio button: a click checks it and unchecks the others of
// its frame. All of them may start unchecked.
class IRadioButton : public IWindow {
public:
    IRadioButton(unsigned long id, IWindow* parent);
    IRadioButton& check(bool checked = true);
    bool isChecked() const;
    IString text() const;
};
