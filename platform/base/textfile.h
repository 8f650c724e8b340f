#pragma once

#include <cstdio>
#include <string>

#include "istring.h"

// Text file input as the program's runtime did it: carriage returns are
// dropped, Ctrl-Z (0x1A) ends the file, and lines have no length limit.
class TextInputFile {
public:
    TextInputFile() = default;
    ~TextInputFile();
    TextInputFile(const TextInputFile&) = delete;
    TextInputFile& operator=(const TextInputFile&) = delete;

    bool open(const std::string& path);
    // True while the last read met neither the end of the file nor an error.
    // After the last line feed the stream is still good; one more read then
    // gives an empty line and leaves it no longer good.
    bool good() const { return good_; }
    // Reads up to the next line feed (dropped) into line.
    void readLine(IString& line);
    void close();

private:
    bool fill();

    std::FILE* file_ = nullptr;
    bool good_ = false;
    bool atEnd_ = false;
    std::string buffer_;
    std::size_t next_ = 0;
};

// Text file output: every line ends with CR LF. The file is created when
// missing and cut to length 0 when present.
class TextOutputFile {
public:
    TextOutputFile() = default;
    ~TextOutputFile();
    TextOutputFile(const TextOutputFile&) = delete;
    TextOutputFile& operator=(const TextOutputFile&) = delete;

    bool open(const std::string& path);
    bool good() const { return file_ != nullptr && !failed_; }
    void write(const IString& text);
    void writeLine(const IString& text);  // text, then CR LF
    // Closes the file; true when it was open and every byte reached it.
    bool close();

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};
