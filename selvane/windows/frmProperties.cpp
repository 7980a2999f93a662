/*
 * Shows the data file's property blocks in a list and keeps that list in step with the file.
 * Form_Load reads the file path and the block names and fills the list and the catalogue combo.
 * Adding puts a catalogue name into the list only. Removing takes the entry out of the list and
 * its block out of the file. Each selection change or press stores the chosen name in PropertyName
 * and passes it to the module; Modify, Remove and the popup menu act on that stored name. OK, the
 * time-series window and the text editor first re-read the file, then go on only when every listed
 * name has a block.
 */
#include "windows/frmProperties.h"

#include "datafile/DataFile.h"
#include "datafile/DataFileRewrite.h"
#include "datafile/Latin1Text.h"
#include "datafile/MessageBox.h"
#include "datafile/PropertyCatalogue.h"
#include "datafile/PropertyRecords.h"
#include "windows/TextEditorLauncher.h"
#include "windows/Topmost.h"
#include "windows/WindowSetup.h"
#include "windows/frmGlobalOptions.h"
#include "windows/frmGlobalTimeSeries.h"
#include "windows/frmModifyProperty.h"

#include "ui_frmProperties.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace selvane {
namespace {

// The global keywords that only make sense while the file has properties;
// removed when the window is left with no block and an empty list.
const char* const PropertyGlobalKeywords[] = {
    "BOXFLUXES",           "BOXFLUXESHDFFILE",      "BOXWQRATES",
    "DT_OUTPUT_TIME",      "LW_EXTINCTION_COEF",    "LW_PERCENTAGE",
    "LW_EXTINCTION_TYPE",  "SW_EXTINCTION_TYPE",    "SW_EXTINCTION_COEF",
    "SW_PERCENTAGE",       "SW_LW_EXTINCTION_FILE", "SW_EXTINCTION_COLUMN",
    "LW_EXTINCTION_COLUMN"};

// A menu caption shows the name literally ("&" is not a mnemonic here).
QString MenuCaption(const std::string& text) { return FromLatin1(text).replace('&', "&&"); }

}  // namespace

// Connections and event filters are all in place before Form_Load fills the list and the combo.
frmProperties::frmProperties(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmProperties>()) {
    SetUpWindow(*this, *ui);
    WidenCutButtons(*this);

    // The two captions start empty; listProperties_MouseDown writes the entry's name into them
    // before the menu can pop up.
    menupopup = new QMenu(this);
    menupopup->setObjectName("menupopup");
    menupopup->setTitle("PopUpMenu");
    popmnuModify = menupopup->addAction(QString());
    popmnuModify->setObjectName("popmnuModify");
    popmenubreak = menupopup->addSeparator();
    popmenubreak->setObjectName("popmenubreak");
    popmnuRemove = menupopup->addAction(QString());
    popmnuRemove->setObjectName("popmnuRemove");

    connect(ui->cmdOk, &QPushButton::clicked, this, &frmProperties::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmProperties::cmdCancel_Click);
    connect(ui->cmdAdd, &QPushButton::clicked, this, &frmProperties::cmdAdd_Click);
    connect(ui->cmdModify, &QPushButton::clicked, this, &frmProperties::cmdModify_Click);
    connect(ui->cmdRemove, &QPushButton::clicked, this, &frmProperties::cmdRemove_Click);
    connect(ui->cmdRemoveAll, &QPushButton::clicked, this, &frmProperties::cmdRemoveAll_Click);
    connect(ui->cmdGlobalOptions, &QPushButton::clicked, this, &frmProperties::cmdGlobalOptions_Click);
    connect(ui->cmdGlobalTimeSeries, &QPushButton::clicked, this, &frmProperties::cmdGlobalTimeSeries_Click);
    connect(ui->cmdOpenwithnotepad, &QPushButton::clicked, this, &frmProperties::cmdOpenwithnotepad_Click);
    // Every selection change stores the selected name, which Modify, Remove and the popup then act
    // on.
    connect(ui->listProperties, &QListWidget::itemSelectionChanged, this,
            &frmProperties::listProperties_Click);
    connect(ui->listProperties, &QListWidget::itemDoubleClicked, this,
            &frmProperties::listProperties_DblClick);
    // Left presses select first (the list's own handling), then count as a
    // press on the selected entry; the other buttons are taken in eventFilter
    // before the list sees them, so they never move the selection.
    connect(ui->listProperties, &QAbstractItemView::pressed, this,
            [this] { listProperties_MouseDown(Qt::LeftButton, QCursor::pos()); });
    connect(popmnuModify, &QAction::triggered, this, &frmProperties::popmnuModify_Click);
    connect(popmnuRemove, &QAction::triggered, this, &frmProperties::popmnuRemove_Click);

    // Mouse presses arrive at the viewport, not at the list widget itself, so the filter has to
    // sit there.
    ui->listProperties->viewport()->installEventFilter(this);
    // Typing completes to catalogue names only in their exact case, as the
    // names are compared.
    if (QCompleter* completer = ui->ComboListProperties->completer())
        completer->setCaseSensitivity(Qt::CaseSensitive);
    // An editable combo passes its focus to its line edit, so both are watched and either one's
    // focus enables Add.
    ui->ComboListProperties->installEventFilter(this);
    if (QLineEdit* edit = ui->ComboListProperties->lineEdit()) edit->installEventFilter(this);

    Form_Load();
}

