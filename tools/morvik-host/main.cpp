// morvik-host: a small host program for Morvik. It loads libmorvik.so at run
// time, opens the results file named on its command line in Morvik's browser
// window, and lists every message the browser sends it.
//
// Usage: morvik-host [--library PATH] [--batch [--grab IMAGE.png]] RESULTS.hdf
//
// With --batch it opens the file, answers every message box with OK (listing
// the box's text), lists the browser's tree, one item a line indented by its
// level, and quits: exit status 0 when a browser window was made, 1 when not.
// With --grab it also saves a picture of the browser window. Scripts and
// tests check files with it.

#include "morvik-host/HostWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

namespace {

QString DefaultLibrary() {
#ifdef MORVIK_LIBRARY_PATH
    const QString built = QStringLiteral(MORVIK_LIBRARY_PATH);
    if (QFileInfo::exists(built)) return built;
#endif
    return QStringLiteral("morvik");  // found by the loader as libmorvik.so
}

// Answers the message boxes that come up, listing each on standard output.
void AnswerMessageBoxes(QObject* owner) {
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        std::printf("Message box \"%s\": %s\n", box->windowTitle().toLocal8Bit().constData(),
                    box->text().toLocal8Bit().constData());
        std::fflush(stdout);
        box->done(QMessageBox::Ok);
    });
    timer->start(50);
}

void ListTree(const QTreeWidgetItem* item, int level) {
    std::printf("%*s%s\n", 2 * level, "", item->text(0).toLocal8Bit().constData());
    for (int i = 0; i < item->childCount(); ++i) ListTree(item->child(i), level + 1);
}

// The browser window the host holds last, or null.
QDialog* LastBrowser(const QWidget& host) {
    const QList<QDialog*> browsers = host.findChildren<QDialog*>();
    return browsers.isEmpty() ? nullptr : browsers.last();
}

// Lists the tree of a browser window.
void ListBrowserTree(const QDialog& browser) {
    const auto* tree = browser.findChild<QTreeWidget*>();
    if (!tree) return;
    std::printf("Tree:\n");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) ListTree(tree->topLevelItem(i), 1);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("morvik-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Opens an HDF4 results file in Morvik's browser window and lists the "
                       "messages the browser sends."));
    parser.addHelpOption();
    QCommandLineOption libraryOption(QStringLiteral("library"), QStringLiteral("The Morvik library to load."),
                                     QStringLiteral("path"), DefaultLibrary());
    parser.addOption(libraryOption);
    QCommandLineOption batchOption(
        QStringLiteral("batch"),
        QStringLiteral("Open the file, answer every message box, and quit: exit status 0 when a browser "
                       "window was made, 1 when not."));
    parser.addOption(batchOption);
    QCommandLineOption grabOption(QStringLiteral("grab"),
                                  QStringLiteral("With --batch: save a picture of the browser window."),
                                  QStringLiteral("image"));
    parser.addOption(grabOption);
    parser.addPositionalArgument(QStringLiteral("results"), QStringLiteral("The HDF4 results file."));
    parser.process(app);

    QLibrary library(parser.value(libraryOption));
    auto morvik = reinterpret_cast<MorvikEntryPoint>(library.resolve("Morvik"));
    if (!morvik) {
        std::fprintf(stderr, "morvik-host: %s\n", library.errorString().toLocal8Bit().constData());
        return 1;
    }

    HostWindow window(morvik);
    window.show();
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(batchOption)) {
        if (files.isEmpty()) parser.showHelp(2);
        AnswerMessageBoxes(&app);
        const bool opened = window.openResults(files.first());
        QDialog* browser = LastBrowser(window);
        if (browser) ListBrowserTree(*browser);
        // Once round the loop, so that the browser is shown and painted.
        QTimer::singleShot(0, &app, [&] {
            if (browser && parser.isSet(grabOption)) browser->grab().save(parser.value(grabOption));
            QCoreApplication::exit(opened ? 0 : 1);
        });
        return app.exec();
    }
    if (!files.isEmpty()) window.openResults(files.first());
    return app.exec();
}
