/*
 * Adds a table to the source database, starts the application on it and installs the manipulator,
 * then lets tests look at the outcome through the column list, a separate connection or the
 * extracted DDL. SetUp gives BancoOrigem its file, parameters and dialect before the manipulator
 * is installed.
 */
#include "tools_fixture.h"

#include "db/Dataset.h"

#include <QProcess>

using namespace pelmora;
using namespace Qt::StringLiterals;

void ToolsTest::SetUp()
{
    ProjectsTest::SetUp();
    source->execute(u"create table \"Itens Pedido\" (ID integer not null primary key, CODIGO varchar(10) not null unique, "
                    "QTD integer, DOBRO computed by (QTD * 2));\n"
                    "insert into \"Itens Pedido\" (ID, CODIGO, QTD) values (5, 'A-1', 4)"_s);
    source->connection().close();
    // A failed start leaves SetUp here, with manipulador still null.
    ASSERT_NO_FATAL_FAILURE(start());
    dados->BancoOrigem.setDatabaseName(source->databaseName());
    dados->BancoOrigem.setParams(source->params());
    dados->BancoOrigem.setSqlDialect(3);
    manipulador = &tools::installManipularDados(*asp);
    manipulador->servicoIA = {};
}

QList<std::pair<QString, QString>> ToolsTest::listedColumns()
{
    QList<std::pair<QString, QString>> columns;
    db::Dataset &query = m().Query1;
    // Walks the manipulator's own query, so its cursor is left at the end.
    for (query.first(); !query.eof(); query.next())
        columns.append({query.fieldByName(u"RDB$FIELD_NAME"_s).asString(), query.fieldByName(u"Tipo"_s).asString()});
    return columns;
}

QVariant ToolsTest::sourceValue(const QString &sql)
{
    // A new connection sees only what has been committed.
    auto connection = source->newConnection();
    db::Dataset query(*connection);
    query.selectSql().setText(sql);
    query.open();
    return query.isEmpty() ? QVariant() : query.field(0).value();
}

QString ToolsTest::extractedDdl()
{
    dados->BancoOrigem.close();
    source->connection().close();
    QProcess isql;
    isql.start(u"isql-fb"_s, {u"-x"_s, u"-user"_s, u"SYSDBA"_s, source->databaseName()});
    isql.waitForFinished(60000);
    return QString::fromUtf8(isql.readAllStandardOutput()) + QString::fromUtf8(isql.readAllStandardError());
}
