#include "window/HostMessages.h"

#include "base/FixedText.h"
#include "hdf/HDFTreeReading.h"
#include "window/OpenedForReading.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace morvik {

void SendToHost(QWidget* host, QEvent::Type message, const T_HDFItem& record) {
    if (!host) return;
    MorvikMessageEvent event(message, &record);
    QCoreApplication::sendEvent(host, &event);
}

void SendGroupDataSets(QEvent::Type message, QWidget* host, const T_HDFItem& group,
                       const std::string& fileName, QWidget* owner) {
    // The host may change the selection, or close and delete the window,
    // while it handles a message: work on copies of what the command came
    // with, and a scratch record of this call's own.
    const T_HDFItem selected = group;
    const std::string file = fileName;
    const QPointer<QWidget> receiver = host;
    T_HDFItem scratch{};

    WithFileOpenedForReading(file, owner, [&](const OpenedForReading& opened) {
        const hdf4::Group attached = AttachGroupForReading(opened.FileID(), selected.RefNum);
        for (const GroupMember& member : GroupMembers(attached)) {
            if (member.tag != TagDataSet) continue;
            if (ReadDataSetItem(opened.SDID(), member.ref, FieldText(selected.FileName), scratch) !=
                DataSetRead::Read)
                continue;
            SendToHost(receiver, message, scratch);
        }
    });
}

}  // namespace morvik
