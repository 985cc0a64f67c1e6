#pragma once
// The journal of a unit's directory save: written before the directory region is overwritten, and
// written back by the next open when the save was cut short.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "protect/vault/UnitFile.h"
#include "protect/vault/VirtualUnit.h"

namespace vault {

// The journal of a save of payload at regionStart (nullopt when the unit cannot be read).
std::optional<std::vector<uint8_t>> JournalBytes(const UnitFile& file, int64_t regionStart,
                                                 const std::vector<uint8_t>& payload);
// Puts a complete journal in place (or returns false); crash points 1 and 2 of a save.
bool WriteJournal(const std::filesystem::path& unit, const std::vector<uint8_t>& journal);
// Writes back the journal of a save that was cut short, when it was written for this unit as it is
// now; any other journal stays where it is, untouched. False when the open must not go on: the
// journal cannot be read (it may be this unit's own), or it could not be written back.
bool ReplayJournal(const UnitFile& file, const std::filesystem::path& unit, int64_t regionStart,
                   JournalFound& found);
// A save may put its journal in place only over none or over one written for this unit as it is
// (its own earlier save, cut short): never over a journal that an open would leave alone.
bool JournalPlaceFree(const UnitFile& file, const std::filesystem::path& unit, int64_t regionStart);

}  // namespace vault
