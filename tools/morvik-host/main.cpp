// morvik-host: a small host program for Morvik. It loads libmorvik.so at run
// time, opens the results file named on its command line in Morvik's browser
// window, and lists every message the browser sends it.
//
// Usage: morvik-host [--library PATH] RESULTS.hdf

#include "morvik-host/HostWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace {

QString DefaultLibrary() {
#ifdef MORVIK_LIBRARY_PATH
    const QString built = QStringLiteral(MORVIK_LIBRARY_PATH);
    if (QFileInfo::exists(built)) return built;
#endif
    return QStringLiteral("morvik");  // found by the loader as libmorvik.so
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
    if (!files.isEmpty()) window.openResults(files.first());
    return app.exec();
}
