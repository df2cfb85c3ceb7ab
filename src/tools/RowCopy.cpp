/*
 * Copies the rows of a source query into a destination table, and builds the proposed insert and a
 * key condition as text. RowCopy::run settles names and checks the grids against the database,
 * switches the insert trigger off where needed, then converts and inserts row by row in the
 * destination transaction. A list of values in destination column order links the steps: the grids
 * fill it, and bound picks from it what the insert's markers take. A db::Error on one row is
 * logged if the destination still answers, while RunEnded leaves the loop and leads to a rollback.
 */
#include "RowCopy.h"

#include "db/DirectStatement.h"
#include "db/Error.h"
#include "db/ExactStatement.h"
#include "db/SqlText.h"
#include "db/ValueConversion.h"
#include "repository/SourceMetadata.h"

#include <QDateTime>
#include <QHash>

#include <optional>

namespace pelmora::tools {

namespace {

constexpr unsigned SqlBoolean = 32764;

// Something that ends the whole run: every row is rolled back.
struct RunEnded
{
    // Shown to the user inside the parentheses of the final message.
    QString reason;
};

// Looks a name up as typed and then in upper case, so ins_cli finds INS_CLI unless an object spelt
// exactly ins_cli exists. Returns the database's own spelling without the padding of the system
// tables, or an empty string when neither form is there.
QString stored(db::Connection &connection, const QString &sql, const QString &name)
{
    for (const QString &candidate : {name.trimmed(), name.trimmed().toUpper()}) {
        db::DirectStatement query(connection);
        QString text = sql;
        QString literal = candidate;
        // Doubling the quotes keeps a name that contains one inside its SQL literal.
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        query.setSql(text.replace(QStringLiteral("<NOME>"), QLatin1Char('\'') + literal + QLatin1Char('\'')));
        query.execQuery();
        if (query.next())
            return query.value(0).toString().trimmed();
    }
    return QString();
}

QString storedTrigger(db::Connection &connection, const QString &name)
{
    return stored(connection, QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = <NOME>"), name);
}

QString storedGenerator(db::Connection &connection, const QString &name)
{
    return stored(connection, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = <NOME>"), name);
}

void executeDdl(db::Connection &connection, db::Transaction &transaction, const QString &sql)
{
    db::DirectStatement statement(connection, &transaction);
    statement.setSql(sql);
    statement.execQuery();
}

// Asks for one row through the same connection and transaction as the inserts. This tells a row
// the destination refused from a destination that no longer answers.
bool alive(db::Connection &connection, db::Transaction &transaction)
{
    try {
        db::DirectStatement probe(connection, &transaction);
        probe.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        probe.execQuery();
        return probe.next();
    } catch (const db::Error &) {
        return false;
    }
}

// Switches the insert trigger off for the copy and on again when it ends, however it ends; a lost
// connection is opened again for it.
class TriggerOff
{
public:
    TriggerOff(db::Connection &connection, db::Transaction &transaction, const QString &trigger)
        : m_connection(connection), m_transaction(transaction), m_trigger(trigger)
    {
        // m_trigger is pasted into the statement as it is, so the caller must pass it ready for
        // use as an SQL identifier.
        executeDdl(m_connection, m_transaction, QStringLiteral("ALTER TRIGGER ") + m_trigger + QStringLiteral(" INACTIVE"));
        // Firebird applies DDL at commit, so the trigger still fires until this line has run. The
        // commit also keeps whatever the caller had pending in the transaction.
        m_transaction.commitRetaining();
    }
    ~TriggerOff()
    {
        // Two tries: when the first fails, the connection is closed so that the second starts from
        // a new one. Errors are swallowed because a destructor must not throw.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                executeDdl(m_connection, m_transaction, QStringLiteral("ALTER TRIGGER ") + m_trigger + QStringLiteral(" ACTIVE"));
                m_transaction.commitRetaining();
                return;
            } catch (const db::Error &) {
                try {
                    m_connection.close();
                } catch (const db::Error &) {
                    // the attachment is gone already
                }
            }
        }
    }
    TriggerOff(const TriggerOff &) = delete;
    TriggerOff &operator=(const TriggerOff &) = delete;

private:
    db::Connection &m_connection;
    db::Transaction &m_transaction;
    QString m_trigger;
};

QByteArray trimmedBytes(const QByteArray &bytes)
{
    return bytes.trimmed();
}

// The value a paired destination column receives from the source value; nothing when it is left
// unset.
std::optional<QVariant> converted(const QVariant &value, unsigned sqlType, const QString &tipo,
                                  const DestinationColumn &destino, unsigned destinationSqlType)
{
    // Decided by the column's real type before tipo is looked at, so the grid cannot turn a
    // boolean into something else. A null counts as false and is written as such, not left unset.
    if (sqlType == SqlBoolean) {
        const bool truth = value.isValid() && !value.isNull() && value.toBool();
        // A boolean column takes the truth itself: "V" would read as false there.
        if (destinationSqlType == SqlBoolean)
            return QVariant(truth);
        return QVariant(truth ? QStringLiteral("V") : QStringLiteral("F"));
    }
    // A null float takes the default of the grid, or leaves the column unset when there is none.
    if (tipo == QLatin1String("ftFloat")) {
        if (value.isNull() || !value.isValid())
            return destino.padrao.isEmpty() ? std::nullopt : std::optional<QVariant>(destino.padrao);
        if (destino.casasDecimais.isEmpty())
            return value;
        // checkedCasas has already proved the text to be an integer from -20 to 20, so toInt needs
        // no check here.
        return QVariant(db::roundHalfEven(db::toNumber(db::plainValue(value)), destino.casasDecimais.toInt()));
    }
    if (tipo == QLatin1String("ftString") || tipo == QLatin1String("ftWideString")) {
        // Raw text is trimmed as bytes and passed on as bytes, without a trip through QString.
        if (value.userType() == qMetaTypeId<db::RawText>()) {
            const QByteArray bytes = trimmedBytes(value.value<db::RawText>().bytes);
            if (!bytes.isEmpty())
                return QVariant::fromValue(db::RawText {bytes});
        } else {
            const QString text = value.toString().trimmed();
            if (!text.isEmpty())
                return QVariant(text);
        }
        // A blank string gives way to the default even when that is empty too, so the column is
        // set where a null float would be left unset.
        return QVariant(destino.padrao);
    }
    // Other types pass through unchanged; the default of a paired column is not used for their
    // nulls.
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value;
}

// Returns the message for the first bad cell, or an empty string when all pass. An empty cell
// means no rounding, which is why the cells are trimmed before this runs.
QString checkedCasas(const QList<DestinationColumn> &destino)
{
    for (const DestinationColumn &column : destino) {
        if (column.casasDecimais.isEmpty())
            continue;
        bool ok = false;
        const int casas = column.casasDecimais.toInt(&ok);
        if (!ok || casas < -20 || casas > 20)
            return QStringLiteral("Casas Decimais do campo %1 deve ser um número inteiro de -20 a 20: \"%2\"")
                .arg(column.campo, column.casasDecimais);
    }
    return QString();
}

// Trims the listed members of each row, reached through member pointers, so that one function
// serves both grids. Order numbers are later compared as text, and " 3" would not pair with "3"
// without this.
template<typename Row>
QList<Row> trimmedRows(QList<Row> rows, std::initializer_list<QString Row::*> cells)
{
    for (Row &row : rows)
        for (QString Row::*cell : cells)
            row.*cell = (row.*cell).trimmed();
    return rows;
}

// Ignores case and returns the first match, so of two columns with the same name only the first
// can be reached; -1 when there is none.
int indexOf(const std::vector<db::ColumnInfo> &columns, const QString &name)
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QString valueText(const QVariant &value)
{
    const QVariant plain = db::plainValue(value);
    return plain.isNull() ? QStringLiteral("null") : plain.toString();
}

} // namespace

// For table T with columns A and B this gives "insert into T (A, B) values (:A, :B)". run finds
// the columns again by the names after the colons.
QString propostaInsercao(const QString &tabela, const QStringList &colunas)
{
    QStringList marks;
    for (const QString &coluna : colunas)
        marks << QLatin1Char(':') + coluna;
    return QStringLiteral("insert into ") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", "))
         + QStringLiteral(") values (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Returns an empty string when the grid has no such key. The name must match in case here, and if
// it occurs twice the type of the last entry counts.
QString condicaoChave(const QList<DestinationColumn> &destino, const QString &chave)
{
    QString tipo;
    bool found = false;
    for (const DestinationColumn &column : destino) {
        if (column.campo == chave) {
            tipo = column.tipo.trimmed();
            found = true;
        }
    }
    if (!found)
        return QString();
    static const QStringList numeric {QStringLiteral("INTE"), QStringLiteral("FLOA"), QStringLiteral("SMAL"),
                                      QStringLiteral("DOUB"), QStringLiteral("NUME")};
    // Only the first four letters are compared: INTEGER gives INTE and so "ID = 0", while VARCHAR
    // gives VARC and so "ID = 'A'".
    return numeric.contains(tipo.left(4)) ? chave + QStringLiteral(" = 0") : chave + QStringLiteral(" = 'A'");
}

// All three are borrowed and must outlive this object; the transaction has to be one of the
// destination connection, as the inserts, the DDL and the final commit go through it.
RowCopy::RowCopy(db::Connection &origem, db::Connection &destino, db::Transaction &transacaoDestino)
    : m_origem(origem), m_destino(destino), m_transacao(transacaoDestino)
{
}

// Bad settings return early with a message and completed still false, before the trigger is
// touched. A db::Error from the name lookups or the describe in that stretch is not caught here
// and reaches the caller.
CopyResult RowCopy::run(const CopyRequest &given)
{
    CopyResult result;
    const QList<SourceColumn> origem = trimmedRows(given.origem, {&SourceColumn::ordem, &SourceColumn::campo,
                                                                  &SourceColumn::tipo, &SourceColumn::tamanho});
    const QList<DestinationColumn> destino = trimmedRows(
        given.destino, {&DestinationColumn::ordem, &DestinationColumn::campo, &DestinationColumn::tipo,
                        &DestinationColumn::tamanho, &DestinationColumn::padrao, &DestinationColumn::casasDecimais});
    result.message = checkedCasas(destino);
    if (!result.message.isEmpty())
        return result;

    const QString tabela = repository::nomeTabelaNoBanco(m_destino, given.tabelaDestino);
    if (tabela.isEmpty()) {
        result.message = QStringLiteral("A tabela %1 não existe no banco de destino").arg(given.tabelaDestino.trimmed());
        return result;
    }
    const QString tabelaSql = repository::identificadorSql(m_destino, tabela);
    const QString chave = given.chave.trimmed();
    const bool comGenerator = !given.generator.trimmed().isEmpty();
    QString generator;
    if (comGenerator) {
        generator = storedGenerator(m_destino, given.generator);
        if (generator.isEmpty()) {
            result.message = QStringLiteral("O generator %1 não existe no banco de destino").arg(given.generator.trimmed());
            return result;
        }
    }
    QString trigger;
    // The trigger matters only when a generator is named but the copy does not draw keys from it:
    // the source's keys must then go in without the trigger running. In the other cases trigger
    // stays empty and nothing is switched off.
    if (comGenerator && !given.usarGenerator) {
        const QString nome = given.trigger.trimmed().isEmpty() ? QStringLiteral("INS_") + given.nomeDestino.trimmed()
                                                               : given.trigger.trimmed();
        trigger = storedTrigger(m_destino, nome);
        if (trigger.isEmpty()) {
            result.message = QStringLiteral("O trigger %1 não existe no banco de destino").arg(nome);
            return result;
        }
    }

    // The destination's columns in its order; the insert names each of them once.
    std::vector<db::ColumnInfo> colunas;
    {
        // Prepared only to learn the columns and never opened, so no rows are read.
        db::ExactStatement describe(m_destino, m_transacao, QStringLiteral("SELECT * FROM ") + tabelaSql);
        colunas = describe.columns();
    }
    // May be -1 when the copy does not draw the keys itself, so the later use for the generator
    // tests it again.
    int chaveIndex = indexOf(colunas, chave);
    if (given.usarGenerator && chaveIndex < 0) {
        result.message = QStringLiteral("A chave %1 não existe na tabela %2").arg(chave, tabela);
        return result;
    }
    // After this check indexOf(colunas, d.campo) cannot give -1, which the row loop relies on when
    // it indexes values without a test.
    for (const DestinationColumn &column : destino) {
        if (indexOf(colunas, column.campo) < 0) {
            result.message = QStringLiteral("O campo %1 não existe na tabela %2").arg(column.campo, tabela);
            return result;
        }
    }
    // The insert's markers in order, each the index of the destination column it binds.
    QString insertSql;
    QList<int> bound;
    // Without a typed insert every table column is bound in table order, including those the grids
    // never fill, which then go in with an empty value.
    if (given.insercao.trimmed().isEmpty()) {
        QStringList names;
        QStringList marks;
        for (size_t i = 0; i < colunas.size(); ++i) {
            names << repository::identificadorSql(m_destino, colunas[i].name);
            marks << QStringLiteral("?");
            bound << static_cast<int>(i);
        }
        insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(tabelaSql, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    } else {
        const db::ParsedSql parsed = db::parseParameters(given.insercao);
        // Each position is an index into names. Positions 0, 1, 0 bind the first named column
        // twice, so bound can be longer than the list of names.
        for (const int name : parsed.positions) {
            const int index = indexOf(colunas, parsed.names.at(name));
            if (index < 0) {
                result.message = QStringLiteral("O parâmetro :%1 da inserção não é um campo da tabela %2").arg(parsed.names.at(name), tabela);
                return result;
            }
            bound << index;
        }
        insertSql = parsed.sql;
    }

    // Declared outside the try block so that it is destroyed after the handlers below. They roll
    // back first, and the commit that switches the trigger on again then cannot keep half a copy.
    std::optional<TriggerOff> triggerOff;
    if (!trigger.isEmpty()) {
        try {
            triggerOff.emplace(m_destino, m_transacao, repository::identificadorSql(m_destino, trigger));
        } catch (const db::Error &) {
            result.message = QStringLiteral("Não foi possivel desabilitar o trigger de inserção") + given.generator;
            return result;
        }
    }

    try {
        // Only feeds the progress display; -1 tells it that the number of rows is unknown.
        qint64 total = -1;
        {
            db::DirectStatement count(m_origem);
            count.setSql(QStringLiteral("SELECT COUNT(*) FROM (") + given.consultaOrigem + QStringLiteral(")"));
            try {
                count.execQuery();
                if (count.next())
                    total = count.value(0).toLongLong();
            } catch (const db::Error &) {
                // a select that cannot be a derived table is copied without a total
            }
        }
        db::ExactStatement source(m_origem, m_origem.defaultTransaction(), given.consultaOrigem);
        const std::vector<db::ColumnInfo> &sourceColumns = source.columns();
        // Order 0 means the column is not copied, so it may be missing from the query. The others
        // must exist, as the loop uses their index unchecked.
        for (const SourceColumn &column : origem) {
            if (column.ordem != QLatin1String("0") && indexOf(sourceColumns, column.campo) < 0)
                throw RunEnded {QStringLiteral("O campo %1 não existe na consulta de origem").arg(column.campo)};
        }
        // Prepared once and executed again for each row with new inputs.
        db::ExactStatement insert(m_destino, m_transacao, insertSql);
        std::optional<db::ExactStatement> nextKey;
        if (given.usarGenerator)
            nextKey.emplace(m_destino, m_transacao,
                            QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(repository::identificadorSql(m_destino, generator)));

        source.open();
        db::RowValues row;
        qint64 position = 0;
        while (true) {
            // Asked before each fetch with the number of rows handled so far: for three rows it
            // gets 0, 1, 2 and 3. A stop at the last call still discards the whole copy.
            if (m_progress && !m_progress->proceed(position, total))
                throw RunEnded {QStringLiteral("parada pelo usuário")};
            // A read error here lies outside the try block of the row, so it ends the run instead
            // of being logged.
            if (!source.next(row))
                break;
            ++position;
            // A new list for each row, so a column left unset cannot keep the value of the row
            // before.
            db::RowValues values(static_cast<int>(colunas.size()));
            QString par;
            try {
                const auto setColumn = [&](const QString &campo, const QVariant &value) {
                    values[indexOf(colunas, campo)] = value;
                };
                for (const SourceColumn &s : origem) {
                    if (s.ordem == QLatin1String("0"))
                        continue;
                    // The first destination with the same order takes the value and ends the
                    // search. For source order 2 and destination orders 1, 0, 2, 2, the second
                    // gets its default, the third the value and the fourth nothing.
                    for (const DestinationColumn &d : destino) {
                        if (d.ordem != s.ordem) {
                            if (d.ordem == QLatin1String("0") && !d.padrao.isEmpty())
                                setColumn(d.campo, d.padrao);
                            continue;
                        }
                        // Remembered for the log, so that a failed conversion names its pair of
                        // columns. It is cleared once the pairs are done, and a refused insert
                        // then shows "-".
                        par = s.campo + QLatin1Char('-') + d.campo;
                        const int index = indexOf(sourceColumns, s.campo);
                        if (const auto value = converted(row.at(index), sourceColumns[static_cast<size_t>(index)].sqlType, s.tipo, d,
                                                           colunas[static_cast<size_t>(indexOf(colunas, d.campo))].sqlType))
                            setColumn(d.campo, *value);
                        break;
                    }
                }
                par.clear();
                // The search above stops at its match and may not reach every order 0 column, so
                // their defaults are set here whatever the pairing did.
                for (const DestinationColumn &d : destino) {
                    if (d.ordem == QLatin1String("0") && !d.padrao.isEmpty())
                        setColumn(d.campo, d.padrao);
                }
                // Fills a column only when it is listed in the destination grid and still null or
                // empty, so a value copied from the source wins over these marks.
                const auto audit = [&](const char *campo, const QVariant &value) {
                    for (const DestinationColumn &d : destino) {
                        const int index = indexOf(colunas, d.campo);
                        if (d.campo.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0
                            && (values[index].isNull() || values[index].toString().isEmpty()))
                            values[index] = value;
                    }
                };
                audit("USER1", 1);
                audit("DATAUSER1", QDateTime::currentDateTime());
                audit("VERSAO1", QStringLiteral("Importado..."));
                audit("IP1", QStringLiteral("127.0.0.1"));
                // The generated key replaces any value the grids gave the key column. Firebird
                // does not take generator steps back, so a refused row leaves a gap in the keys.
                if (nextKey) {
                    nextKey->open();
                    db::RowValues key;
                    nextKey->next(key);
                    nextKey->close();
                    values[chaveIndex] = key.value(0);
                }
                // Follows the order of the insert's markers, which need not be that of the table.
                db::RowValues inputs;
                for (const int index : bound)
                    inputs << values.at(index);
                // Firebird undoes a failed statement by itself, which leaves the earlier rows of
                // the transaction in place. The count goes up only after success.
                insert.execute(inputs);
                ++result.copied;
            } catch (const db::Error &error) {
                // A request sent on an attachment the server is ending may wait for an answer
                // that never comes, so a lost connection is not probed again.
                if (error.connectionLost() || !alive(m_destino, m_transacao))
                    throw RunEnded {error.message()};
                // The number counts source rows from 1, refused ones included. The key shown is
                // the first column of the source row, whatever column the destination uses as its
                // key.
                result.log << QStringLiteral("Erro na importação do Registro ") + (par.isEmpty() ? QStringLiteral("-") : par).trimmed()
                                  + QStringLiteral(" (registro %1, chave %2): %3")
                                        .arg(position)
                                        .arg(row.isEmpty() ? QString() : valueText(row.at(0)), error.message());
            }
        }
        source.close();
        m_transacao.commitRetaining();

        // With the trigger off the keys came from the source and the generator did not follow. If
        // the highest key is now 250, the generator is set to 250 and its next step gives 251,
        // past the copied rows. An empty table has no maximum and leaves it alone.
        if (!trigger.isEmpty() && chaveIndex >= 0) {
            db::DirectStatement highest(m_destino, &m_transacao);
            highest.setSql(QStringLiteral("SELECT MAX(%1) FROM %2").arg(repository::identificadorSql(m_destino, colunas[static_cast<size_t>(chaveIndex)].name), tabelaSql));
            highest.execQuery();
            if (highest.next() && !highest.value(0).isNull()) {
                // Taken as text before the query is closed, since the DDL runs only after that.
                const QString value = valueText(highest.value(0));
                highest.close();
                executeDdl(m_destino, m_transacao, QStringLiteral("SET GENERATOR %1 TO %2").arg(repository::identificadorSql(m_destino, generator), value));
                m_transacao.commitRetaining();
            }
        }
    } catch (const RunEnded &ended) {
        // A failure of the rollback itself is ignored, so the user is told the reason that ended
        // the run.
        try {
            m_transacao.rollback();
        } catch (const db::Error &) {
            // the connection is gone and its work with it
        }
        result.copied = 0;
        result.message = QStringLiteral("Importação interrompida (%1): nenhum registro foi gravado").arg(ended.reason);
        return result;
    } catch (const db::Error &error) {
        try {
            m_transacao.rollback();
        } catch (const db::Error &) {
            // likewise
        }
        result.copied = 0;
        result.message = QStringLiteral("Importação interrompida (%1): nenhum registro foi gravado").arg(error.message());
        return result;
    }
    // Refused rows do not prevent this: the run counts as completed, and the log tells which rows
    // are absent.
    result.completed = true;
    result.message = QStringLiteral("Termino da Importação");
    return result;
}

} // namespace pelmora::tools
