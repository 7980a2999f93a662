#pragma once
// "HDF Data Properties" (form HDF_PROP): a modal dialog that shows one item
// record: its name, reference number, kind, rank for a data set, and its
// attributes with their values (the reverse of their slot order; "long_name",
// "units" and "valid_range" left out). It only displays: OK and Cancel both
// close it.

#include "HDFItem.h"

#include <QDialog>

#include <memory>

namespace Ui {
class HDF_PROP;
}

namespace morvik {

class ItemPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    ItemPropertiesDialog(QWidget* owner, const T_HDFItem& item);
    ~ItemPropertiesDialog() override;

private:
    std::unique_ptr<Ui::HDF_PROP> ui_;
};

}  // namespace morvik
