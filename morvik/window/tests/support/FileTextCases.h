#pragma once
// Byte texts as files store them, each with the text the browser and the
// host tool show for it: UTF-8 when valid, else Latin-1, and a UTF-8
// character cut at the end of a name cut to 64 bytes (or a record field's
// 128), or after whole UTF-8 characters, left out.

#include <QString>

#include <string>
#include <vector>

namespace morvik::test {

struct FileTextCase {
    const char* label;
    std::string bytes;
    QString shown;
};

// "Temperatura \u00e0 superf\u00edcie" in UTF-8, padded with '_' to `length`
// bytes and followed by the first `partial` bytes of `character`: a name
// that a writer cut inside its last character, shown without it.
inline FileTextCase CutUtf8Case(const char* label, std::size_t length, const std::string& character,
                                std::size_t partial) {
    std::string whole =
        "Temperatura \xc3\xa0 superf\xc3\xad"
        "cie";
    whole.resize(length - partial, '_');
    return {label, whole + character.substr(0, partial),
            QString::fromUtf8(whole.data(), static_cast<qsizetype>(whole.size()))};
}

inline std::vector<FileTextCase> FileTextCases() {
    const QString agua = QStringLiteral("\u00c1gua salgada \u00baC");
    const QString temperatura = QStringLiteral("Temperatura \u00e0 superf\u00edcie");
    return {
        {"Latin-1",
         "\xc1gua salgada \xba"
         "C",
         agua},
        {"Latin-1, a lead byte inside",
         "Temperatura \xe0 superf\xed"
         "cie",
         temperatura},
        {"UTF-8",
         "\xc3\x81gua salgada \xc2\xba"
         "C",
         agua},
        {"UTF-8, two-byte characters",
         "Temperatura \xc3\xa0 superf\xc3\xad"
         "cie",
         temperatura},
        {"UTF-8, four-byte character", "Mar \xf0\x9f\x8c\x8a", QStringLiteral("Mar \U0001F30A")},
        {"ASCII", "Salinity_00001", QStringLiteral("Salinity_00001")},
        CutUtf8Case("UTF-8 cut at 64 bytes", 64, "\xc3\xa1", 1),
        CutUtf8Case("UTF-8 cut at 128 bytes", 128, "\xe2\x82\xac", 2),
        // Shorter than a cut leaves a name, but whole UTF-8 characters come
        // before the cut one: the text is UTF-8.
        CutUtf8Case("UTF-8 cut short of 64 bytes", 40, "\xc3\xa1", 1),
        // Not as long as a cut leaves a name and no UTF-8 before its end: a
        // Latin-1 text that ends in an accented letter, not a cut character.
        {"Latin-1, lead byte at the end", "Altura de mar\xe9", QStringLiteral("Altura de mar\u00e9")},
        {"64 bytes, a fault before the cut end", std::string("\xc1gua") + std::string(59, '_') + "\xc3",
         QStringLiteral("\u00c1gua") + QString(59, QLatin1Char('_')) + QStringLiteral("\u00c3")},
        {"overlong form", "a\xc0\xaf", QStringLiteral("a\u00c0\u00af")},
        {"surrogate", "a\xed\xa0\x80", QStringLiteral("a\u00ed\u00a0\u0080")},
        {"beyond U+10FFFF", "a\xf4\x90\x80\x80", QStringLiteral("a\u00f4\u0090\u0080\u0080")},
    };
}

}  // namespace morvik::test
