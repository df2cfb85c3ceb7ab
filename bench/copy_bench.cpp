// The workbench's row copy against a bare loop of one prepared insert in one transaction, over the
// same source rows of mixed types, in the same run. Prints rows per second for both and their ratio.
//
//   copy_bench [--rows N]

#include "db/Connection.h"
#include "db/DirectStatement.h"
#include "db/ExactStatement.h"
#include "tools/RowCopy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace pelmora;

namespace {

// The source and both destination tables are made from this one text. Its seven columns fit, in
// this order, the seven placeholders of the bare insert and the names and types listed for the
// copy request, so a column added here has to be added there too.
const char *const Columns = "ID integer not null primary key, NOME varchar(40), VALOR numeric(18,4), "
                            "DATA timestamp, TAXA double precision, ATIVO boolean, OBS blob sub_type text";

std::unique_ptr<db::Connection> createDatabase(const QString &path)
{
    auto connection = std::make_unique<db::Connection>();
    connection->setDatabaseName(path);
    connection->setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=")});
    connection->createDatabase();
    return connection;
}

// Commits after the statement because Firebird lets a new table be used by later statements only
// once its creation is committed. The retaining commit keeps the default transaction open for the
// next call.
void execute(db::Connection &connection, const QString &sql)
{
    db::DirectStatement statement(connection);
    statement.setSql(sql);
    statement.execQuery();
    connection.defaultTransaction().commitRetaining();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    int rows = 100000;
    const QStringList arguments = application.arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--rows"));
    // Index 0 is the program's own name and -1 means the option is absent. In both cases, and when
    // no value follows, the default of 100000 stays.
    if (at > 0 && at + 1 < arguments.size())
        rows = arguments.at(at + 1).toInt();

    // Declared before the two connections, so it is destroyed after them and the folder is removed
    // last.
    QTemporaryDir dir;
    auto source = createDatabase(dir.filePath(QStringLiteral("origem.fdb")));
    auto destination = createDatabase(dir.filePath(QStringLiteral("destino.fdb")));
    execute(*source, QStringLiteral("create table ORIGEM (%1)").arg(QLatin1String(Columns)));
    // Filled inside the server before the clock starts. Row 10 gets 'nome 10', ten seconds past
    // midnight, 5.0, true and a text in OBS; row 7 gets 3.5, false and a null OBS, as one row in
    // ten has a text there.
    execute(*source, QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                                    "insert into ORIGEM values (:i, 'nome ' || :i, :i / 7.0, "
                                    "dateadd(:i second to timestamp '2026-01-01 00:00:00'), :i * 0.5, "
                                    "mod(:i, 2) = 0, iif(mod(:i, 10) = 0, 'observação ' || :i, null)); i = i + 1; end end")
                                .arg(rows));
    execute(*destination, QStringLiteral("create table COPIA (%1)").arg(QLatin1String(Columns)));
    execute(*destination, QStringLiteral("create table LACO (%1)").arg(QLatin1String(Columns)));

    QElapsedTimer timer;
    timer.start();
    {
        db::ExactStatement select(*source, source->defaultTransaction(), QStringLiteral("select * from ORIGEM"));
        db::ExactStatement insert(*destination, destination->defaultTransaction(),
                                  QStringLiteral("insert into LACO values (?, ?, ?, ?, ?, ?, ?)"));
        select.open();
        db::RowValues row;
        while (select.next(row))
            insert.execute(row);
        // Inside the timed block, so the loop's figure includes its commit as well as the
        // preparing of both statements.
        destination->defaultTransaction().commitRetaining();
    }
    const double loopSeconds = timer.elapsed() / 1000.0;

    tools::CopyRequest request;
    request.consultaOrigem = QStringLiteral("select * from ORIGEM");
    request.tabelaDestino = QStringLiteral("COPIA");
    request.nomeDestino = QStringLiteral("COPIA");
    const QStringList names {"ID", "NOME", "VALOR", "DATA", "TAXA", "ATIVO", "OBS"};
    const QStringList tipos {"ftInteger", "ftWideString", "ftBCD", "ftDateTime", "ftFloat", "ftBoolean", ""};
    for (int i = 0; i < names.size(); ++i) {
        request.origem << tools::SourceColumn {QString::number(i + 1), names[i], tipos[i], QString()};
        request.destino << tools::DestinationColumn {QString::number(i + 1), names[i], QString(), QString(), QString(), QString()};
    }
    request.chave = QStringLiteral("ID");
    // Restarted only now, so building the request is not charged to the copy, while constructing
    // RowCopy is.
    timer.restart();
    tools::RowCopy copy(*source, *destination, destination->defaultTransaction());
    const tools::CopyResult result = copy.run(request);
    const double copySeconds = timer.elapsed() / 1000.0;
    if (!result.completed) {
        std::fprintf(stderr, "%s\n", qPrintable(result.message));
        return 1;
    }
    std::printf("rows:            %d\n", rows);
    std::printf("bare loop:       %.0f rows/s\n", rows / loopSeconds);
    std::printf("workbench copy:  %.0f rows/s\n", rows / copySeconds);
    // Seconds are divided the other way round to give copy rate over loop rate: 2 s for the loop
    // and 4 s for the copy print 0.50.
    std::printf("ratio:           %.2f\n", loopSeconds / copySeconds);
    return 0;
}
