#pragma once
// The host's main window: opens results files in Morvik's browser window
// and lists every message the browser sends it.

#include "morvik.h"

#include <QMainWindow>

class QPlainTextEdit;

class HostWindow : public QMainWindow {
public:
    explicit HostWindow(MorvikEntryPoint morvik);

    // Calls Morvik's entry point on the file named by these bytes, as the
    // system takes file names; false when no window was made.
    bool openResults(const QByteArray& fileName);

protected:
    bool event(QEvent* event) override;

private:
    void chooseResults();
    void log(const QStringList& lines);

    MorvikEntryPoint morvik_;
    QPlainTextEdit* list_;
};
