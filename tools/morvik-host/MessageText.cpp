#include "morvik-host/MessageText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string_view>

using morvik::T_HDFItem;

namespace {

// The browser's rule for the file's texts, which the host sees only through
// the record: UTF-8 when the bytes are valid UTF-8, else Latin-1. A text whose
// only fault is a UTF-8 character cut at its end is UTF-8, without that
// character, when it is 64 bytes (a results file's name cut) or 128 (a record
// field) long, or holds whole UTF-8 characters before the cut one.
constexpr std::size_t CutLengths[] = {64, 128};

// The length of the valid UTF-8 that `bytes` begins with; `cutAtEnd` tells
// whether what follows is the valid beginning of a character cut by the end,
// `multiByte` whether the valid part holds a character of several bytes.
std::size_t ValidUtf8Length(std::string_view bytes, bool& cutAtEnd, bool& multiByte) {
    cutAtEnd = false;
    multiByte = false;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        // Bytes after the lead, and the range of the first (no overlong
        // forms, surrogates or values beyond U+10FFFF); the others 80..BF.
        std::size_t more = 0;
        std::uint8_t low = 0x80, high = 0xbf;
        if (lead < 0x80) more = 0;
        else if (lead >= 0xc2 && lead <= 0xdf) more = 1;
        else if (lead == 0xe0) more = 2, low = 0xa0;
        else if (lead == 0xed) more = 2, high = 0x9f;
        else if (lead >= 0xe1 && lead <= 0xef) more = 2;
        else if (lead == 0xf0) more = 3, low = 0x90;
        else if (lead == 0xf4) more = 3, high = 0x8f;
        else if (lead >= 0xf1 && lead <= 0xf3) more = 3;
        else return i;
        for (std::size_t k = 1; k <= more; ++k) {
            if (i + k == bytes.size()) {
                cutAtEnd = true;
                return i;
            }
            const auto next = static_cast<std::uint8_t>(bytes[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xbf)) return i;
        }
        multiByte = multiByte || more > 0;
        i += more + 1;
    }
    return i;
}

QString Utf8OrLatin1(std::string_view bytes) {
    bool cutAtEnd = false, multiByte = false;
    const std::size_t valid = ValidUtf8Length(bytes, cutAtEnd, multiByte);
    const bool cut =
        std::find(std::begin(CutLengths), std::end(CutLengths), bytes.size()) != std::end(CutLengths);
    if (valid == bytes.size() || (cutAtEnd && (cut || multiByte)))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(valid));
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString FieldText(const char* field, std::size_t length) {
    std::string_view text(field, length);
    const std::size_t end = text.find_last_not_of(' ');
    return Utf8OrLatin1(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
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
