#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelmora::platform {

// A read-only INI file with the rules of the Windows profile functions: section and key names are
// compared without regard to case, names and values lose their surrounding blanks, the first section
// or key of a name wins, lines starting with ';' are comments, and a value stands as written after the
// first '=' (backslashes and '%' included), except that a pair of matching quotes around it is removed.
// The file is read once, in the ANSI code page unless it starts with a UTF-8 byte-order mark.
class IniFile
{
public:
    explicit IniFile(QString path);

    QString path() const { return m_path; }
    // False when the file was not there (or could not be read): every read then gives its default.
    bool fileExists() const { return m_exists; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // The value as a decimal number, or hexadecimal after "0x" or "$"; anything else gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;

    bool sectionExists(const QString &section) const;
    // Names as first written in the file, in file order, each once.
    QStringList sections() const;
    QStringList sectionKeys(const QString &section) const;

private:
    struct Section
    {
        QString name;
        QStringList keyNames;
        // By folded key name; a key line without '=' is listed but holds no value.
        QHash<QString, std::optional<QString>> values;
    };

    void parse(const QString &text);
    const Section *findSection(const QString &name) const;

    QString m_path;
    bool m_exists = false;
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex;
};

} // namespace pelmora::platform
