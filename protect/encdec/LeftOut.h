#pragma once
// The entries of a chosen folder's tree that no job carries, each with why: a job works on the
// regular files the selection holds, so a pipe, a socket, a device, a link that leads nowhere or back
// to a folder above it, and a folder that cannot be listed are left out. The result message names
// every one of them.
#include <filesystem>
#include <set>
#include <vector>

namespace encdec {

struct LeftOutEntry {
    enum class Kind {
        kPipe,
        kSocket,
        kOther,         // a device, or any other entry that is no regular file
        kLinkLoop,      // a link to a folder that is being walked (or a link to itself)
        kLinkDangling,  // a link that leads nowhere
        kFolderUnread,  // a folder that cannot be listed (error says why)
        kEntryUnread,   // an entry that cannot be looked at (error says why)
    };
    std::filesystem::path path;
    Kind kind = Kind::kOther;
    int error = 0;
};

// Walks dir's tree as the selection's scan walks it (links to folders are followed, once per
// folder) and appends each entry it leaves out, in the walk's order. A dir that cannot be listed is
// itself an entry.
void CollectLeftOut(const std::filesystem::path& dir, std::vector<LeftOutEntry>& out);

}  // namespace encdec
