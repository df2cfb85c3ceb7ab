#pragma once

#include "generation/support/SourceText.h"

#include <QString>
#include <QStringList>

// What a PHP writer shows in place of a file it cannot make valid.
namespace pelmora::generation::php {

// Notes a name from the design that cannot go into SQL as an identifier, once.
inline void anotaSeRecusado(QStringList &recusados, const QString &nome)
{
    if (!isSqlIdentifier(nome) && !recusados.contains(nome))
        recusados += nome;
}

// Names from the design that cannot go into SQL or PHP as identifiers.
inline QString recusaNomes(const QString &arquivo, const QStringList &nomes)
{
    return QStringLiteral("O arquivo %1 não foi gerado: %2 não serve como nome de tabela ou coluna "
                          "(use letras, dígitos e _, começando por letra).")
        .arg(arquivo, nomes.join(QStringLiteral(", ")));
}

// A table without a key field where the file needs one.
inline QString recusaSemChave(const QString &arquivo, const QString &tabela)
{
    return QStringLiteral("O arquivo %1 não foi gerado: a tabela %2 não tem campo com Chave Primária.").arg(arquivo, tabela);
}

// A table whose key has more than one column where the file addresses one record by one value.
inline QString recusaChaveComposta(const QString &arquivo, const QString &tabela)
{
    return QStringLiteral("O arquivo %1 não foi gerado: a chave primária da tabela %2 tem mais de uma coluna, e a "
                          "página endereça cada registro por um só valor.")
        .arg(arquivo, tabela);
}

} // namespace pelmora::generation::php
