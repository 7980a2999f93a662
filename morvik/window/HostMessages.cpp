#include "window/HostMessages.h"

#include "filework/HelperTasks.h"
#include "morvik.h"
#include "window/BrowserFileWork.h"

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
    const QPointer<QWidget> receiver = host;
    T_HDFItem scratch{};

    HelperResult members;
    if (!RunFileWork(GroupDataSetsRequest(fileName, group.RefNum), owner, members)) return;
    for (const T_HDFItem& record : members.records) {
        scratch = record;
        SendToHost(receiver, message, scratch);
    }
}

}  // namespace morvik
