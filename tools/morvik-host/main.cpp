// morvik-host: a small host program for Morvik. It loads libmorvik.so at run
// time, opens the results file named on its command line in Morvik's browser
// window, and lists every message the browser sends it.
//
// Usage: morvik-host [--library PATH] [--batch [--grab IMAGE.png]] RESULTS.hdf
//
// Without --batch it opens the file once its own window is on the screen, so
// that the browser is placed over it. With --batch it opens the file at once,
// answers every message box with OK (listing the box's text), lists the
// browser's tree, one item a line indented by its level, and quits: exit
// status 0 when a browser window was made, 1 when not. With --grab it also
// saves a picture of the browser window. Scripts and tests check files with it.
//
// The file's name is taken with the bytes the command line gave it, in every
// locale.
//
// Its windows need a graphical display: without one it says so and ends with
// status 1. --help needs none.

#include "DisplayCheck.h"
#include "NoDisplayMessage.h"
#include "morvik-host/HostWindow.h"
#include "morvik-host/OnFirstExpose.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// How long the host waits for its window to be exposed before it opens the
// file on its command line anyway (a host started minimized is never exposed).
constexpr std::chrono::milliseconds FirstExposeCeiling{2000};

// True when the command line asks for the usage, which needs no display.
bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) return false;
        for (const char* help : {"-h", "--help", "--help-all"})
            if (std::strcmp(argv[i], help) == 0) return true;
    }
    return false;
}

// The command line for Qt's parser with one character a byte (Latin-1), so
// that every argument comes back byte for byte (Bytes): a file name is bytes,
// and decoded as text in the locale's encoding, a name that is not valid in
// it would change and name no file.
QStringList ArgumentsByteForByte(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLatin1(argv[i]);
    return arguments;
}

// An argument's bytes as the command line gave them.
QByteArray Bytes(const QString& argument) { return argument.toLatin1(); }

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

// The options besides --help.
struct Options {
    QCommandLineOption library{QStringLiteral("library"), QStringLiteral("The Morvik library to load."),
                               QStringLiteral("path")};
    QCommandLineOption batch{
        QStringLiteral("batch"),
        QStringLiteral("Open the file, answer every message box, and quit: exit status 0 when a browser "
                       "window was made, 1 when not.")};
    QCommandLineOption grab{QStringLiteral("grab"),
                            QStringLiteral("With --batch: save a picture of the browser window."),
                            QStringLiteral("image")};
};

void Configure(QCommandLineParser& parser, const Options& options) {
    parser.setApplicationDescription(
        QStringLiteral("Opens an HDF4 results file in Morvik's browser window and lists the "
                       "messages the browser sends."));
    parser.addHelpOption();
    parser.addOption(options.library);
    parser.addOption(options.batch);
    parser.addOption(options.grab);
    parser.addPositionalArgument(QStringLiteral("results"), QStringLiteral("The HDF4 results file."));
}

}  // namespace

int main(int argc, char** argv) {
    const Options options;
    if (AsksForHelp(argc, argv)) {
        // The usage is printed without opening any window.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("morvik-host"));
        QCommandLineParser parser;
        Configure(parser, options);
        parser.process(app);  // prints the usage and ends with status 0
        return EXIT_SUCCESS;
    }

    tavro::RequireDisplay(tavro::NoDisplayMessage);  // without one, ends here
    QApplication app(argc, argv);
    tavro::DisplayOpened();
    QApplication::setApplicationName(QStringLiteral("morvik-host"));

    QCommandLineParser parser;
    Configure(parser, options);
    const QStringList arguments = ArgumentsByteForByte(argc, argv);
    if (!parser.parse(arguments)) {
        // The parser quotes an argument one character a byte: in bytes, its
        // text quotes it as the command line gave it.
        std::fprintf(stderr, "morvik-host: %s\n", Bytes(parser.errorText()).constData());
        return EXIT_FAILURE;
    }
    parser.process(arguments);  // the usage for a help option AsksForHelp misses, as "-hh"
    const auto path = [&](const QCommandLineOption& option) {
        return QFile::decodeName(Bytes(parser.value(option)));
    };

    QLibrary library(parser.isSet(options.library) ? path(options.library) : DefaultLibrary());
    auto morvik = reinterpret_cast<MorvikEntryPoint>(library.resolve("Morvik"));
    if (!morvik) {
        std::fprintf(stderr, "morvik-host: %s\n", library.errorString().toLocal8Bit().constData());
        return 1;
    }

    HostWindow window(morvik);
    window.show();
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(options.batch)) {
        if (files.isEmpty()) parser.showHelp(2);
        AnswerMessageBoxes(&app);
        const bool opened = window.openResults(Bytes(files.first()));
        QDialog* browser = LastBrowser(window);
        if (browser) ListBrowserTree(*browser);
        // Once round the loop, so that the browser is shown and painted.
        QTimer::singleShot(0, &app, [&] {
            if (browser && parser.isSet(options.grab)) browser->grab().save(path(options.grab));
            QCoreApplication::exit(opened ? 0 : 1);
        });
        return app.exec();
    }
    if (!files.isEmpty()) {
        // The first browser is placed over its host: its file is opened once
        // the window manager has placed the host's window and mapped it.
        const QByteArray file = Bytes(files.first());
        RunOnFirstExpose(window, FirstExposeCeiling, [&window, file] { window.openResults(file); });
    }
    return app.exec();
}
