#pragma once
// A message presenter for tests: notes every message and answers from a queue
// of chosen buttons (the first button of the box when the queue is empty).
// Installing it on construction and removing it on destruction keeps tests
// independent of each other.

#include "datafile/MessageBox.h"

#include <deque>
#include <string>
#include <vector>

namespace selvane::test {

struct RecordedMessage {
    std::string text;
    MessageIcon icon;
    MessageButtons buttons;
    std::string caption;
};

class MessageRecorder final : public MessagePresenter {
public:
    MessageRecorder() { SetMessagePresenter(this); }
    ~MessageRecorder() override { SetMessagePresenter(nullptr); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Queues the answer to give to the next message.
    void answerNext(MessageAnswer answer) { answers.push_back(answer); }

    MessageAnswer present(const std::string& text, MessageIcon icon, MessageButtons buttons,
                          const std::string& caption) override {
        messages.push_back({text, icon, buttons, caption});
        if (!answers.empty()) {
            MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel)
                   ? MessageAnswer::Yes
                   : MessageAnswer::Ok;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& m : messages) out.push_back(m.text);
        return out;
    }

    std::vector<RecordedMessage> messages;
    std::deque<MessageAnswer> answers;
};

}  // namespace selvane::test
