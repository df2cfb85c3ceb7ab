/*
 * Reads an INI file once, in the constructor, and answers every lookup from memory afterwards.
 * Sections are kept in file order beside an index of their case-folded names. Names are trimmed
 * and folded alike when stored and when asked for, so case and outer blanks make no difference.
 * The first section or key of a name wins over later ones.
 */
#include "platform/IniFile.h"

#include "platform/Windows1252.h"

#include <QFile>
#include <QRegularExpression>

namespace pelmora::platform {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

// Only the blanks the profile functions skip; QString::trimmed() would also eat a no-break space.
QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

// Takes off one matching pair only: "a b" in quotes loses them, while a lone quote or two
// different ones stay. Blanks inside the quotes survive, as the trimming came before.
QString withoutEnclosingQuotes(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

QString foldedName(const QString &name)
{
    return name.toCaseFolded();
}

QString decode(const QByteArray &bytes)
{
    // Only the byte order mark tells UTF-8 apart; a file without it is read as Windows-1252.
    static const QByteArray utf8Bom("\xEF\xBB\xBF");
    if (bytes.startsWith(utf8Bom))
        return QString::fromUtf8(bytes.sliced(utf8Bom.size()));
    return fromWindows1252(bytes);
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
    QFile file(m_path);
    // A file that cannot be opened leaves no sections, so the readers give their defaults.
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_exists = true;
    parse(decode(file.readAll()));
}

void IniFile::parse(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    Section *current = nullptr;
    for (const QString &rawLine : text.split(lineBreak)) {
        const QString line = trimBlanks(rawLine);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // A missing bracket is tolerated: "[Main" has 5 characters, so 4 are taken from
            // position 1, giving "Main". Text after a closing bracket is ignored.
            const QString name = trimBlanks(QStringView(line).sliced(1, (close < 0 ? line.size() : close) - 1));
            const QString folded = foldedName(name);
            if (m_sectionIndex.contains(folded)) {
                // A repeated section is never looked at: the first one of the name answers.
                current = nullptr;
            } else {
                m_sectionIndex.insert(folded, m_sections.size());
                m_sections.append(Section{name, {}, {}});
                // Appending may move the list's elements, so the pointer is taken anew after each
                // append.
                current = &m_sections.last();
            }
            continue;
        }
        // Keys before the first section, or in a repeated one, cannot be read.
        if (!current)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // A line without "=" is a key as a whole. It is listed by sectionKeys() but stored without
        // a value, so readString() gives the default.
        const QString key = trimBlanks(QStringView(line).first(equals < 0 ? line.size() : equals));
        const QString folded = foldedName(key);
        if (current->values.contains(folded))
            continue;
        current->keyNames.append(key);
        std::optional<QString> value;
        // "key=" stores an empty string, which readString() returns instead of the default.
        if (equals >= 0)
            value = withoutEnclosingQuotes(trimBlanks(QStringView(line).sliced(equals + 1)));
        current->values.insert(folded, value);
    }
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const auto found = m_sectionIndex.constFind(foldedName(trimBlanks(name)));
    return found == m_sectionIndex.cend() ? nullptr : &m_sections[found.value()];
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Section *found = findSection(section);
    if (!found)
        return defaultValue;
    const auto value = found->values.constFind(foldedName(trimBlanks(key)));
    if (value == found->values.cend() || !value->has_value())
        return defaultValue;
    return **value;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    // A missing key gives an empty text here, which matches neither pattern below and so ends in
    // the default.
    QString text = readString(section, key, QString());
    int base = 10;
    // "0x1F" and "$1F" both give 31. A sign in front of a prefix is not taken, so "-0x1F" gives
    // the default.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        text.remove(0, 2);
        base = 16;
    } else if (text.startsWith(u'$')) {
        text.remove(0, 1);
        base = 16;
    }
    // Only digits after the prefix: toInt() would also take blanks and a second prefix.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression hexadecimal(QStringLiteral("^[0-9A-Fa-f]+$"));
    if (!(base == 10 ? decimal : hexadecimal).match(text).hasMatch())
        return defaultValue;
    bool ok = false;
    // Digits beyond the range of int, such as 3000000000, clear ok and give the default.
    const int value = text.toInt(&ok, base);
    return ok ? value : defaultValue;
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

QStringList IniFile::sections() const
{
    QStringList names;
    names.reserve(m_sections.size());
    // The names come in file order and as written in the file, not folded.
    for (const Section &section : m_sections)
        names.append(section.name);
    return names;
}

QStringList IniFile::sectionKeys(const QString &section) const
{
    const Section *found = findSection(section);
    return found ? found->keyNames : QStringList();
}

} // namespace pelmora::platform
