#pragma once
// A folder on disk listed into a file tree as a job's selection holds it (the benchmarks' inputs).
#include <QString>
#include <filesystem>
#include <utility>

#include "protect/vault/VirtualFileTree.h"

namespace benchsupport {

inline void ScanTree(const std::filesystem::path& dir, TVirtualFileTree& node) {
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.is_directory()) {
            if (auto* child = node.AddFolder(QString::fromStdString(e.path().filename().string())))
                ScanTree(e.path(), *child);
        } else if (e.is_regular_file()) {
            // A listing has no equal names: appended without the tree's duplicate scan, which the
            // selection screen pays, not the engine.
            TVirtualFile f;
            f.name = QString::fromStdString(e.path().filename().string());
            f.sourcePath = e.path();
            f.parent = &node;
            node.files.push_back(std::move(f));
        }
    }
}

}  // namespace benchsupport
