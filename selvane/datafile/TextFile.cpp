#include "datafile/TextFile.h"

namespace selvane {

TextLines TextFile_SplitLines(std::string_view) { return {}; }
std::string TextFile_JoinLines(const std::vector<std::string>&, LineEnd) { return {}; }
bool TextFile_Exists(const std::string&) { return false; }
TextFileStatus TextFile_ReadAllLines(const std::string&, TextLines&) {
    return TextFileStatus::NotReadable;
}
TextFileStatus TextFile_WriteAllLines(const std::string&, const std::vector<std::string>&, LineEnd) {
    return TextFileStatus::NotWritable;
}
TextFileStatus TextFile_AppendLines(const std::string&, const std::vector<std::string>&, LineEnd) {
    return TextFileStatus::NotWritable;
}
std::string TextFile_StatusMessage(TextFileStatus, const std::string&) { return {}; }

}  // namespace selvane
