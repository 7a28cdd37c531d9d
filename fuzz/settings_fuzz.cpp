// The settings store's reading of a stored file: the bytes are the file, opened as the game opens
// it at start-up (with salvage of whatever rows can still be read).
#include "engine/settings/sqlite_settings_store.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rf::fuzz::Quiet();
    auto dir = rf::fuzz::Scratch();
    auto path = dir / "settings.sqlite3";
    rf::fuzz::WriteFile(path, rf::fuzz::Text(data, size));
    rf::SqliteSettingsStore::OpenReport report;
    if (auto store = rf::SqliteSettingsStore::Open(path.string(), &report)) store->AllEntries();
    return 0;
}
