// Decoding one stored settings row, and converting the result to every kind: the bytes choose the
// declared type name, the storage SQLite reports and the stored value. Every value that decodes must
// convert to its own kind unchanged.
#include <cstring>

#include "engine/settings/setting_codec.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static const char* const kTypeNames[] = {"int", "float", "text", "bool", ""};
    const std::string_view typeName = kTypeNames[data[0] % 5];
    rf::StoredCell cell;
    cell.storage = static_cast<rf::StoredCell::Storage>(data[1] % 5);
    const std::string rest = rf::fuzz::Text(data + 2, size - 2);
    if (rest.size() >= sizeof cell.integer) std::memcpy(&cell.integer, rest.data(), sizeof cell.integer);
    if (rest.size() >= sizeof cell.real) std::memcpy(&cell.real, rest.data(), sizeof cell.real);
    cell.bytes = rest;

    std::optional<rf::SettingValue> value = rf::DecodeStoredRow(typeName, cell);
    if (!value) return 0;
    for (rf::SettingType kind : {rf::SettingType::Int, rf::SettingType::Float, rf::SettingType::Text})
        (void)rf::ConvertSetting(*value, kind);
    std::optional<rf::SettingValue> same = rf::ConvertSetting(*value, rf::TypeOf(*value));
    if (!same || rf::DescribeSetting(*same) != rf::DescribeSetting(*value)) __builtin_trap();
    (void)rf::DescribeSetting(*value);
    return 0;
}
