#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "istring.h"

constexpr int pfennigPerUnit = 12;

enum Justification { justifyLeft = 0, justifyCentre = 1, justifyRight = 2 };

// Marks, ".", two-digit Pfennig, " DM"; a negative amount gets a minus sign
// in front of the marks.
IString moneyText(std::int64_t amount);
// The same into text, which has room for moneyTextCapacity characters;
// returns the end of what was written.
constexpr std::size_t moneyTextCapacity = 32;
char* writeMoneyText(char* text, std::int64_t amount);
// Cut to width, strip, then pad according to mode (0 left, 1 centre, 2 right).
IString fitText(const IString& text, unsigned width, int mode);
// The same, appended to line in place, for callers that build long lines.
void appendFitted(std::string& line, std::string_view text, unsigned width, int mode);
// Five characters of number right-justified, then "  B", " KB" or " MB".
IString formatBytes(double count);
// The same eight characters into text.
constexpr std::size_t byteTextLength = 8;
void writeByteText(char* text, double count);
// Reads a byte text back: number, one or more blanks, unit.
double parseBytes(const IString& text);
