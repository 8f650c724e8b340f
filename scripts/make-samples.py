#!/usr/bin/env python3
"""Writes the sample cost logs and configuration in samples/.

Every day of every month has calls, so that the main window's preset period
(the 1st of this month to today) always finds some. One node of the logs is
missing from the node table, so that the zone question shows itself."""

import os
import random

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
DAYS = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
YEAR = 26

NODES = [
    ("2:2476/12", "Ort/City Bereich"),
    ("2:2476/500", "Ort/City Bereich"),
    ("2:2410/7", "Region 50km"),
    ("2:2432/280", "Region 200km"),
    ("2:240/2188", "Fernzone"),
    ("2:292/854", "Euro I"),
    ("1:396/1", "Welt I"),
]
UNKNOWN = "2:2499/77"

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "samples")
rng = random.Random(1997)


def calls():
    for month in range(1, 13):
        for day in range(1, DAYS[month - 1] + 1):
            hours = sorted(rng.sample(range(0, 24), 2))
            for index, hour in enumerate(hours):
                if day == 1 and index == 0:
                    node = UNKNOWN
                else:
                    node = NODES[rng.randrange(len(NODES))][0]
                minute = rng.randrange(60)
                second = rng.randrange(60)
                online = rng.choice([35, 62, 95, 140, 233, 410, 615, 1280])
                sent = rng.choice([0, 512, 2300, 14000, 56000, 310000, 1400000])
                received = rng.choice([0, 900, 4800, 23000, 99000, 720000, 2600000])
                yield month, day, hour, minute, second, node, online, sent, received


def byte_text(count):
    if count >= 1048576:
        return "(%.1fM)" % (count / 1048576)
    if count >= 1024:
        return "(%dK)" % (count // 1024)
    return "(%d)" % count


def crlf(path, lines):
    with open(path, "w", newline="") as out:
        for line in lines:
            out.write(line + "\r\n")


def layout0():
    lines = []
    for month, day, hour, minute, second, node, online, sent, received in calls():
        end_minute = (hour * 60 + minute + online // 60) % (24 * 60)
        stamp = "%02d %s %02d:%02d" % (day, MONTHS[month - 1], end_minute // 60, end_minute % 60)
        lines.append("%s BINK Stat Sent total: %s" % (stamp, byte_text(sent)))
        lines.append("%s BINK Stat Rcvd total: %s" % (stamp, byte_text(received)))
        lines.append("%s BINK %d sec to System: %s" % (stamp, online, node))
    return lines


def columns(cost_of):
    lines = []
    for month, day, hour, minute, second, node, online, sent, received in calls():
        cost = cost_of(online)
        lines.append("%02d%02d%02d %02d%02d %02d %-15s%-7s%5d%5d%5s%9d%9d"
                     % (YEAR, month, day, hour, minute, second, node, "", online, cost, "", received, sent))
    return lines


crlf(os.path.join(here, "cost-binkley.log"), layout0())
# Mode A logs a cost only to mark a call; Kalvento rates it by the tariff.
crlf(os.path.join(here, "cost-xe-mode-a.log"), columns(lambda online: 1))
crlf(os.path.join(here, "cost-xe-mode-b.log"), columns(lambda online: 12 * (1 + online // 90)))
crlf(os.path.join(here, "KALVENTO.CFG"),
     ["cost-binkley.log", "0"] + ["%s - %s" % node for node in NODES])
