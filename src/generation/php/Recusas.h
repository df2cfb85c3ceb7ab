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
            partes += QStringLiteral("%1 não serve como nome de tabela ou coluna (use letras, dígitos e _, começando "
                                     "por letra).")
                          .arg(nomes.join(QStringLiteral(", ")));
        partes += faltas;
        return QStringLiteral("O arquivo %1 não foi gerado: ").arg(arquivo) + partes.join(u' ');
    }
};

} // namespace pelmora::generation::php
