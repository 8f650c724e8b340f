/*
 * Fills a record's nine texts by copy or by move, and hands them out again as copies.
 */
#include "callrecord.h"

#include <utility>

// The referenced texts need to live only until this constructor returns.
CallRecord::CallRecord(const CallTextsAt& texts)
    : node_(texts.node), date_(texts.date), zone_(texts.zone), begin_(texts.begin), end_(texts.end),
      online_(texts.online), units_(texts.units), sent_(texts.sent), received_(texts.received)
{
}

// A named rvalue reference is an lvalue, so without std::move each text would be copied.
CallRecord::CallRecord(CallTexts&& texts)
    : node_(std::move(texts.node)), date_(std::move(texts.date)), zone_(std::move(texts.zone)),
      begin_(std::move(texts.begin)), end_(std::move(texts.end)), online_(std::move(texts.online)),
      units_(std::move(texts.units)), sent_(std::move(texts.sent)), received_(std::move(texts.received))
{
}

CallTexts CallRecord::texts() const
{
    return {.node = node_,
            .date = date_,
            .zone = zone_,
            .begin = begin_,
            .end = end_,
            .online = online_,
            .units = units_,
            .sent = sent_,
            .received = received_};
}