frmProperties::~frmProperties() = default;

bool frmProperties::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->listProperties->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons' presses and double clicks are swallowed, so they act on the current
        // selection, not on the row under the cursor. The right button opens the popup at the
        // press point; the others only refresh the captions.
        if (mouse->button() != Qt::LeftButton) {
            listProperties_MouseDown(mouse->button(), mouse->globalPosition().toPoint());
            return true;
        }
    }
    // Focus is only noted here; the event still goes on to the combo.
    if ((watched == ui->ComboListProperties || watched == ui->ComboListProperties->lineEdit()) &&
        event->type() == QEvent::FocusIn) {
        ComboListProperties_GotFocus();
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Windows opened from here ----------------------------------------------
// Each body is the single call site of its window.

void frmProperties::showModifyProperty() { ShowModal<frmModifyProperty>(this); }

void frmProperties::showGlobalOptions() { ShowModal<frmGlobalOptions>(this); }

void frmProperties::showGlobalTimeSeries() { ShowModal<frmGlobalTimeSeries>(this); }

// ---- Event operations ------------------------------------------------------

void frmProperties::Form_Load() {
    MakeTopmost(*this);
    WaterPropertiesFile = ModuleProperty_GetDataFilePath();
    // The re-read comes first because TakeBlockNames reads the counts of the last re-read.
    ModuleDataHandler_ReReadUntilClean();
    TakeBlockNames();
    // With no blocks the list stays empty, and the four buttons keep the state the form gives
    // them.
    if (BlockCount > 0) {
        FillPropertyList();
        ui->cmdAdd->setEnabled(true);
        ui->cmdModify->setEnabled(true);
        ui->cmdRemove->setEnabled(true);
        ui->cmdRemoveAll->setEnabled(true);
    }
    FillCatalogueCombo();
}

// The file is not touched here. ValidateSelection refuses to go on until the file holds a block of
// the added name.
void frmProperties::cmdAdd_Click() {
    const std::string name = ToLatin1(ui->ComboListProperties->currentText());
    if (name.empty()) return;
    // An unknown name is wiped, so the next attempt starts from an empty box.
    if (!ModuleGlobalData_IsKnownProperty(name)) {
        ShowMessage("Property not recognised by Tavro. Please choose only from Properties List.",
                    MessageIcon::Exclamation);
        ui->ComboListProperties->setEditText(QString());
        return;
    }
    // Names are compared exactly, case included, so "Abc" and "ABC" count as two entries.
    for (int row = 0; row < ui->listProperties->count(); ++row) {
        if (ToLatin1(ui->listProperties->item(row)->text()) == name) {
            ShowMessage("Property " + name + " already selected", MessageIcon::Exclamation);
            return;
        }
    }
    ui->listProperties->addItem(FromLatin1(name));
    ui->cmdModify->setEnabled(true);
    ui->cmdRemove->setEnabled(true);
    ui->cmdRemoveAll->setEnabled(true);
}

void frmProperties::ComboListProperties_GotFocus() { ui->cmdAdd->setEnabled(true); }

void frmProperties::listProperties_Click() {
    std::string name;
    if (!SelectedEntry(name)) return;
    PropertyName = name;
    ModuleProperty_SetSelectedPropertyName(PropertyName);
}

void frmProperties::listProperties_DblClick() {
    std::string name;
    if (!SelectedEntry(name)) return;
    // The name passed on is the one stored by the last selection or press; the editor then opens
    // as it does for Modify.
    ModuleProperty_SetSelectedPropertyName(PropertyName);
    cmdModify_Click();
}

void frmProperties::listProperties_MouseDown(Qt::MouseButton button, const QPoint& globalPos) {
    std::string name;
    if (!SelectedEntry(name)) return;
    PropertyName = name;
    ModuleProperty_SetSelectedPropertyName(PropertyName);
    // MenuCaption doubles every "&", so a name such as "A&B" shows as typed instead of underlining
    // the B.
    popmnuModify->setText(MenuCaption("Edit " + PropertyName + "..."));
    popmnuRemove->setText(MenuCaption("Remove " + PropertyName + "..."));
    // Any button other than the right one stops here, with only the captions refreshed.
    if (button == Qt::RightButton) menupopup->popup(globalPos);
}

void frmProperties::popmnuModify_Click() { cmdModify_Click(); }

void frmProperties::popmnuRemove_Click() { cmdRemove_Click(); }

void frmProperties::cmdModify_Click() {
    std::string name;
    // Both a selection and a stored name are needed before the editor opens.
    if (!SelectedEntry(name) || PropertyName.empty()) return;
    showModifyProperty();
}

void frmProperties::cmdRemove_Click() {
    const QList<QListWidgetItem*> selected = ui->listProperties->selectedItems();
    if (selected.isEmpty()) return;
    {
        // Taking the entry out moves the list's current row; that is no
        // selection by the user and must not change PropertyName.
        const QSignalBlocker quiet(ui->listProperties);
        // Only the first selected entry is taken out.
        delete ui->listProperties->takeItem(ui->listProperties->row(selected.front()));
        // Nothing stays selected: the next removal needs a new choice.
        ui->listProperties->setCurrentRow(-1);
    }
    ModuleDataHandler_ReReadUntilClean();
    // The block removed is the one named by PropertyName, the last selected name. BlockCount is
    // then read back so it follows the file.
    ModuleDataHandler_RemovePropertyBlock(PropertyName);
    BlockCount = ModuleDataHandler_GetPropertyCount();
}

void frmProperties::cmdRemoveAll_Click() {
    // Only Yes goes on; No and Cancel both leave the list and the file as they are.
    if (ShowMessage("Are you sure to remove all properties?", MessageIcon::Information,
                    MessageButtons::YesNoCancel) != MessageAnswer::Yes)
        return;
    // The count is taken once because the list shrinks on every pass. Each pass selects and
    // removes the top row: three entries give three passes, each at row 0.
    const int n = ui->listProperties->count();
    for (int i = 0; i < n; ++i) {
        // Selecting from code raises no click of its own: run it here.
        ui->listProperties->setCurrentRow(0);
        listProperties_Click();
        cmdRemove_Click();
    }
    // Add keeps its state, so new names can still be listed.
    ui->cmdModify->setEnabled(false);
    ui->cmdRemove->setEnabled(false);
    ui->cmdRemoveAll->setEnabled(false);
}

void frmProperties::cmdOK_Click() {
    ModuleDataHandler_ReReadUntilClean();
    bool ok = false;
    ValidateSelection(ok);
    if (ok) accept();
}

void frmProperties::cmdGlobalTimeSeries_Click() {
    ModuleDataHandler_ReReadUntilClean();
    bool ok = false;
    ValidateSelection(ok);
    if (ok) showGlobalTimeSeries();
}

void frmProperties::cmdOpenwithnotepad_Click() {
    ModuleDataHandler_ReReadUntilClean();
    bool ok = false;
    ValidateSelection(ok);
    if (!ok) return;
    // Closing the program when no editor came up would leave the user with
    // nothing on screen and no word why.
    if (!OpenInTextEditor(WaterPropertiesFile)) {
        ShowMessage("No text editor could be started to open the file \"" + WaterPropertiesFile + "\".",
                    MessageIcon::Critical);
        return;
    }
    accept();
}

void frmProperties::cmdGlobalOptions_Click() { showGlobalOptions(); }

void frmProperties::cmdCancel_Click() { reject(); }

// ---- Private operations ----------------------------------------------------

void frmProperties::FillCatalogueCombo() {
    std::vector<std::string> names;
    // Catalogue names are appended in the order the module returns them.
    ModuleGlobalData_FillPropertyNames(names);
    for (const std::string& name : names) ui->ComboListProperties->addItem(FromLatin1(name));
    // The list drops down as wide as its longest name beside its scroll bar:
    // the box is narrower than the long names.
    QAbstractItemView* list = ui->ComboListProperties->view();
    // Minimum width = widest name + scroll bar width + a frame on each side.
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() +
                          2 * list->frameWidth());
    // The combo box starts with empty text, not with the first name.
    ui->ComboListProperties->setCurrentIndex(-1);
    ui->ComboListProperties->setEditText(QString());
}

