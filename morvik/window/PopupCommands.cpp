/*
 * Maps each "Add to" popup command id to the host message it sends.
 */
#include "window/PopupCommands.h"

#include "morvik.h"

namespace morvik {

QEvent::Type HostMessageForCommand(int commandId) {
    // The ids are not contiguous (30016 to 30019, then 40001 onward with gaps), so each case is
    // spelled out.
    switch (commandId) {
        case CommandId::AddToColor:
            return MSG_ADD_COLOR;
        case CommandId::AddToIsoline:
            return MSG_ADD_ISOLINE;
        case CommandId::AddToVectorX:
            return MSG_ADD_VECTOR_X;
        case CommandId::AddToVectorY:
            return MSG_ADD_VECTOR_Y;
        case CommandId::AddToParticX:
            return MSG_ADD_PARTIC_X;
        case CommandId::AddToParticY:
            return MSG_ADD_PARTIC_Y;
        case CommandId::AddToParticColor:
            return MSG_ADD_PARTIC_COLOR;
        case CommandId::AddToLegend:
            return MSG_ADD_LEGEND;
        case CommandId::AddToColorDiff:
            return MSG_ADD_COLOR_DIFF;
        case CommandId::AddToVerticalCoord:
            return MSG_ADD_VERTICAL_COORD;
        case CommandId::AddToParticZ:
            return MSG_ADD_PARTIC_Z;
        // Properties, Export and any unlisted id land here, so QEvent::None marks a command that
        // sends no host message.
        default:
            return QEvent::None;
    }
}

}  // namespace morvik
