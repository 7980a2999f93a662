// Selvane: the water-properties data file editor.
//
//   selvane -f PATH
//
// Parses the command line, stores the data-file path, and shows the main
// window modally; the program ends when it closes.
#include "datafile/ModuleMain.h"
#include "datafile/PropertyRecords.h"
#include "windows/QtMessagePresenter.h"
#include "windows/QtOpenFileDialog.h"
#include "windows/frmProperties.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

QtMessageHandler qtMessages = nullptr;

// While the application starts, a fatal message means that Qt could not open
// a display, after which it would abort: say instead what is needed, and end.
void startUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (qtMessages) qtMessages(type, context, text);
    if (type != QtFatalMsg) return;
    const char* display = std::getenv("DISPLAY");
    const std::string why =
        display && *display ? "DISPLAY is \"" + std::string(display) + "\"" : "DISPLAY is not set";
    std::fprintf(stderr,
                 "\nSelvane needs a graphical display for its windows and could not open one (%s).\n"
                 "Run it from a desktop session; on a machine without a display, a virtual one\n"
                 "will do for a look: xvfb-run -a scripts/run.sh\n",
                 why.c_str());
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

int main(int argc, char** argv) {
    // The program's own arguments, before Qt takes the ones it knows.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    qtMessages = qInstallMessageHandler(startUpMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtMessages);
    QApplication::setApplicationName("Tavro Selvane");
    selvane::ScopedQtMessagePresenter presenter;
    selvane::InstallQtOpenFileDialog();

    std::string path;
    bool endAtOnce = false;
    selvane::ModuleMain_ParseCommandLine(arguments, path, endAtOnce);
    if (endAtOnce) return EXIT_FAILURE;
    selvane::ModuleProperty_SetDataFilePath(path);

    selvane::frmProperties mainWindow;
    mainWindow.exec();
    return EXIT_SUCCESS;
}
