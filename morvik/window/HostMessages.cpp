#include "window/HostMessages.h"

#include "base/FixedText.h"
#include "base/RunTime.h"
#include "hdf/HDFTreeReading.h"
#include "hdf/ModuleHDFOutput.h"
#include "window/BrowserState.h"
#include "window/FileFailure.h"

#include <QCoreApplication>
#include <QPointer>

#include <string>

namespace morvik {

void SendToHost(QEvent::Type message, const T_HDFItem& record) {
    QWidget* host = Browser().hostWindow;
    if (!host) return;
    MorvikMessageEvent event(message, &record);
    QCoreApplication::sendEvent(host, &event);
}

void SendGroupDataSets(QEvent::Type message, QWidget* ownerWindow) {
    // The host may close and delete the browser window while it handles a message.
    const QPointer<QWidget> owner = ownerWindow;
    BrowserState& browser = Browser();
    // The selection may change while the host handles a message: work on a
    // copy of what was selected when the command came.
    const T_HDFItem group = browser.selected;
    // Opened by its whole name: the record's FileName may be cut.
    const std::string fileName = browser.selectedFileName;

    T_HDFOutput* file = nullptr;
    try {
        FatalStopScope recoverable;
        std::int32_t read = 0;
        GetHDFAccessModes(&read);
        HDFOpenFile(file, file, fileName, read);
        std::int32_t fileId = 0, sdId = 0;
        GetHDFFileIDs(file, &fileId, &sdId);

        {
            const hdf4::Group attached = AttachGroupForReading(fileId, group.RefNum);
            for (const GroupMember& member : GroupMembers(attached)) {
                if (member.tag != TagDataSet) continue;
                if (!ReadDataSetItem(sdId, member.ref, FieldText(group.FileName), browser.scratch)) continue;
                SendToHost(message, browser.scratch);
            }
        }
        HDFCloseFile(file);
    } catch (const FatalStop& failure) {
        AbandonHDFObj(file);
        ShowFileFailure(owner, fileName, failure);
    }
}

}  // namespace morvik
