/*
 * Joins stored names to a project's folder and refuses those that would climb out of it. The
 * constructor normalises the base path, and below then checks and appends the names level by
 * level. The check works on the text alone; the disk is not consulted.
 */
#include "generation/support/OutputFolder.h"

#include "generation/support/GenerationError.h"

#include <QRegularExpression>

namespace pelmora::generation {

using namespace Qt::StringLiterals;

namespace {

bool isAbsolute(const QString &name)
{
    // A drive letter counts even without a slash after it, as in C:dados.
    static const QRegularExpression drive(u"\\A[A-Za-z]:"_s);
    return name.startsWith(u'\\') || name.startsWith(u'/') || drive.match(name).hasMatch();
}

} // namespace

QString localPath(const QString &stored)
{
    QString path = stored;
    return path.replace(u'\\', u'/');
}

OutputFolder::OutputFolder(const QString &caminho)
    : m_path(localPath(caminho.trimmed()))
{
    if (m_path.isEmpty())
        throw GenerationError(u"O projeto não tem pasta de saída: informe o Caminho do projeto."_s);
    // Trailing slashes go, but a lone "/" stays, since an empty path would no longer mean the
    // root.
    while (m_path.size() > 1 && m_path.endsWith(u'/'))
        m_path.chop(1);
}

// For the folder /srv/site, the names Admin\\Loja and Clientes with LetterCase::Lower give
// /srv/site/admin/loja/clientes. An empty name adds nothing, so empty names alone return the
// folder itself.
QString OutputFolder::below(const QStringList &names, LetterCase letterCase) const
{
    QString path = m_path;
    for (const QString &name : names) {
        if (isAbsolute(name.trimmed()))
            throw GenerationError(u"Nome recusado por sair da pasta do projeto: %1"_s.arg(name));
        const QStringList levels = localPath(name).split(u'/', Qt::SkipEmptyParts);
        for (const QString &level : levels) {
            if (level.trimmed() == u".."_s)
                throw GenerationError(u"Nome recusado por sair da pasta do projeto: %1"_s.arg(name));
            if (level == u"."_s)
                continue;
            // The folder may be "/" itself, which already ends in the separator.
            if (!path.endsWith(u'/'))
                path += u'/';
            path += letterCase == LetterCase::Lower ? level.toLower() : level;
        }
    }
    return path;
}

} // namespace pelmora::generation
