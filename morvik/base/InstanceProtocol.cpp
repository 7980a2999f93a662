/*
 * Reports one fatal misuse on the console, then stops the program with its text.
 */
#include "base/InstanceProtocol.h"

namespace morvik {

void RaiseProtocolFault(const ProtocolFault& fault) {
    if (!fault.ConsoleLine.empty()) {
        ConsoleEmptyLine();
        ConsoleWriteLine(fault.ConsoleLine);
    }
    StopProgram(fault.StopText);
}

}  // namespace morvik
