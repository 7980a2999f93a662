/*
 * Hands out file units before a file is opened and closes them afterwards, keeping no table of its
 * own: a unit counts as free exactly when IsUnitConnected says it is not connected. Opening
 * searches upward from unit 8, and closing guards the standard streams and already closed units
 * before it calls CloseUnit. Each close outcome is reported through STAT, with console warnings on
 * refusal or failure, and an unknown OPENCLOSE stops the program.
 */
#include "base/UnitsManager.h"

#include "base/InstanceProtocol.h"
#include "base/RunTime.h"
#include "base/RunTimeFreeFormat.h"
#include "base/RunTimeUnits.h"

namespace morvik {

namespace {

// Every close warning starts with this line naming the unit, so the three failure paths below
// print the same first line.
void WriteUnitLine(std::int32_t unit) {
    ConsoleWriteLine(FreeFormatLine().Text("Error closing file unit ").Integer(unit).Items());
}

}  // namespace

void UnitsManager(std::int32_t& Unit, std::int32_t OPENCLOSE, std::int32_t* STAT) {
    // A missing STAT only warns; the request still runs, and each SetStatus below receives the
    // same null pointer.
    if (!STAT) {
        ConsoleEmptyLine();
        ConsoleWriteLine("Method UnitsManager called without optional integer STAT.");
        ConsoleWriteLine("This is important to implement exception handling.");
        ConsoleWriteLine("SUBROUTINE UnitsManager; module ModuleEnterData. WRN01.");
        ConsoleEmptyLine();
    }

    if (OPENCLOSE == 1) {
        // Starting at 7 and incrementing before the test makes 8 the first unit tried; the loop
        // ends at the first unit not connected, which nothing reserves.
        Unit = 7;
        do {
            ++Unit;
        } while (IsUnitConnected(Unit));
        SetStatus(STAT, StatusCode::Success);
    } else if (OPENCLOSE == 0) {
        // The standard streams are tested first, so they never reach CloseUnit even while
        // connected.
        if (Unit == StandardInputUnit || Unit == StandardOutputUnit) {
            // The host's standard streams stay open whatever a caller asks.
            ConsoleEmptyLine();
            WriteUnitLine(Unit);
            ConsoleWriteLine("Standard input and output are never closed.");
            ConsoleWriteLine("SUBROUTINE UnitsManager; module ModuleEnterData. WRN04.");
            SetStatus(STAT, StatusCode::UnitCloseFailed);
        } else if (!IsUnitConnected(Unit)) {
            ConsoleEmptyLine();
            WriteUnitLine(Unit);
            ConsoleWriteLine("The unit is already closed.");
            ConsoleWriteLine("SUBROUTINE UnitsManager; module ModuleEnterData. WRN03.");
            SetStatus(STAT, StatusCode::UnitCloseFailed);
        } else if (CloseUnit(Unit) == IoStat::Ok) {
            SetStatus(STAT, StatusCode::Success);
        } else {
            ConsoleEmptyLine();
            WriteUnitLine(Unit);
            ConsoleWriteLine("SUBROUTINE UnitsManager; module ModuleEnterData. WRN04.");
            SetStatus(STAT, StatusCode::UnitCloseFailed);
        }
    } else {
        ConsoleEmptyLine();
        ConsoleWriteLine("OPENCLOSE must be 0 or 1.");
        ConsoleWriteLine(FreeFormatLine().Text("OPENCLOSE is ").Integer(OPENCLOSE).Items());
        // No STAT is set on this path because the program stops.
        StopProgram("SUBROUTINE UnitsManager; module ModuleEnterData. ERR01.");
    }
}

}  // namespace morvik
