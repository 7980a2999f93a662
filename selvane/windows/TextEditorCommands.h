#pragma once
// Which text editor opens a file, in order of preference:
//   1. the command in $VISUAL (it may carry its own arguments);
//   2. the desktop's default application for plain text (text/plain in the
//      freedesktop mimeapps.list files), unless it runs in a terminal;
//   3. a common graphical editor found on the PATH.
// A data file's own extension (.dat) rarely has an association, so the file
// is never opened as "whatever opens this file".

#include <QString>
#include <QStringList>

#include <vector>

namespace selvane {

// Every candidate command line (program first, the file as an argument), best first.
std::vector<QStringList> TextEditorCommands(const QString& file);

}  // namespace selvane
