#pragma once
// How a Selvane window is built:
//   - A Qt Designer form NAME.ui whose top widget is a QDialog with objectName
//     NAME (frmProperties, frmModifyProperty, ...). It holds every control with
//     its given objectName (cmdOK, listProperties, ...), caption, tool tip and
//     place; places are given in twips and written to the form in pixels
//     (15 twips = 1 pixel, see testsupport/Twips.h). The window has a fixed size.
//   - A class NAME : QDialog in namespace selvane, built on Ui::NAME. Its event
//     handlers are named after the event operations (Form_Load, cmdOK_Click,
//     listProperties_DblClick, ...) and connected in the constructor (check
//     boxes and options through WindowControls.h), which starts with
//     SetUpWindow(*this, *ui) and ends with Form_Load(); Form_Load calls
//     MakeTopmost (Topmost.h) first.
//   - Messages go through ShowMessage (datafile/MessageBox.h), never a
//     QMessageBox of its own, so tests can record and answer them.
//   - A window opens the next one modally with ShowModal<NAME>(this): the new
//     window's exec() returns to the window that opened it.

#include <QDialog>

namespace selvane {

// A window laid out by its form keeps the size its layout asks for; a window
// whose controls are placed by hand keeps the size its form gives.
void FixWindowSize(QDialog& window);

// Gives the window's push buttons the desktop's keyboard behaviour without a
// default button: Enter presses the button that has the focus and nothing
// else (so Enter in a text or combo box does not fire some other button).
void PrepareWindow(QDialog& window);

// The steps every window's constructor starts with: the form's controls, the
// window's fixed size, and PrepareWindow.
template <class Form>
void SetUpWindow(QDialog& window, Form& form) {
    form.setupUi(&window);
    FixWindowSize(window);
    PrepareWindow(window);
}

// Widens every push button whose caption would be cut in the current font
// (its left edge stays), and makes the window as much wider as needed to keep
// its right margin. Called after setupUi by windows whose captions are long
// for their buttons; fonts differ between desktops, so this is done at run time.
void WidenCutButtons(QDialog& window);

// Loads a window owned by the opener and shows it modally; returns exec()'s result.
template <class Window>
int ShowModal(QWidget* opener) {
    Window window(opener);
    return window.exec();
}

}  // namespace selvane
