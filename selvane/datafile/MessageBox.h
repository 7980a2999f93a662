#pragma once
// The program's message boxes. Every message the program shows goes through
// one replaceable presenter: the windows install one that shows real dialogs,
// tests install a recorder that notes each message and answers it.
//
// Texts are Latin-1 byte strings, like the data file they often quote.

#include <string>

namespace selvane {

enum class MessageIcon { Critical, Exclamation, Information, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// The caption of the program's message boxes.
inline constexpr const char* ProgramTitle = "Tavro Selvane";

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual MessageAnswer present(const std::string& text, MessageIcon icon, MessageButtons buttons,
                                  const std::string& caption) = 0;
};

// Installs the presenter used from now on (nullptr restores the default one,
// which writes the message to standard error and answers with the first button).
void SetMessagePresenter(MessagePresenter* presenter);
MessagePresenter& CurrentMessagePresenter();

// Shows one message box and returns the button the user chose.
MessageAnswer ShowMessage(const std::string& text, MessageIcon icon,
                          MessageButtons buttons = MessageButtons::Ok,
                          const std::string& caption = ProgramTitle);

}  // namespace selvane
