#pragma once
// Sending item records to the host window.

#include "HDFItem.h"

#include <QEvent>

#include <string>

class QWidget;

namespace morvik {

// Sends `message` with the record's address to `host` and returns when the
// host has handled it. Nothing is sent when there is no host window.
void SendToHost(QWidget* host, QEvent::Type message, const T_HDFItem& record);

// The group case of the "Add to" commands: has the library's helper read the
// group's file again, by its whole name `fileName` (the record's FileName may
// be cut), as it is now, and sends `message` to `host` once per data set that
// is a direct member of the group, in member order, each time with the same
// scratch record. A file that cannot be read is reported in a message box
// owned by `owner`, and nothing is sent.
void SendGroupDataSets(QEvent::Type message, QWidget* host, const T_HDFItem& group,
                       const std::string& fileName, QWidget* owner);

}  // namespace morvik
