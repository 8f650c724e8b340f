#pragma once

// What the fuzz targets share: a folder of their own to work in, a property
// that does not hold ends the run with its name, and a file the target wrote
// is read back whole.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "temporaryfolder.h"

// The files are rewritten for every input: a folder in memory keeps the disk
// out of the way where there is one. It stays the current folder until the
// process ends, and goes with it.
inline void enterWorkFolder(const std::string& prefix)
{
    static TemporaryFolder folder(
        prefix, ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path());
    folder.enter();
}

inline void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

inline std::string readFile(const char* name)
{
    std::string content;
    std::FILE* file = std::fopen(name, "rb");
    check(file != nullptr, "a written file can be read");
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        content.append(buffer, got);
    std::fclose(file);
    return content;
}
