#pragma once
// Test doubles around the browser: a host window that keeps a copy of every
// message it receives, and a message-box recorder.

#include "morvik.h"
#include "window/MessageBox.h"

#include <QWidget>

#include <deque>
#include <vector>

namespace morvik::test {

struct ReceivedMessage {
    int type;
    const T_HDFItem* address;  // as sent; valid only during the send
    T_HDFItem record;          // copied while the message was handled
};

class RecordingHost : public QWidget {
public:
    std::vector<ReceivedMessage> messages;

protected:
    bool event(QEvent* event) override;
};

struct RecordedBox {
    QWidget* owner;
    QString text;
    QString caption;
    MessageIcon icon;
    bool question = false;  // a Yes/No question
};

// Notes every message box instead of showing it, while it lives, and answers
// each question from a queue (No when the queue is empty).
class MessageRecorder final : public MessagePresenter {
public:
    MessageRecorder() { SetMessagePresenter(this); }
    ~MessageRecorder() override { SetMessagePresenter(nullptr); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void present(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon) override {
        boxes.push_back({owner, text, caption, icon});
    }

    bool ask(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon) override {
        boxes.push_back({owner, text, caption, icon, true});
        if (answers.empty()) return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }

    // Queues the answer to the next question: true for Yes.
    void answerNext(bool yes) { answers.push_back(yes); }

    std::vector<RecordedBox> boxes;
    std::deque<bool> answers;
};

}  // namespace morvik::test
