#pragma once
// "Available Properties" (form EULERIAN_PROPS): a modal dialog that lets the
// user pick one water-property name from a fixed list. "Select" is enabled
// exactly while a row is selected; it (or a double click on a row) ends the
// dialog with that row's name, "Cancel" with none.

#include <QDialog>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ui {
class EULERIAN_PROPS;
}

namespace morvik {

// The names of the list, in row order.
extern const std::array<std::string_view, 25> AvailablePropertyNames;

class PropertyListDialog : public QDialog {
    Q_OBJECT
public:
    explicit PropertyListDialog(QWidget* owner);
    ~PropertyListDialog() override;

    // The name chosen with "Select"; none before that.
    const std::optional<std::string>& chosenName() const { return chosen_; }

private:
    void select();

    std::unique_ptr<Ui::EULERIAN_PROPS> ui_;
    std::optional<std::string> chosen_;
};

// Shows the dialog modally, owned by `owner`; returns the chosen name (a
// copy of its own), or nothing when the user cancels.
std::optional<std::string> ChooseAvailableProperty(QWidget* owner);

}  // namespace morvik
