/*
 * Routes every message box through one presenter pointer. ShowMessage asks
 * CurrentMessagePresenter, which gives the installed presenter. While none is installed, it gives
 * a console presenter that prints "caption: text" to standard error and answers at once.
 */
#include "datafile/MessageBox.h"

#include <cstdio>

namespace selvane {
namespace {

// Used when no window system is up: the message goes to standard error.
class ConsolePresenter final : public MessagePresenter {
public:
    MessageAnswer present(const std::string& text, MessageIcon, MessageButtons buttons,
                          const std::string& caption) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        // YesNo and YesNoCancel answer Yes, and Ok and OkCancel answer Ok, so a caller waiting for
        // a confirmation goes on.
        switch (buttons) {
            case MessageButtons::YesNo:
            case MessageButtons::YesNoCancel:
                return MessageAnswer::Yes;
            default:
                return MessageAnswer::Ok;
        }
    }
};

ConsolePresenter consolePresenter;
// Not owned: an installed presenter must outlive its installation, so restore nullptr before
// destroying it.
MessagePresenter* installed = nullptr;

}  // namespace

void SetMessagePresenter(MessagePresenter* presenter) { installed = presenter; }

MessagePresenter& CurrentMessagePresenter() { return installed ? *installed : consolePresenter; }

MessageAnswer ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons,
                          const std::string& caption) {
    return CurrentMessagePresenter().present(text, icon, buttons, caption);
}

}  // namespace selvane
