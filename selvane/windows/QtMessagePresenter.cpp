/*
 * Maps the program's icon and button sets onto QMessageBox, runs the box modally under
 * DialogOwner(), and maps the pressed standard button back to a MessageAnswer, so callers never
 * see Qt types.
 */
#include "windows/QtMessagePresenter.h"

#include "datafile/Latin1Text.h"
#include "windows/DialogOwner.h"

#include <QMessageBox>

namespace selvane {
namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Question:
            return QMessageBox::Question;
    }
    // Reached only for a value outside the enumerators, which gets a box without an icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Likewise, an unknown button set falls back to a plain Ok box.
    return QMessageBox::Ok;
}

// A box closed without a button (Escape, window close) counts as the
// cautious answer of its button set.
MessageAnswer ToAnswer(int result, MessageButtons buttons) {
    switch (result) {
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        default:
            break;
    }
    // Used for a result that is none of the four buttons: Ok alone answers Ok, Yes/No answers No,
    // and OkCancel or YesNoCancel answer Cancel.
    switch (buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        default:
            return MessageAnswer::Cancel;
    }
}

}  // namespace

MessageAnswer QtMessagePresenter::present(const std::string& text, MessageIcon icon, MessageButtons buttons,
                                          const std::string& caption) {
    QMessageBox box(ToQtIcon(icon), FromLatin1(caption), FromLatin1(text), ToQtButtons(buttons),
                    DialogOwner());
    // A Yes/No box has no Cancel button, so No is made the escape button, and Escape then answers
    // No through ToAnswer's first switch.
    if (buttons == MessageButtons::YesNo) box.setEscapeButton(QMessageBox::No);
    return ToAnswer(box.exec(), buttons);
}

}  // namespace selvane
