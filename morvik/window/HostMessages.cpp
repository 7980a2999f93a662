#include "window/HostMessages.h"

#include "base/FixedText.h"
#include "hdf/HDFTreeReading.h"
#include "window/BrowserState.h"
#include "window/OpenedForReading.h"

#include <QCoreApplication>

#include <string>

namespace morvik {

void SendToHost(QEvent::Type message, const T_HDFItem& record) {
    QWidget* host = Browser().hostWindow;
    if (!host) return;
    MorvikMessageEvent event(message, &record);
    QCoreApplication::sendEvent(host, &event);
}

void SendGroupDataSets(QEvent::Type message, QWidget* owner) {
    BrowserState& browser = Browser();
    // The selection may change while the host handles a message: work on a
    // copy of what was selected when the command came.
    const T_HDFItem group = browser.selected;
    // Opened by its whole name: the record's FileName may be cut.
    const std::string fileName = browser.selectedFileName;

    WithFileOpenedForReading(fileName, owner, [&](const OpenedForReading& file) {
        const hdf4::Group attached = AttachGroupForReading(file.FileID(), group.RefNum);
        for (const GroupMember& member : GroupMembers(attached)) {
            if (member.tag != TagDataSet) continue;
            if (ReadDataSetItem(file.SDID(), member.ref, FieldText(group.FileName), browser.scratch) !=
                DataSetRead::Read)
                continue;
            SendToHost(message, browser.scratch);
        }
    });
}

}  // namespace morvik
