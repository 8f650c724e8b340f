/*
 * Builds and runs a modal table of the calls in CallList. The DetailWindow constructor does all
 * the work in sequence: frame, container, columns, rows, then the modal run, so whoever creates
 * the window waits there until it closes. Each column finds its text through a pointer to a
 * DetailRecord field, which ties the column table in fillContainer to the record's members.
 */
#include "detailwindow.h"

#include "kalvento.h"
#include "state.h"

// The base class is initialised before the members, so ICnrObj reads texts.node while it is still
// intact; only afterwards is it moved into node.
DetailRecord::DetailRecord(CallTexts texts)
    : ICnrObj(texts.node),
      node(std::move(texts.node)),
      date(std::move(texts.date)),
      zone(std::move(texts.zone)),
      begin(std::move(texts.begin)),
      end(std::move(texts.end)),
      online(std::move(texts.online)),
      units(std::move(texts.units)),
      sent(std::move(texts.sent)),
      received(std::move(texts.received))
{
}

DetailRecord::~DetailRecord() = default;

DetailWindow::DetailWindow(IWindow* owner)
    // No resource has this id, so the frame is a plain one.
    : IFrameWindow(ID_DETAIL, nullptr, owner), frameTitle_(this)
{
    setIcon(ID_ICON);
    setTitle();
    // Must exist before fillContainer, which uses container_ without a null check.
    container_ = std::make_unique<ICnrCtl>(ID_DETAIL_CONTAINER, this, this, IRectangle());
    fillContainer();
    setClient(container_.get());
    container_->setFocus();
    container_->show();
    showModally();
}

DetailWindow::~DetailWindow()
{
    // The container takes its columns and records with it.
    container_.reset();
}

void DetailWindow::setTitle()
{
    frameTitle_.setTitleText("Detail Modus");
}

void DetailWindow::fillContainer()
{
    container_->setSingleSelection();

    struct Column {
        // A reference to the window's own pointer, so the first loop below can store the new
        // column through it although the table is const.
        IContainerColumn*& member;
        IString DetailRecord::*field;
        const char* heading;
        int separators;
        IContainerColumn::HorizontalAlignment alignment;
    };
    constexpr int both = IContainerColumn::horizontalSeparator | IContainerColumn::verticalSeparator;
    const Column columns[] = {
        {nodeColumn_, &DetailRecord::node, "Node", both, IContainerColumn::right},
        {dateColumn_, &DetailRecord::date, "Datum", both, IContainerColumn::right},
        {zoneColumn_, &DetailRecord::zone, "Zone", both, IContainerColumn::center},
        {beginColumn_, &DetailRecord::begin, "Begin", both, IContainerColumn::right},
        {endColumn_, &DetailRecord::end, "Ende", both, IContainerColumn::right},
        {onlineColumn_, &DetailRecord::online, "Online", both, IContainerColumn::right},
        {unitsColumn_, &DetailRecord::units, "Einheiten", both, IContainerColumn::right},
        {sentColumn_, &DetailRecord::sent, "Send", both, IContainerColumn::right},
        // The last column has no line at its right edge.
        {receivedColumn_, &DetailRecord::received, "Received", IContainerColumn::horizontalSeparator,
         IContainerColumn::right},
    };
    // This pass has to come first: it sets the member pointers that the later passes dereference.
    for (const Column& column : columns)
        column.member = new IContainerColumn(column.field);
    for (const Column& column : columns)
        column.member->setHeadingText(column.heading);
    for (const Column& column : columns)
        column.member->showSeparators(column.separators);
    for (const Column& column : columns)
        container_->addColumn(column.member);
    for (const Column& column : columns)
        column.member->justifyData(IContainerColumn::top, column.alignment);
    container_->showTitleSeparator();

    for (const CallRecord& call : CallList) {
        // The texts come as a temporary that the record moves from, so the call in CallList keeps
        // its own data. The container takes over the record.
        container_->addObject(new DetailRecord(call.texts()));
    }
    container_->showDetailsView();
}
