#pragma once

// A fresh folder under the system's temporary folder, or under base where
// one is given, removed with all it holds when the object goes, permissions
// that a test took away included. enter() makes it the current folder until
// then.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "kalvento",
                             const std::filesystem::path& base = std::filesystem::temp_directory_path())
    {
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder under " + pattern);
        path_ = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!previous_.empty())
            std::filesystem::current_path(previous_, ignored);
        // Each folder is opened up before the walk goes into it.
        const auto openUp = [&ignored](const std::filesystem::path& folder) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                         ignored);
        };
        openUp(path_);
        for (auto entry = std::filesystem::recursive_directory_iterator(path_, ignored);
             entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored)) {
            if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
                openUp(entry->path());
        }
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    void enter()
    {
        if (previous_.empty())
            previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }

    // Writes content, byte for byte, to name in the folder; gives its path.
    std::string write(const std::filesystem::path& name, const std::string& content) const
    {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

    // Writes content, byte for byte, to name in the current folder.
    static void writeHere(const std::filesystem::path& name, const std::string& content)
    {
        std::ofstream(name, std::ios::binary) << content;
    }

    // The names of the entries in the folder, in no particular order.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// The whole content of a file, byte for byte; empty when it cannot be read.
inline std::string contentOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
