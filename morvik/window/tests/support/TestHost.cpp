/*
 * Handles each host message by copying the item it points to while the message is handled, since
 * the pointer is valid only during the send; every other event goes on to QWidget.
 */
#include "window/tests/support/TestHost.h"

#include <cstring>

namespace morvik::test {

bool RecordingHost::event(QEvent* event) {
    if (IsHostMessage(event->type())) {
        const auto* message = static_cast<const MorvikMessageEvent*>(event);
        ReceivedMessage received{event->type(), message->item(), {}};
        std::memcpy(&received.record, message->item(), sizeof(T_HDFItem));
        messages.push_back(received);
        return true;
    }
    return QWidget::event(event);
}

}  // namespace morvik::test
