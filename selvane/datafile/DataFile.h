#pragma once
// Reading the water-properties data file into its in-memory image
// (DataFileImage.h) and looking keyword values up in it.
//
// The image is one per program, replaced whole by every
// OpenWaterPropertiesFile. Look-ups never touch the file.

#include "datafile/DataFileImage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace selvane {

// Search scopes of GetData.
inline constexpr std::int16_t ScopeGlobal = 1;
inline constexpr std::int16_t ScopeBlock = 2;

// The image as the last read left it.
const DataFileImage& ModuleDataHandler_Image();

// Reads the whole file at ModuleProperty's data-file path into the image.
// ok is false when an invalid block was found and erased (logged and removed
// from the file); callers call it again and again until ok is true. A file
// that cannot be read gives a critical message naming the path, an empty
// image and ok true, so the callers' loops end.
void OpenWaterPropertiesFile(bool& ok);

// Re-reads the file until the read reports a clean file: each read erases at
// most one block without a valid name. When a read makes no progress (the
// same image comes back, so the erased block did not leave the file), the
// loop stops instead of repeating the same message for ever.
void ModuleDataHandler_ReReadUntilClean();

// A default for GetData: a number or a text.
class DataDefault {
public:
    DataDefault(int Number) : number(Number) {}
    DataDefault(float Number) : number(Number) {}
    DataDefault(double Number) : number(Number) {}
    DataDefault(const char* Text) : isText(true), text(Text) {}
    DataDefault(std::string Text) : isText(true), text(std::move(Text)) {}

    bool IsText() const { return isText; }
    double Number() const { return number; }
    const std::string& Text() const { return text; }

private:
    bool isText = false;
    double number = 0;
    std::string text;
};

// Looks Keyword up in the image and stores its value, or the default, in the
// one target given (pass nullptr for the others).
// Scope ScopeGlobal: the first global line of the keyword.
// Scope ScopeBlock: in every valid block named PropertyName, the first inner
// line of the keyword; a later block's find replaces an earlier one's.
// Found is 1 when the keyword was found, else 0. When not found, the default
// goes to the first target given (integer, single, text); without a default a
// critical message "ERROR Reading Keyword <Keyword> Sub GetData" is shown and
// no target changes.
void GetData(std::int16_t* IntegerTarget, float* SingleTarget, std::string* TextTarget,
             const std::string& Keyword, const std::optional<DataDefault>& Default, std::int16_t Scope,
             const std::string& PropertyName, std::int16_t& Found);

// Typed look-ups with a default, never a message: the keyword's value in the
// scope by GetData's rules, or the default when it is absent. Found, when
// given, receives GetData's Found.
std::int16_t GetInteger(std::int16_t Scope, const std::string& PropertyName, const std::string& Keyword,
                        std::int16_t Default, std::int16_t* Found = nullptr);
float GetSingle(std::int16_t Scope, const std::string& PropertyName, const std::string& Keyword,
                float Default);
std::string GetText(std::int16_t Scope, const std::string& PropertyName, const std::string& Keyword,
                    const std::string& Default, std::int16_t* Found = nullptr);

// The same on the global lines.
inline std::int16_t GlobalInteger(const std::string& Keyword, std::int16_t Default) {
    return GetInteger(ScopeGlobal, {}, Keyword, Default);
}
inline float GlobalSingle(const std::string& Keyword, float Default) {
    return GetSingle(ScopeGlobal, {}, Keyword, Default);
}
inline std::string GlobalText(const std::string& Keyword, const std::string& Default) {
    return GetText(ScopeGlobal, {}, Keyword, Default);
}

// With only the first argument given it becomes ScopeGlobal; with only the
// second, ScopeBlock; otherwise nothing changes.
void ModuleDataHandler_SetSearchScope(std::int16_t* First, std::int16_t* Second = nullptr);

// True when some line of the file, inside or outside the blocks, belongs to
// the keyword and its value's leading number equals 1.
bool ModuleDataHandler_IsKeywordOnAnywhere(const std::string& Keyword);

// The number of valid blocks of the last read.
std::int16_t ModuleDataHandler_GetPropertyCount();

// Resizes Names to the block count and stores the block names in file order
// (block n at index n - 1).
void ModuleDataHandler_GetPropertyNames(std::vector<std::string>& Names);

// Empties the image; for tests.
void ModuleDataHandler_ResetImage();

}  // namespace selvane
