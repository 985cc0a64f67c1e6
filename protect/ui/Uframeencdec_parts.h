#pragma once
// Helpers the parts of the encrypt/decrypt screen share (Uframeencdec*.cpp); not for other units.
#include <QString>
#include <QStringList>
#include <filesystem>

#include "platform/FileIo.h"
#include "protect/ui/PathText.h"
#include "ui/DisplayName.h"

namespace encdecscreen {

using protectui::FromPath;
using protectui::LastComponent;
using protectui::ToPath;

inline bool Readable(const std::filesystem::path& p) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return false;
    platform::FileHandle fd(platform::OpenByMode(p, "rb"));
    return fd.valid();
}

}  // namespace encdecscreen
