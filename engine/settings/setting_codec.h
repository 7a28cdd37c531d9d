#pragma once
// How a stored row becomes a typed value, and which kinds turn into which
// without loss. Pure functions: the SQLite backend and the fuzz harness share them.
#include <optional>
#include <string>
#include <string_view>

#include "engine/settings/settings_store.h"

namespace rf {

// The value column of one row as SQLite hands it over.
struct StoredCell {
    enum class Storage { Null, Integer, Real, Text, Blob };
    Storage storage = Storage::Null;
    long long integer = 0;
    double real = 0;
    std::string bytes;  // Text and Blob
};

// The row's value in its declared type ("int", "float", "text") when it fits
// that type; otherwise the kind its storage holds without loss (an integer
// beyond 32 bits or a real no float holds becomes its decimal text). Empty
// only for NULL. `exact` is set false when the row did not fit its type.
std::optional<SettingValue> DecodeStoredRow(std::string_view typeName, const StoredCell& cell,
                                            bool* exact = nullptr);

// The value as `kind` when it converts without loss: an integral float to an
// int, an int a float holds exactly, a text that is a plain decimal number, a
// number to its shortest decimal text. Empty otherwise.
std::optional<SettingValue> ConvertSetting(const SettingValue& value, SettingType kind);

// "the int 5", "the text 'abc'": for messages; long or unprintable texts are shortened and escaped.
std::string DescribeSetting(const SettingValue& value);

}  // namespace rf
