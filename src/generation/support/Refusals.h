#pragma once

#include "generation/support/SourceText.h"

#include <QString>
#include <QStringList>

// What a writer shows in place of a file, or of a part of a page, that it cannot make valid. The
// messages name the design's rows, never the target language, so that every writer shares them.
namespace pelmora::generation {

// Notes a name from the design that cannot go into SQL as an identifier, once.
inline void anotaSeRecusado(QStringList &recusados, const QString &nome)
{
    if (!isSqlIdentifier(nome) && !recusados.contains(nome))
        recusados += nome;
}

namespace refusals {

// A whole file is not written for the reason given.
inline QString fileNotWritten(const QString &arquivo, const QString &motivo)
{
    return QStringLiteral("O arquivo %1 não foi gerado: %2").arg(arquivo, motivo);
}

// A detail table is left out of its page for the reason given.
inline QString detailLeftOut(const QString &tabela, const QString &pagina, const QString &motivo)
{
    return QStringLiteral("A tabela detalhe %1 não entrou na página %2: %3").arg(tabela, pagina, motivo);
}

// Names from the design that cannot go into SQL or the target language as identifiers.
inline QString notIdentifiers(const QStringList &nomes)
{
    return QStringLiteral("%1 não serve como nome de tabela ou coluna (use letras, dígitos e _, começando por letra).")
        .arg(nomes.join(QStringLiteral(", ")));
}

// A table without a key field where the file needs one.
inline QString noKeyField(const QString &tabela)
{
    return QStringLiteral("a tabela %1 não tem campo com Chave Primária.").arg(tabela);
}

// A detail table without its link to the master; `quem` names it ("a tabela detalhe ITEM", "ela").
inline QString noLink(const QString &quem)
{
    return QStringLiteral("%1 não tem campo de Ligação com a tabela mestre.").arg(quem);
}

// A table whose key has more than one column where the file addresses one record by one value.
inline QString compositeKey(const QString &tabela)
{
    return QStringLiteral("a chave primária da tabela %1 tem mais de uma coluna, e a página endereça cada registro por "
                          "um só valor.")
        .arg(tabela);
}

// A column the file would address one record by that is not the table's primary key.
inline QString notTheKey(const QString &tabela, const QString &coluna)
{
    return QStringLiteral("a coluna %1 não é a chave primária da tabela %2, e a página endereça cada registro por ela.")
        .arg(coluna, tabela);
}

// Field rows that give one name (letter case aside) to more than one field of a file whose
// identifiers are made of the field names.
inline QString repeatedFields(const QString &tabela, const QStringList &nomes)
{
    return QStringLiteral("%1 aparece mais de uma vez entre os campos da tabela %2.")
        .arg(nomes.join(QStringLiteral(", ")), tabela);
}

// A lookup field without its source table, key or shown column.
inline QString incompleteLookup()
{
    return QStringLiteral("um campo de lista não tem Tabela Origem, Campo chave ou campo a ser listado.");
}

} // namespace refusals

// What keeps a design from giving a whole file: names that cannot be identifiers, and settings it lacks.
struct FaltasDoDesenho
{
    QStringList nomes;
    QStringList faltas;

    void anotaNome(const QString &nome) { anotaSeRecusado(nomes, nome); }
    bool vazia() const { return nomes.isEmpty() && faltas.isEmpty(); }
    // The message that names them all, the names first.
    QString mensagem(const QString &arquivo) const
    {
        QStringList partes;
        if (!nomes.isEmpty())
            partes += refusals::notIdentifiers(nomes);
        partes += faltas;
        return refusals::fileNotWritten(arquivo, partes.join(u' '));
    }
};

inline QString recusaNomes(const QString &arquivo, const QStringList &nomes)
{
    return refusals::fileNotWritten(arquivo, refusals::notIdentifiers(nomes));
}

inline QString recusaSemChave(const QString &arquivo, const QString &tabela)
{
    return refusals::fileNotWritten(arquivo, refusals::noKeyField(tabela));
}

inline QString recusaChaveComposta(const QString &arquivo, const QString &tabela)
{
    return refusals::fileNotWritten(arquivo, refusals::compositeKey(tabela));
}

} // namespace pelmora::generation
