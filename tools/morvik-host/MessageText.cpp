#include "morvik-host/MessageText.h"

#include <algorithm>
#include <charconv>
#include <string_view>

using morvik::T_HDFItem;

namespace {

QString FieldText(const char* field, std::size_t length) {
    std::string_view text(field, length);
    const std::size_t end = text.find_last_not_of(' ');
    text = end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
    // In the locale's 8-bit encoding, as the browser shows the file's texts.
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

QString Number(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

QString TypeName(std::int32_t type) {
    switch (type) {
        case morvik::AttrTypeText:
            return QStringLiteral("text");
        case morvik::AttrTypeFloat32:
            return QStringLiteral("float32");
        case morvik::AttrTypeInt32:
            return QStringLiteral("int32");
        default:
            return QStringLiteral("type %1").arg(type);
    }
}

}  // namespace

QString MessageName(int type) {
    static const char* const names[] = {nullptr,
                                        "MSG_ADD_COLOR",
                                        "MSG_ADD_ISOLINE",
                                        "MSG_ADD_VECTOR_X",
                                        "MSG_ADD_VECTOR_Y",
                                        "MSG_ADD_PARTIC_X",
                                        "MSG_ADD_PARTIC_Y",
                                        "MSG_ADD_PARTIC_COLOR",
                                        nullptr,
                                        "MSG_ADD_LEGEND",
                                        "MSG_ADD_COLOR_DIFF",
                                        "MSG_ADD_VERTICAL_COORD",
                                        "MSG_ADD_PARTIC_Z"};
    const int number = type - morvik::HostMessageBase;
    if (number > 0 && number < 13 && names[number]) return QString::fromLatin1(names[number]);
    return QStringLiteral("message %1").arg(type);
}

QStringList DescribeMessage(int type, const T_HDFItem& item) {
    QString first = QStringLiteral("%1  \"%2\"  tag %3  ref %4")
                        .arg(MessageName(type), FieldText(item.ItemName, sizeof item.ItemName))
                        .arg(item.Tag)
                        .arg(item.RefNum);
    if (item.Tag == morvik::TagDataSet) {
        QStringList extents;
        for (int d = 0; d < std::clamp(item.Rank, 0, 3); ++d) extents << QString::number(item.Dims[d]);
        first +=
            QStringLiteral("  rank %1  extents %2").arg(item.Rank).arg(extents.join(QStringLiteral(" x ")));
    }
    first += QStringLiteral("  attributes %1").arg(item.NAttributes);

    QStringList lines{first};
    const int filled = std::clamp(item.NAttributes, 0, T_HDFItem::AttributeSlots);
    for (int k = 0; k < filled; ++k) {
        QString value;
        switch (item.AttrType[k]) {
            case morvik::AttrTypeText:
                value = QLatin1Char('"') + FieldText(item.AttrText[k], sizeof item.AttrText[k]) +
                        QLatin1Char('"');
                break;
            case morvik::AttrTypeFloat32:
            case morvik::AttrTypeInt32:
                value = Number(item.AttrValue[k]);
                break;
            default:
                break;
        }
        lines << QStringLiteral("    %1 %2 (%3)%4")
                     .arg(k + 1)
                     .arg(FieldText(item.AttrName[k], sizeof item.AttrName[k]), TypeName(item.AttrType[k]),
                          value.isEmpty() ? QString() : QLatin1Char(' ') + value);
    }
    return lines;
}
