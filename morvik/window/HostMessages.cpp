#include "window/HostMessages.h"

#include "window/BrowserFileWork.h"
#include "window/BrowserState.h"
#include "window/HelperTasks.h"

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

    HelperResult members;
    if (!RunFileWork(GroupDataSetsRequest(fileName, group.RefNum), owner, members)) return;
    for (const T_HDFItem& record : members.records) {
        browser.scratch = record;
        SendToHost(message, browser.scratch);
    }
}

}  // namespace morvik
