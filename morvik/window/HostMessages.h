#pragma once
// Sending item records to the host window.

#include "morvik.h"

class QWidget;

namespace morvik {

// Sends `message` with the record's address to the host window and returns
// when the host has handled it. Nothing is sent when there is no host window.
void SendToHost(QEvent::Type message, const T_HDFItem& record);

// The group case of the "Add to" commands: has the library's helper read the
// selected group's file again, by its whole name, as it is now, and sends
// `message` once per data set that is a direct member of the group, in member
// order, each time with the scratch record. A file that cannot be read is
// reported in a message box owned by `owner`, and nothing is sent.
void SendGroupDataSets(QEvent::Type message, QWidget* owner);

}  // namespace morvik
