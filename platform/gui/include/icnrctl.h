#pragma once

// The container in details view: one row per record, one column per record
// field. The container owns its columns and its records and deletes them
// with itself. Rows cannot be edited in place, sorted or filtered.

#include <functional>
#include <memory>
#include <vector>

#include "iguitypes.h"
#include "istring.h"
#include "iwindow.h"

// A record of the container. Derive from it, keep the texts as IString
// fields, and bind a column to each field.
class ICnrObj {
public:
    explicit ICnrObj(const IString& iconText = IString()) : iconText_(iconText) {}
    virtual ~ICnrObj() = default;
    ICnrObj(const ICnrObj&) = delete;
    ICnrObj& operator=(const ICnrObj&) = delete;

    const IString& iconText() const { return iconText_; }

private:
    IString iconText_;
};

class IContainerColumn {
public:
    enum Separators { noSeparators = 0, horizontalSeparator = 1, verticalSeparator = 2 };
    enum VerticalAlignment { top, verticalCenter, bottom };
    enum HorizontalAlignment { left, center, right };

    // The column shows field of every record, which must be a Record.
    // Heading and data are read-only text; the heading is left aligned and
    // vertically centred, the data left and vertically centred until
    // justifyData says otherwise.
    template <class Record>
    explicit IContainerColumn(IString Record::*field)
        : text_([field](const ICnrObj& record) -> const IString& {
              return static_cast<const Record&>(record).*field;
          })
    {
    }

    IContainerColumn& setHeadingText(const IString& text);
    const IString& headingText() const { return heading_; }
    // A line below the heading (horizontal) and at the right edge (vertical).
    IContainerColumn& showSeparators(int separators = horizontalSeparator | verticalSeparator);
    int separators() const { return separators_; }
    IContainerColumn& justifyData(VerticalAlignment vertical, HorizontalAlignment horizontal);
    VerticalAlignment verticalData() const { return vertical_; }
    HorizontalAlignment horizontalData() const { return horizontal_; }

    const IString& textOf(const ICnrObj& record) const { return text_(record); }

private:
    std::function<const IString&(const ICnrObj&)> text_;
    IString heading_;
    int separators_ = noSeparators;
    VerticalAlignment vertical_ = verticalCenter;
    HorizontalAlignment horizontal_ = left;
};

class ICnrCtl : public IWindow {
public:
    // An empty rectangle leaves the size to the parent (setClient).
    ICnrCtl(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& initial = IRectangle());
    ~ICnrCtl() override;

    ICnrCtl& setSingleSelection();
    // Takes ownership. Without after the column becomes the last one.
    ICnrCtl& addColumn(IContainerColumn* column, const IContainerColumn* after = nullptr);
    // A line between the container's title area and its rows.
    ICnrCtl& showTitleSeparator(bool show = true);
    // Takes ownership and appends the record as the last top-level row;
    // parent must be nullptr (details view has no tree).
    ICnrCtl& addObject(ICnrObj* record, ICnrObj* parent = nullptr);
    // Shows the rows with a column for each column added, every column as
    // wide as its widest text.
    ICnrCtl& showDetailsView();
    bool isDetailsView() const;

    std::size_t columnCount() const;
    std::size_t objectCount() const;
    const ICnrObj* objectAt(std::size_t row) const;
    const IContainerColumn* columnAt(std::size_t index) const;

private:
    struct Data;
    std::unique_ptr<Data> data_;
};
