#pragma once

// One evaluated call, CallRecord, and the texts it is made of.

#include "istring.h"

// The nine texts of a call, by name. A record is made from them as
//   CallRecord(CallTexts{.node = ..., .date = ..., ..., .received = ...})
// so that no two can change places unseen: designators must follow this
// order, and a text left out does not compile (a warning for the owned
// texts, an error in our build; an error for the ones where they stand).
template <class Text>
struct BasicCallTexts {
    Text node;
    Text date;
    Text zone;
    Text begin;
    Text end;
    Text online;
    Text units;
    Text sent;
    Text received;
};
// Texts of their own, as a detail row keeps them.
using CallTexts = BasicCallTexts<IString>;
// The texts where they stand, copied straight into the record: the
// evaluation's own call fields.
using CallTextsAt = BasicCallTexts<const IString&>;

// One evaluated call, as the nine texts that the windows and the report show.
class CallRecord {
public:
    explicit CallRecord(const CallTextsAt& texts);
    // The same, taking over texts made for the record alone.
    explicit CallRecord(CallTexts&& texts);

    // Copies of the nine texts.
    CallTexts texts() const;

    const IString& node() const { return node_; }
    const IString& date() const { return date_; }
    const IString& zone() const { return zone_; }
    const IString& begin() const { return begin_; }
    const IString& end() const { return end_; }
    const IString& online() const { return online_; }
    const IString& units() const { return units_; }
    const IString& sent() const { return sent_; }
    const IString& received() const { return received_; }

private:
    IString node_;
    IString date_;
    IString zone_;
    IString begin_;
    IString end_;
    IString online_;
    IString units_;
    IString sent_;
    IString received_;
};
