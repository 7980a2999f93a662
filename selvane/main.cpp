// Selvane: the water-properties data file editor.
//
//   selvane -f PATH
//
// Parses the command line, stores the data-file path, and shows the main
// window modally; the program ends when it closes.
#include "DisplayCheck.h"
#include "NoDisplayMessage.h"
#include "datafile/ModuleMain.h"
#include "datafile/PropertyRecords.h"
#include "windows/QtMessagePresenter.h"
#include "windows/QtOpenFileDialog.h"
#include "windows/frmProperties.h"

#include <QApplication>

#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // The program's own arguments, before Qt takes the ones it knows.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    tavro::RequireDisplay(tavro::NoDisplayMessage);  // without one, ends here
    QApplication app(argc, argv);
    tavro::DisplayOpened();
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
