#include "protect/vault/VirtualFileTree.h"

TVirtualFileTree::TVirtualFileTree(const TVirtualFileTree& other)
    : spare1(other.spare1),
      name(other.name),
      spare2(other.spare2),
      parent(other.parent),
      folders(other.folders),
      files(other.files),
      unstorable(other.unstorable) {
    RelinkChildren();
}

TVirtualFileTree& TVirtualFileTree::operator=(const TVirtualFileTree& other) {
    if (this == &other) return *this;
    TVirtualFileTree copy(other);
    *this = std::move(copy);
    return *this;
}

TVirtualFileTree::TVirtualFileTree(TVirtualFileTree&& other) noexcept
    : spare1(other.spare1),
      name(std::move(other.name)),
      spare2(other.spare2),
      parent(other.parent),
      folders(std::move(other.folders)),
      files(std::move(other.files)),
      unstorable(std::move(other.unstorable)) {
    RelinkChildren();
}

TVirtualFileTree& TVirtualFileTree::operator=(TVirtualFileTree&& other) noexcept {
    if (this == &other) return *this;
    spare1 = other.spare1;
    name = std::move(other.name);
    spare2 = other.spare2;
    parent = other.parent;
    folders = std::move(other.folders);
    files = std::move(other.files);
    unstorable = std::move(other.unstorable);
    RelinkChildren();
    return *this;
}

void TVirtualFileTree::RelinkChildren() {
    for (auto& f : folders) f.parent = this;
    for (auto& f : files) f.parent = this;
}

TVirtualFileTree* TVirtualFileTree::AddFolder(const QString& folderName) {
    for (const auto& f : folders)
        if (f.name == folderName) return nullptr;
    TVirtualFileTree child(folderName);
    folders.push_back(std::move(child));
    RelinkChildren();
    return &folders.back();
}

int32_t TVirtualFileTree::AddFile(TVirtualFile* entry) {
    if (!entry) return -2;
    for (const auto& f : files)
        if (f.name == entry->name) return -1;
    entry->parent = this;
    files.push_back(*entry);
    return 0;
}

void TVirtualFileTree::GetAllFiles(TVirtualFileTree* folder, std::vector<TVirtualFile*>& list) {
    if (!folder) return;
    for (auto& child : folder->folders) GetAllFiles(&child, list);
    for (auto& f : folder->files) list.push_back(&f);
}

void TVirtualFileTree::CollectSourcePaths(const TVirtualFileTree* folder,
                                          std::vector<std::filesystem::path>& paths) {
    if (!folder) return;
    for (const auto& child : folder->folders) CollectSourcePaths(&child, paths);
    for (const auto& f : folder->files) paths.push_back(f.sourcePath);
}

int64_t TVirtualFileTree::CountFiles(const TVirtualFileTree* folder) {
    if (!folder) return 0;
    int64_t n = static_cast<int64_t>(folder->files.size());
    for (const auto& child : folder->folders) n += CountFiles(&child);
    return n;
}

const std::filesystem::path* TVirtualFileTree::FirstUnstorable(const TVirtualFileTree* folder) {
    if (!folder) return nullptr;
    if (!folder->unstorable.empty()) return &folder->unstorable.front();
    for (const auto& child : folder->folders)
        if (const auto* found = FirstUnstorable(&child)) return found;
    return nullptr;
}
