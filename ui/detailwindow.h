#pragma once

#include <memory>

#include "callrecord.h"
#include "gui.h"
#include "istring.h"

// One row of the detail window: copies of the nine texts of a CallRecord, so
// that the row does not depend on CallList once it is made.
class DetailRecord : public ICnrObj {
public:
    explicit DetailRecord(CallTexts texts);
    ~DetailRecord() override;

    IString node;
    IString date;
    IString zone;
    IString begin;
    IString end;
    IString online;
    IString units;
    IString sent;
    IString received;
};

// Every call of CallList in a container in details view, in the order of the
// list. A view only: no buttons, no commands, no sorting or editing. The
// constructor builds and fills the window and runs it modally; it returns
// when the user has closed the window.
class DetailWindow : public IFrameWindow {
public:
    explicit DetailWindow(IWindow* owner);
    ~DetailWindow() override;

    void setTitle();
    void fillContainer();

    // The filled container; it outlives the modal run until the window is
    // deleted.
    const ICnrCtl& container() const { return *container_; }

private:
    ITitle frameTitle_;
    std::unique_ptr<ICnrCtl> container_;
    // Owned by the container.
    IContainerColumn* nodeColumn_ = nullptr;
    IContainerColumn* zoneColumn_ = nullptr;
    IContainerColumn* dateColumn_ = nullptr;
    IContainerColumn* beginColumn_ = nullptr;
    IContainerColumn* endColumn_ = nullptr;
    IContainerColumn* onlineColumn_ = nullptr;
    IContainerColumn* unitsColumn_ = nullptr;
    IContainerColumn* sentColumn_ = nullptr;
    IContainerColumn* receivedColumn_ = nullptr;
};
