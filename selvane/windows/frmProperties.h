#pragma once
// frmProperties: the program's main window. It lists the property blocks of
// the data file, adds catalogue names to the list, removes blocks, opens the
// property editor and the two windows of global keywords, and guards OK:
// leaving is refused while a listed name has no block in the file.
// Built as every Selvane window is (see WindowSetup.h): frmProperties.ui plus
// this class; its handlers are named after the window's event operations.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace Ui {
class frmProperties;
}

namespace selvane {

class frmProperties : public QDialog {
    Q_OBJECT

public:
    explicit frmProperties(QWidget* parent = nullptr);
    ~frmProperties() override;

    // The window variables, readable for tests.
    const std::string& propertyName() const { return PropertyName; }
    const std::string& waterPropertiesFile() const { return WaterPropertiesFile; }
    QMenu* popupMenu() const { return menupopup; }

protected:
    // The windows opened from here, each at one call site.
    virtual void showModifyProperty();
    virtual void showGlobalOptions();
    virtual void showGlobalTimeSeries();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Event operations.
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdAdd_Click();
    void cmdModify_Click();
    void cmdRemove_Click();
    void cmdRemoveAll_Click();
    void cmdGlobalOptions_Click();
    void cmdGlobalTimeSeries_Click();
    void cmdOpenwithnotepad_Click();
    void ComboListProperties_GotFocus();
    void listProperties_Click();
    void listProperties_DblClick();
    void listProperties_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void popmnuModify_Click();
    void popmnuRemove_Click();

    // Private operations.
    void FillCatalogueCombo();
    void FillPropertyList();
    void ValidateSelection(bool& ok);

    // The text of the selected list entry, or nothing.
    bool SelectedEntry(std::string& name) const;
    // Reads the block count and names of the last re-read into the window.
    void TakeBlockNames();

    std::unique_ptr<Ui::frmProperties> ui;
    QMenu* menupopup = nullptr;
    QAction* popmnuModify = nullptr;
    QAction* popmenubreak = nullptr;
    QAction* popmnuRemove = nullptr;

    std::string PropertyName;
    std::string WaterPropertiesFile;
    std::int16_t BlockCount = 0;
    std::vector<std::string> BlockNames;  // block n at index n - 1
};

}  // namespace selvane
