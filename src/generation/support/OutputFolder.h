#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::generation {

// A folder or file name as the repository stores it, in the program's form: a backslash is a
// separator, as it was on Windows.
QString localPath(const QString &stored);

enum class LetterCase { AsStored, Lower };

// A project's output folder (Projeto.CAMINHO) and the names the writers place below it.
//
// The folder itself is used as stored, never lower-cased: on a case-sensitive file system a
// lower-cased copy of its path would name another folder. The names below it may hold several
// levels; empty levels (two backslashes in a row) count as none. A name that is absolute or has a
// ".." level would leave the folder and is refused.
class OutputFolder
{
public:
    // Throws GenerationError when the stored folder is blank.
    explicit OutputFolder(const QString &caminho);

    const QString &path() const { return m_path; }

    // The path of the names below the folder, in order; with LetterCase::Lower each name is
    // lower-cased. Throws GenerationError naming a refused name.
    QString below(const QStringList &names, LetterCase letterCase = LetterCase::AsStored) const;

private:
    QString m_path;
};

} // namespace pelmora::generation
