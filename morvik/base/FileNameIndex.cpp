/*
 * Resolves a file name through the index keyword file. ReadIndexedName loads the index into a
 * fresh EnterData instance and looks the keyword up in the whole file. When the keyword is missing
 * and a time and extension are given, it falls back to a dated name under the ROOT or RAIZ path.
 * IndexInstance ties the instance to the call: the normal path kills it with checks, while its
 * destructor kills it quietly on an early return or an unwinding stop. DatedName builds the name
 * that both CreateName forms share; they differ only in how the result is stored.
 */
#include "base/FileNameIndex.h"

#include <algorithm>
#include <cmath>

#include "base/EnterData.h"
#include "base/EnterDataLookups.h"
#include "base/FixedText.h"
#include "base/GlobalData.h"
#include "base/RunTime.h"
#include "base/RunTimeFormat.h"

namespace morvik {

namespace {

constexpr std::string_view RootClientModule = "Root path not found in nomfich.";

// Kills the index instance when ReadFileName leaves, also when a stop
// unwinds inside a FatalStopScope (then without checks that could stop
// again).
class IndexInstance {
public:
    T_EnterData* Pointer = nullptr;

    ~IndexInstance() {
        if (!Pointer) return;
        std::int32_t ready = 0;
        ReadyEnterData(Pointer, ready);
        // Only an idle, unlocked instance is killed here, so an instance left locked by an
        // unwinding stop is not touched and cannot raise a second stop.
        if (ready != ReadyCodes.Idle || IsTrue(Pointer->BlockLockFlag)) return;
        std::int32_t status = 0;
        KillEnterData(Pointer, &status);
    }

    void Kill() {
        std::int32_t status = 0;
        KillEnterData(Pointer, &status);
        if (status != 0) StopProgram("SUBROUTINE ReadFileName; Module ModuleEnterData. ERR02");
    }
};

// ReadFileName into a std::string or a fixed-length field: the look-up and
// CreateName give each form its own rule.
template <class Output>
void ReadIndexedName(std::string_view Keyword, Output& FileName, std::optional<std::string_view> ClientModule,
                     const T_Time* Time, std::optional<std::string_view> Extension, std::int32_t* STAT) {
    IndexInstance index;
    std::int32_t status = 0;
    // The index path is passed without trailing blanks; a missing file returns STAT 3, any other
    // load failure -99, and FileName is not touched in either case.
    ConstructEnterData1(TrimRight(FileIndexName()), index.Pointer, nullptr, {}, &status);
    if (status == StatusCode::FileMissing) return SetStatus(STAT, StatusCode::FileMissing);
    if (status != StatusCode::Success) return SetStatus(STAT, -99);

    std::int32_t flag = 0;
    // A missing keyword is written to the error log only when the caller passed ClientModule.
    GetData(FileName, index.Pointer, flag, {.ClientModule = ClientModule, .Keyword = Keyword});
    if (flag == 1) {
        status = StatusCode::Success;
    } else if (!Time || !Extension) {
        status = StatusCode::KeywordMissing;
    } else {
        std::string root;
        // ROOT is tried first and RAIZ only when ROOT is missing; both look-ups carry
        // RootClientModule, so each miss is recorded in the error log.
        GetData(root, index.Pointer, flag, {.ClientModule = RootClientModule, .Keyword = "ROOT"});
        if (flag == 0)
            GetData(root, index.Pointer, flag, {.ClientModule = RootClientModule, .Keyword = "RAIZ"});
        if (flag == 0) {
            ConsoleEmptyLine();
            ConsoleWriteLine("Keyword ROOT not found in nomfich.dat");
            StopProgram("SUBROUTINE ReadFileName; Module ModuleEnterData. ERR01");
        }
        CreateName(FileName, root, *Extension, *Time);
        status = StatusCode::Success;
    }
    // The kill comes before SetStatus, so a failed kill stops the program before the caller sees a
    // status.
    index.Kill();
    SetStatus(STAT, status);
}

// The dated name: root, stamp, ".", extension.
std::string DatedName(std::string_view Root, std::string_view Extension, const T_Time& Time) {
    float year = 0;
    float month = 0;
    float day = 0;
    float hour = 0;
    ExtractDate(Time, &year, &month, &day, &hour);
    // Keeps only the year within its century: 2004 becomes 2004 - 100*20 = 4, printed as "04"
    // below.
    if (year > 100) year -= 100 * std::trunc(year / 100);

    std::string stamp = FormattedRecord()
                            .I(TruncateToInteger(year), 2)
                            .I(TruncateToInteger(month), 2)
                            .I(TruncateToInteger(day), 2)
                            .I(TruncateToInteger(hour), 2)
                            .Text();
    // The two-column integer fields are right-adjusted, so a one-digit value such as " 4" becomes
    // "04".
    std::replace(stamp.begin(), stamp.end(), ' ', '0');
    return std::string(TrimRight(Root)) + stamp + "." + std::string(TrimRight(Extension));
}

}  // namespace

void ReadFileName(std::string_view Keyword, std::string& FileName,
                  std::optional<std::string_view> ClientModule, const T_Time* Time,
                  std::optional<std::string_view> Extension, std::int32_t* STAT) {
    ReadIndexedName(Keyword, FileName, ClientModule, Time, Extension, STAT);
}

void ReadFileName(std::string_view Keyword, std::span<char> FileName,
                  std::optional<std::string_view> ClientModule, const T_Time* Time,
                  std::optional<std::string_view> Extension, std::int32_t* STAT) {
    ReadIndexedName(Keyword, FileName, ClientModule, Time, Extension, STAT);
}

void CreateName(std::string& Name, std::string_view Root, std::string_view Extension, const T_Time& Time) {
    Name = DatedName(Root, Extension, Time);
}

void CreateName(std::span<char> Name, std::string_view Root, std::string_view Extension, const T_Time& Time) {
    const std::string name = DatedName(Root, Extension, Time);
    // The check runs before anything is written, so a field too short for the name is never
    // half-filled.
    if (name.size() > Name.size()) {
        ConsoleEmptyLine();
        ConsoleWriteLine("Root too long.");
        StopProgram("SUBROUTINE CreateName; Module ModuleEnterData. ERR01.");
    }
    SetFieldText(Name.data(), Name.size(), name);
}

}  // namespace morvik
