#pragma once
// Placing a finished file under its name without ever replacing a file that is already there.
#include <filesystem>
#include <string>

namespace platform {

// Moves from to dir/name without replacing anything there: when the name is taken, the first free
// "stem (2).ext", "stem (3).ext", ... is used. placed gets the path used. Each attempt is atomic (a
// file that appears meanwhile is never replaced). False when no name could be had or the move
// failed for another reason (errno tells).
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& dir,
                     const std::string& name, std::filesystem::path& placed);

}  // namespace platform
