/*
 * Updates one column of the table row behind a dataset's current row, and builds the statements to
 * read or delete that row by the same key. The constructor works out the table, its key columns
 * and the dataset fields that carry them, and throws if a part is missing, so a constructed object
 * has at least one key column. gravar then reads the key values, checks that they select one row,
 * updates it and commits, all in the dataset's own transaction.
 */
#include "KeyedRowWrite.h"

#include "db/Dataset.h"
#include "db/Error.h"
#include "db/ExactStatement.h"
#include "repository/SourceMetadata.h"

namespace pelmora::tools {

using namespace Qt::StringLiterals;

namespace {

// Cuts the column name and one separator off the end: "CLIENTES.NOME" with base column "NOME"
// keeps 13 - 4 - 1 = 8 characters, "CLIENTES". The origin must not be empty; both callers check
// that first.
QString relationOf(const db::Field &field)
{
    const QString origin = field.origin();
    return origin.left(origin.size() - field.baseColumn().size() - 1);
}

} // namespace

KeyedRowWrite::KeyedRowWrite(db::Dataset &rows, const QString &coluna)
    : m_rows(rows)
{
    const db::Field *campo = rows.findField(coluna);
    if (!campo)
        throw db::Error(u"A consulta não tem o campo %1"_s.arg(coluna));
    if (campo->origin().isEmpty())
        throw db::Error(u"O campo %1 não é uma coluna de tabela e não pode ser gravado"_s.arg(coluna));
    m_tabela = relationOf(*campo);
    m_coluna = campo->baseColumn();
    db::Connection &connection = rows.connection();
    m_chave = repository::chavesPrimarias(connection, m_tabela);
    if (m_chave.isEmpty()) {
        const QList<repository::ColunaDaTabela> colunas = repository::colunasDaTabela(connection, m_tabela);
        if (colunas.isEmpty())
            throw db::Error(u"A tabela %1 não existe"_s.arg(m_tabela));
        m_chave << colunas.first().nome;
    }
    // Finds the dataset field for each key column by its origin, since a query may rename the
    // column. The table is compared too, so a column of the same name from a joined table is not
    // taken for the key.
    for (const QString &parte : std::as_const(m_chave)) {
        QString encontrado;
        for (int i = 0; i < rows.fieldCount() && encontrado.isEmpty(); ++i) {
            const db::Field &f = rows.field(i);
            if (f.baseColumn() == parte && !f.origin().isEmpty() && relationOf(f) == m_tabela)
                encontrado = f.fieldName();
        }
        if (encontrado.isEmpty())
            throw db::Error(u"A consulta não traz a chave %1 da tabela %2: o registro não pode ser gravado"_s.arg(parte, m_tabela));
        // Keeps m_camposDaChave parallel to m_chave; condicao pairs the two lists by index.
        m_camposDaChave << encontrado;
    }
}

// Each key column against a "?", or against the parameter of its field after `marca` (":", ":OLD_").
QString KeyedRowWrite::condicao(const QString &marca) const
{
    QStringList partes;
    for (qsizetype i = 0; i < m_chave.size(); ++i)
        partes << repository::identificadorSql(m_rows.connection(), m_chave[i]) + u" = "_s
                      + (marca.isEmpty() ? u"?"_s : marca + m_camposDaChave[i]);
    return partes.join(u" AND "_s);
}

QString KeyedRowWrite::refreshSql() const
{
    return u"SELECT * FROM "_s + repository::identificadorSql(m_rows.connection(), m_tabela) + u" WHERE "_s + condicao(u":"_s);
}

QString KeyedRowWrite::deleteSql() const
{
    return u"DELETE FROM "_s + repository::identificadorSql(m_rows.connection(), m_tabela) + u" WHERE "_s
         + condicao(u":OLD_"_s);
}

void KeyedRowWrite::verificarLinhaUnica()
{
    verificarLinhaUnica(valoresDaChave());
}

// Values come in the order of m_chave, which is the order of the "?" marks written by condicao.
QVariantList KeyedRowWrite::valoresDaChave() const
{
    QVariantList valores;
    for (const QString &campo : m_camposDaChave)
        valores << m_rows.fieldByName(campo).value();
    return valores;
}

void KeyedRowWrite::verificarLinhaUnica(const QVariantList &valores)
{
    db::ExactStatement contagem(m_rows.connection(), m_rows.transaction(),
                                u"SELECT COUNT(*) FROM "_s + repository::identificadorSql(m_rows.connection(), m_tabela)
                                    + u" WHERE "_s + condicao());
    contagem.open(db::RowValues(valores.begin(), valores.end()));
    db::RowValues linha;
    const qint64 linhas = contagem.next(linha) ? linha.value(0).toLongLong() : 0;
    contagem.close();
    // A NULL in the key matches no row in SQL and counts 0. A first column standing in for a
    // missing primary key may repeat and count 2 or more. Both are refused here.
    if (linhas != 1)
        throw db::Error(u"A chave %1 seleciona %2 registros da tabela %3, não um só: nada foi gravado"_s
                            .arg(m_chave.join(u", "_s))
                            .arg(linhas)
                            .arg(m_tabela));
}

void KeyedRowWrite::gravar(const QVariant &valor)
{
    // The key is read once, so the count and the update work on the same values.
    const QVariantList chave = valoresDaChave();
    verificarLinhaUnica(chave);
    db::Connection &connection = m_rows.connection();
    db::ExactStatement update(connection, m_rows.transaction(),
                              u"UPDATE "_s + repository::identificadorSql(connection, m_tabela) + u" SET "_s
                                  + repository::identificadorSql(connection, m_coluna) + u" = ? WHERE "_s + condicao());
    // The new value goes first because the "?" of SET precedes those of WHERE: value 'X' with key
    // 7, 2 is bound as 'X', 7, 2.
    db::RowValues inputs {valor};
    inputs.append(db::RowValues(chave.begin(), chave.end()));
    update.execute(inputs);
    // Commits whatever else is pending in the dataset's transaction as well; the retaining form
    // keeps the transaction context, so open cursors survive.
    m_rows.transaction().commitRetaining();
}


} // namespace pelmora::tools
