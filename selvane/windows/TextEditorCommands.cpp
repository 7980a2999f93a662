#include "windows/TextEditorCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace selvane {
namespace {

// Graphical editors common on Linux desktops, tried when nothing else is set.
const char* const CommonEditors[] = {"gnome-text-editor", "gedit", "kate", "kwrite",
                                     "mousepad",          "pluma", "xed",  "featherpad",
                                     "leafpad",           "geany", "xedit"};

QString EnvOr(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

QStringList SplitDirs(const QString& dirs) { return dirs.split(u':', Qt::SkipEmptyParts); }

QStringList ConfigDirs() {
    QStringList dirs{EnvOr("XDG_CONFIG_HOME", QDir::homePath() + "/.config")};
    dirs += SplitDirs(EnvOr("XDG_CONFIG_DIRS", "/etc/xdg"));
    return dirs;
}

QStringList ApplicationDirs() {
    QStringList dirs{EnvOr("XDG_DATA_HOME", QDir::homePath() + "/.local/share")};
    dirs += SplitDirs(EnvOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share"));
    for (QString& dir : dirs) dir += "/applications";
    return dirs;
}

// The mimeapps.list files in the order the freedesktop rules consult them:
// per directory, the desktop-specific lists before the general one.
QStringList MimeAppsLists() {
    QStringList desktops;
    for (const QString& d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        desktops << d.toLower();
    QStringList files;
    QStringList dirs = ConfigDirs() + ApplicationDirs();
    for (const QString& dir : dirs) {
        for (const QString& desktop : desktops) files << dir + '/' + desktop + "-mimeapps.list";
        files << dir + "/mimeapps.list";
    }
    for (const QString& dir : ApplicationDirs()) files << dir + "/defaults.list";
    return files;
}

// The desktop ids listed for the MIME type in one group of an ini-style file.
QStringList ListedIds(const QString& listFile, const QString& group, const QString& mimeType) {
    QFile file(listFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&file);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inGroup = line == '[' + group + ']';
            continue;
        }
        if (!inGroup) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || line.left(eq).trimmed() != mimeType) continue;
        return line.mid(eq + 1).split(u';', Qt::SkipEmptyParts);
    }
    return {};
}

QString DesktopFileForId(const QString& id) {
    for (const QString& dir : ApplicationDirs()) {
        QFileInfo info(dir + '/' + id.trimmed());
        if (info.isFile()) return info.filePath();
    }
    return {};
}

// Splits an Exec value into arguments: blanks separate, double quotes group,
// and a backslash inside quotes takes the next character literally.
QStringList SplitExec(const QString& exec) {
    QStringList args;
    QString current;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size()) current += exec[++i];
            else if (c == u'"') quoted = false;
            else current += c;
        } else if (c == u'"') {
            quoted = any = true;
        } else if (c == u' ' || c == u'\t') {
            if (any) args << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) args << current;
    return args;
}

// Fills the field codes of one Exec argument; false when the argument is a
// lone code that stands for nothing here (%i, %c, %k and the like).
bool FillFieldCodes(QString& arg, const QString& file, bool& fileGiven) {
    static const QStringList fileCodes{"%f", "%F", "%u", "%U"};
    if (fileCodes.contains(arg)) {
        arg = file;
        fileGiven = true;
        return true;
    }
    if (arg.size() == 2 && arg[0] == u'%' && arg[1] != u'%') return false;
    QString out;
    for (qsizetype i = 0; i < arg.size(); ++i) {
        if (arg[i] == u'%' && i + 1 < arg.size()) {
            const QChar code = arg[++i];
            if (code == u'%') out += u'%';
            else if (fileCodes.contains(QString('%') + code)) {
                out += file;
                fileGiven = true;
            }
        } else {
            out += arg[i];
        }
    }
    arg = out;
    return true;
}

// The desktop file of the default application for a MIME type, or empty.
QString DefaultDesktopFileFor(const QString& mimeType) {
    for (const QString& list : MimeAppsLists()) {
        for (const QString& id : ListedIds(list, "Default Applications", mimeType)) {
            const QString file = DesktopFileForId(id);
            if (!file.isEmpty()) return file;
        }
    }
    return {};
}

// The Exec command of a desktop entry with its field codes filled for one file;
// empty when the entry has no Exec line or runs in a terminal.
QStringList DesktopEntryCommand(const QString& desktopFile, const QString& file) {
    QFile entry(desktopFile);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&entry);
    bool inEntry = false;
    QString exec;
    bool terminal = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry) continue;
        if (line.startsWith("Exec=")) exec = line.mid(5);
        else if (line.startsWith("Terminal=")) terminal = line.mid(9).trimmed() == "true";
    }
    if (exec.isEmpty() || terminal) return {};

    QStringList command;
    bool fileGiven = false;
    for (QString arg : SplitExec(exec)) {
        if (FillFieldCodes(arg, file, fileGiven)) command << arg;
    }
    if (!command.isEmpty() && !fileGiven) command << file;
    return command;
}

}  // namespace

std::vector<QStringList> TextEditorCommands(const QString& file) {
    std::vector<QStringList> commands;
    const QString visual = qEnvironmentVariable("VISUAL").trimmed();
    if (!visual.isEmpty()) {
        QStringList command = SplitExec(visual);
        if (!command.isEmpty()) commands.push_back(command << file);
    }
    const QString desktopFile = DefaultDesktopFileFor("text/plain");
    if (!desktopFile.isEmpty()) {
        QStringList command = DesktopEntryCommand(desktopFile, file);
        if (!command.isEmpty()) commands.push_back(command);
    }
    for (const char* editor : CommonEditors) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(editor));
        if (!program.isEmpty()) commands.push_back({program, file});
    }
    return commands;
}

}  // namespace selvane
