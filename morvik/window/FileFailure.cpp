#include "window/FileFailure.h"

#include "base/FixedText.h"
#include "base/RunTime.h"
#include "window/MessageBox.h"

namespace morvik {

void ShowFileFailure(QWidget* owner, std::string_view fileName, const FatalStop& failure) {
    const std::string_view name = TrimRight(fileName);
    const std::string details = failure.Message();
    const QString text =
        QStringLiteral("Can't read the HDF file \"%1\":\n\n%2")
            .arg(QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size())),
                 QString::fromLocal8Bit(details.data(), static_cast<qsizetype>(details.size())));
    ShowMessage(owner, text, QStringLiteral("Error"), MessageIcon::Critical);
}

}  // namespace morvik
