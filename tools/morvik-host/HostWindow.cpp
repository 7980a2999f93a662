/*
 * Hosts Morvik's browser: openResults calls the entry point the window was given, and the
 * browser's later messages arrive as events that DescribeMessage turns into lines. log writes each
 * line both to the read-only list in the window and to standard output. File names travel as bytes
 * in the system's file-name encoding, from the File menu's dialog through openResults to the entry
 * point.
 */
#include "morvik-host/HostWindow.h"

#include "morvik-host/MessageText.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <cstdio>

HostWindow::HostWindow(MorvikEntryPoint morvik) : morvik_(morvik), list_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Morvik host"));
    list_->setReadOnly(true);
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->setLineWrapMode(QPlainTextEdit::NoWrap);
    list_->setPlaceholderText(
        QStringLiteral("Messages from the browser appear here. Select an item in the browser's "
                       "tree, then choose a command from its popup menu (right click)."));
    setCentralWidget(list_);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open results..."), QKeySequence::Open, this, &HostWindow::chooseResults);
    file->addSeparator();
    file->addAction(QStringLiteral("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    resize(760, 480);
}

bool HostWindow::openResults(const QByteArray& fileName) {
    const QByteArray title1 = QByteArrayLiteral("Morvik host");
    // lastIndexOf gives -1 when there is no '/', so the whole name is kept: "/data/run.hdf" gives
    // "run.hdf", and "run.hdf" stays as it is.
    const QByteArray title2 = fileName.mid(fileName.lastIndexOf('/') + 1);  // the name without its folder
    QWidget* self = this;
    // Each text goes as a pointer with its byte count, and the window's address is passed for both
    // of the first two arguments.
    QWidget* browser = morvik_(&self, &self, fileName.constData(), static_cast<std::int32_t>(fileName.size()),
                               title1.constData(), static_cast<std::int32_t>(title1.size()),
                               title2.constData(), static_cast<std::int32_t>(title2.size()));
    // Closing the browser (Esc, close box) only hides it and the window stays
    // ours: let it go then, or every file opened would leave one behind.
    if (auto* dialog = qobject_cast<QDialog*>(browser))
        connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater, Qt::UniqueConnection);
    const QString shown = QFile::decodeName(fileName);
    log({browser ? QStringLiteral("Opened %1").arg(shown)
                 : QStringLiteral("No browser window for %1").arg(shown)});
    return browser != nullptr;
}

bool HostWindow::event(QEvent* event) {
    if (morvik::IsHostMessage(event->type())) {
        const auto* message = static_cast<const morvik::MorvikMessageEvent*>(event);
        if (message->item()) log(DescribeMessage(event->type(), *message->item()));
        // A host message is taken here even when it carries no item, so QMainWindow never sees
        // one.
        return true;
    }
    return QMainWindow::event(event);
}

void HostWindow::chooseResults() {
    const QString fileName =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open results file"), QString(),
                                     QStringLiteral("HDF files (*.hdf *.hdf4 *.h4);;All files (*)"));
    // An empty name means the dialog was cancelled; encodeName turns the chosen name into the
    // bytes that openResults expects.
    if (!fileName.isEmpty()) openResults(QFile::encodeName(fileName));
}

void HostWindow::log(const QStringList& lines) {
    for (const QString& line : lines) {
        list_->appendPlainText(line);
        std::printf("%s\n", line.toLocal8Bit().constData());
    }
    // Flushed once per message, so that output read through a pipe shows each message as it
    // arrives.
    std::fflush(stdout);
}