void frmProperties::FillPropertyList() {
    // Relies on BlockNames holding at least BlockCount names, with index i holding block i + 1.
    for (int i = 0; i < BlockCount; ++i) ui->listProperties->addItem(FromLatin1(BlockNames[i]));
}

// Sets ok to false and shows messages when a listed name has no block in the file. With list {A,
// B} and blocks {A}, B is reported and ok is false. With an empty list and no blocks, the property
// keywords are removed and ok is true.
void frmProperties::ValidateSelection(bool& ok) {
    ok = true;
    TakeBlockNames();
    const int entries = ui->listProperties->count();
    auto notEdited = [](const std::string& name) {
        ShowMessage("You have selected property " + name + " but it has not been edited.",
                    MessageIcon::Exclamation);
    };
    if (BlockCount == 0 && entries > 0) {
        // With no blocks none of the entries can have been edited, so every one is reported, not
        // only the first.
        for (int row = 0; row < entries; ++row) notEdited(ToLatin1(ui->listProperties->item(row)->text()));
        ok = false;
        return;
    }
    for (int row = 0; row < entries; ++row) {
        const std::string name = ToLatin1(ui->listProperties->item(row)->text());
        // Unlike the case above, this check stops at the first name without a block, so only one
        // message is shown.
        if (std::find(BlockNames.begin(), BlockNames.end(), name) == BlockNames.end()) {
            notEdited(name);
            ok = false;
            return;
        }
    }
    // This is reached with no blocks only when the list is empty too. A failed keyword removal
    // still leaves ok true.
    if (BlockCount < 1) {
        // One message is enough when the file cannot be written.
        for (const char* keyword : PropertyGlobalKeywords)
            if (!ModuleDataHandler_RemoveGlobalKeyword(keyword)) break;
    }
    ok = true;
}

bool frmProperties::SelectedEntry(std::string& name) const {
    const QList<QListWidgetItem*> selected = ui->listProperties->selectedItems();
    // When nothing is selected, name is left as it was.
    if (selected.isEmpty()) return false;
    name = ToLatin1(selected.front()->text());
    return true;
}

void frmProperties::TakeBlockNames() {
    BlockCount = ModuleDataHandler_GetPropertyCount();
    // Names are read only when the count is positive; otherwise the vector is emptied so it never
    // holds names from an earlier read.
    if (BlockCount > 0) ModuleDataHandler_GetPropertyNames(BlockNames);
    else BlockNames.clear();
}

}  // namespace selvane
