#pragma once

// POSIX access lists set and read as the kernel keeps them, in the extended
// attributes "system.posix_acl_access" (a file's) and
// "system.posix_acl_default" (what a folder gives the files made in it), so
// that the tests need no ACL tool or library.

#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "childprocess.h"

inline constexpr char accessListAttribute[] = "system.posix_acl_access";
inline constexpr char defaultListAttribute[] = "system.posix_acl_default";

struct AccessEntry {
    enum Tag : std::uint16_t { owner = 0x01, user = 0x02, owningGroup = 0x04, group = 0x08, mask = 0x10, other = 0x20 };
    Tag tag;
    std::uint16_t permissions;  // 4 read, 2 write, 1 execute
    std::uint32_t id = 0xFFFFFFFF;  // for user and group only
};

// The attribute's bytes for entries given in the kernel's order (by tag,
// then by id).
inline std::string accessListBlob(std::initializer_list<AccessEntry> entries)
{
    std::string blob;
    const auto put = [&blob](auto value) { blob.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(std::uint32_t{2});  // the version
    for (const AccessEntry& entry : entries) {
        put(static_cast<std::uint16_t>(entry.tag));
        put(entry.permissions);
        put(entry.id);
    }
    return blob;
}

// False when the file system keeps no access lists (or refuses this one).
inline bool setAccessList(const std::filesystem::path& path, const char* attribute, const std::string& blob)
{
    return ::setxattr(path.c_str(), attribute, blob.data(), blob.size(), 0) == 0;
}

// The attribute's bytes; empty when the file carries none.
inline std::string accessListOf(const std::filesystem::path& path, const char* attribute)
{
    std::string blob(4096, '\0');
    const ssize_t length = ::getxattr(path.c_str(), attribute, blob.data(), blob.size());
    blob.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return blob;
}

// owner rw, the unprivileged user rw, the owning group r, mask rw, others
// nothing: what -rw-rw---- with a user named beside it looks like.
inline std::string listNamingTheUnprivilegedUser()
{
    return accessListBlob({{AccessEntry::owner, 6},
                           {AccessEntry::user, 6, unprivilegedUser},
                           {AccessEntry::owningGroup, 4},
                           {AccessEntry::mask, 6},
                           {AccessEntry::other, 0}});
}
