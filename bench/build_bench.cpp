// The whole-project build over a synthetic project, run headless: a repository with one PHP project of
// 200 pages in 4 systems, each page on a source table of 30 columns whose field rows are already
// built, and one menu item per page. Each round (3 unless --rounds says) makes such a project afresh,
// builds it for the first time, builds it twice more, and measures its input-output floor (see
// measureFloor). Prints the best first build of the rounds and the best build again beside the best
// floor and their ratios, the pages built per second, the bytes written and the peak memory of the
// process in the first round.
//
//   build_bench [--pages N] [--fields N] [--systems N] [--rounds N] [--keep DIR] [--perf-control FIFO]
//
// With --keep each round's repository, source database and written site stay in DIR/<round>;
// otherwise they go to a temporary folder that is removed at the end. With --perf-control the
// benchmark writes "enable" to FIFO just before the first build of the first round and "disable" just
// after it, so that a profiler started with `perf record -D -1 --control fifo:FIFO` samples that build
// alone, not the set-up or the floor.

#include "db/Connection.h"
#include "db/DirectStatement.h"
#include "designer/EditorHandlers.h"
#include "designer/FieldBuilder.h"
#include "designer/FirebirdAsp.h"
#include "designer/Navigation.h"
#include "designer/Projects.h"
#include "generation/commands/PageCommands.h"
#include "generation/commands/ProjectBuild.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "repository/RepositorySchema.h"
#include "shell/UserAction.h"
#include "shell/UserInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace pelmora;
using namespace Qt::StringLiterals;
namespace filters = repository::filters;

namespace {

struct Sizes
{
    int pages = 200;
    int fields = 30;
    int systems = 4;
    int rounds = 3;
};

// Answers every question with its cancelling answer and counts the messages, which a build of
// sound pages does not show.
class HeadlessUserInterface : public shell::UserInterface
{
public:
    QHash<QString, int> messages;

    void showMessage(shell::MessageKind, const QString &text) override { ++messages[text]; }
    void showErrorDialog(const QString &text) override { ++messages[u"erro: "_s + text]; }
    bool confirm(const QString &) override { return false; }
    shell::Choice confirmOrCancel(const QString &) override { return shell::Choice::Cancel; }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> openFile(const shell::FileDialog &) override { return {}; }
    std::optional<QString> saveFile(const shell::FileDialog &) override { return {}; }
    std::optional<shell::FontChoice> chooseFont(const shell::FontChoice &) override { return {}; }
    std::optional<shell::Colour> chooseColour(const shell::Colour &) override { return {}; }
    shell::ModalResult showModal(const QString &) override { return shell::ModalResult::Cancel; }

    std::unique_ptr<shell::Progress> startProgress(const QString &, int total) override
    {
        return std::make_unique<ConsoleProgress>(total);
    }

private:
    // A line on stderr every tenth of the run.
    class ConsoleProgress : public shell::Progress
    {
    public:
        explicit ConsoleProgress(int total)
            : m_every(std::max(1, total / 10))
        {
        }
        bool report(int done, const QString &text) override
        {
            if (done % m_every == 0)
                std::fprintf(stderr, "  %s\n", qUtf8Printable(text));
            return false;
        }

    private:
        int m_every;
    };
};

// The source column of position i (from 1) of every table, and the field type keyword it gets.
struct Column
{
    QString name;
    QString ddl;
    QString tipo;
};

Column columnAt(int i)
{
    if (i == 1)
        return {u"ID"_s, u"INTEGER NOT NULL PRIMARY KEY"_s, u"INTEIRO"_s};
    if (i == 2)
        return {u"NOME"_s, u"VARCHAR(60)"_s, u"TEXTO"_s};
    const QString name = u"CAMPO%1"_s.arg(i, 2, 10, QChar(u'0'));
    switch (i % 4) {
    case 0:
        return {name, u"VARCHAR(40)"_s, u"TEXTO"_s};
    case 1:
        return {name, u"INTEGER"_s, u"INTEIRO"_s};
    case 2:
        return {name, u"DATE"_s, u"DATA"_s};
    default:
        return {name, u"VARCHAR(1)"_s, u"ONOFF"_s};
    }
}

QString tableName(int page)
{
    return u"TABELA%1"_s.arg(page, 3, 10, QChar(u'0'));
}

QString quoted(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', u"''"_s) + u'\'';
}

void createSource(const QString &path, const Sizes &sizes)
{
    QString script;
    for (int page = 1; page <= sizes.pages; ++page) {
        QStringList columns;
        for (int i = 1; i <= sizes.fields; ++i)
            columns << columnAt(i).name + u' ' + columnAt(i).ddl;
        script += u"CREATE TABLE %1 (%2);\n"_s.arg(tableName(page), columns.join(u", "_s));
    }
    repository::createDatabaseFromScript(path, script);
}

// The pages, their master tables and field rows, and the menu items, inserted by the server in one
// block per page.
void seedRepository(const QString &repositoryPath, const QString &site, const Sizes &sizes)
{
    QString script = u"INSERT INTO USUARIOS (ID, NOME, ATIVO) VALUES (0, 'Bench', 'S');\n"
                     "INSERT INTO PROJETO (PROJETO, NOME, TIPO, CAMINHO, TIPOMENU) VALUES (0, 'Bench', 'PHP', %1, '1');\n"
                     "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 1, 1);\n"_s.arg(quoted(site));
    for (int sistema = 1; sistema <= sizes.systems; ++sistema)
        script += u"INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (%1, 1, 'Sistema %1');\n"_s.arg(sistema);
    script += u"SET TERM ^ ;\n"_s;
    for (int page = 1; page <= sizes.pages; ++page) {
        const QString tabela = tableName(page);
        const QString arquivo = u"Pagina%1"_s.arg(page, 3, 10, QChar(u'0'));
        const int sistema = (page - 1) % sizes.systems + 1;
        QString fields;
        for (int i = 1; i <= sizes.fields; ++i) {
            const Column column = columnAt(i);
            fields += u"  INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, TIPO, TITULO, NUMERO, LINHA, "
                      "MARCADO, MARCADO1, VISIVEL, CHAVEPRIMARIA, OBRIGATORIO, COMPRIMENTO, TAMANHO, ORIGEM) VALUES "
                      "(0, 1, :pagina, :tabela, '%1', '%2', '%3', %4, %4, '%5', '%6', 'S', '%7', 'N', 3, 40, '%8.%1');\n"_s
                          .arg(column.name, column.tipo, u"Campo %1"_s.arg(i))
                          .arg(i)
                          .arg(i <= 6 ? u"S"_s : u"N"_s, i == 1 ? u"N"_s : u"S"_s, i == 1 ? u"S"_s : u"N"_s, tabela);
        }
        script += u"EXECUTE BLOCK AS\n"
                  "DECLARE pagina INTEGER;\n"
                  "DECLARE tabela INTEGER;\n"
                  "BEGIN\n"
                  "  INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, NOMEARQUIVO, TABELAPADRAO, CAMINHO) "
                  "VALUES (0, 1, %1, 'Página %2', 'Banco de Dados', '%3', '%4', 'Cadastros') RETURNING INDICE INTO :pagina;\n"
                  "  INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, ORDEM, EDITAVEL, BOTAOEXCLUSAO, "
                  "LINHAPAGINA, STRINGSQL) VALUES (0, 1, :pagina, '%4', 'M', 1, 'S', 'S', 10, 'SELECT * FROM %4') "
                  "RETURNING INDICE INTO :tabela;\n"
                  "%5"
                  "  INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, HTTP, DESCRICAO, "
                  "SUBMENU, PAGINA) VALUES (0, 1, %1, 'x', 0, %6, 'S', '/Cadastros/%4/%3.php', 'Página %2', 'N', "
                  ":pagina);\n"
                  "END^\n"_s.arg(sistema)
                      .arg(page, 3, 10, QChar(u'0'))
                      .arg(arquivo, tabela, fields)
                      .arg(page);
    }
    script += u"SET TERM ; ^\n"_s;
    db::Connection connection;
    connection.setDatabaseName(repositoryPath);
    connection.setParams({u"user_name=SYSDBA"_s, u"password="_s});
    repository::runSqlScript(connection, script);
    connection.close();
}

struct Written
{
    int files = 0;
    qint64 bytes = 0;
};

Written writtenBelow(const QString &folder)
{
    Written written;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++written.files;
        written.bytes += it.fileInfo().size();
    }
    return written;
}

// Every file below folder with its path relative to it and its bytes.
QList<std::pair<QString, QByteArray>> filesBelow(const QString &folder)
{
    QList<std::pair<QString, QByteArray>> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.append({QDir(folder).relativeFilePath(file.fileName()), file.readAll()});
    }
    return files;
}

// Runs a query and reads all its rows; gives the trimmed texts of the columns named in `collect`.
void readAll(db::Connection &connection, const QString &sql, const QStringList &collect = {},
             QSet<QString> *collected = nullptr)
{
    db::DirectStatement query(connection);
    query.setSql(sql);
    query.execQuery();
    while (query.next()) {
        for (const QString &column : collect)
            collected->insert(query.value(column).toString().trimmed());
    }
}

// One run of the floor (see measureFloor): reads the rows, runs the metadata queries and writes the
// files into `copy`; gives its seconds.
double floorRun(db::Connection &repository, db::Connection &source,
                const QList<std::pair<QString, QByteArray>> &files, const QString &copy)
{
    QElapsedTimer timer;
    timer.start();
    QSet<QString> tables;
    readAll(repository, u"SELECT * FROM PROJETO WHERE PROJETO = 1"_s);
    readAll(repository, u"SELECT * FROM SISTEMA WHERE PROJETO = 1"_s);
    readAll(repository, u"SELECT * FROM PAGINAS WHERE PROJETO = 1"_s, {u"TABELAPADRAO"_s}, &tables);
    readAll(repository, u"SELECT * FROM TABELAS WHERE PROJETO = 1"_s, {u"NOME"_s}, &tables);
    for (const QString &table : {u"CAMPOS"_s, u"MENU"_s, u"FUNCOES"_s})
        readAll(repository, u"SELECT * FROM %1 WHERE PROJETO = 1"_s.arg(table));
    readAll(repository, u"SELECT * FROM BOTAO"_s);
    for (const QString &table : std::as_const(tables)) {
        const QString name = u"'"_s + table + u"'"_s;
        readAll(source, u"SELECT RDB$RELATION_NAME, RDB$DESCRIPTION FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "_s + name);
        readAll(source, u"SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON "
                        "S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = "_s
                            + name + u" AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"_s);
        readAll(source, u"SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, RF.RDB$NULL_FLAG, "
                        "RF.RDB$DESCRIPTION FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                        "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = "_s
                            + name);
        readAll(source, u"SELECT FS.RDB$FIELD_NAME, PK.RDB$RELATION_NAME FROM RDB$RELATION_CONSTRAINTS FK "
                        "JOIN RDB$INDEX_SEGMENTS FS ON FS.RDB$INDEX_NAME = FK.RDB$INDEX_NAME "
                        "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = FK.RDB$CONSTRAINT_NAME "
                        "JOIN RDB$RELATION_CONSTRAINTS PK ON PK.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                        "WHERE FK.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND FK.RDB$RELATION_NAME = "_s
                            + name);
        readAll(source, u"SELECT FIRST 1 * FROM "_s + table);
    }
    for (const auto &[path, bytes] : files) {
        const QString target = copy + u'/' + path;
        QDir().mkpath(QFileInfo(target).path());
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::fprintf(stderr, "floor: cannot write %s\n", qUtf8Printable(target));
    }
    return timer.nsecsElapsed() / 1e9;
}

// What the build cannot do in less: every repository row it reads (pages, tables, fields, menus,
// buttons, functions), read once; the source-metadata queries of the field builder, run once for
// each distinct table; the files it wrote, written again with the same bytes. Run after the build,
// on caches the build has warmed, and the best of `runs` runs (each into a folder of its own below
// `copies`), so that the floor is if anything too low.
double measureFloor(const QString &repositoryPath, const QString &sourcePath, const QString &site,
                    const QString &copies, int runs)
{
    const QList<std::pair<QString, QByteArray>> files = filesBelow(site);
    db::Connection repository;
    repository.setDatabaseName(repositoryPath);
    repository.setParams({u"user_name=SYSDBA"_s, u"password="_s});
    repository.open();
    db::Connection source;
    source.setDatabaseName(sourcePath);
    source.setParams({u"user_name=SYSDBA"_s, u"password="_s});
    source.open();
    double best = 0;
    for (int run = 1; run <= runs; ++run) {
        const double seconds = floorRun(repository, source, files, copies + u"/%1"_s.arg(run));
        std::fprintf(stderr, "  floor run %d: %.2f s\n", run, seconds);
        best = run == 1 ? seconds : std::min(best, seconds);
    }
    return best;
}

long peakResidentKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Options
{
    QString keep;
    QString perfControl;
};

std::optional<Sizes> parseArguments(const QStringList &arguments, Options &options)
{
    Sizes sizes;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (i + 1 >= arguments.size())
            return std::nullopt;
        const QString value = arguments.at(++i);
        bool ok = true;
        if (argument == u"--pages"_s)
            sizes.pages = value.toInt(&ok);
        else if (argument == u"--fields"_s)
            sizes.fields = value.toInt(&ok);
        else if (argument == u"--systems"_s)
            sizes.systems = value.toInt(&ok);
        else if (argument == u"--rounds"_s)
            sizes.rounds = value.toInt(&ok);
        else if (argument == u"--keep"_s)
            options.keep = value;
        else if (argument == u"--perf-control"_s)
            options.perfControl = value;
        else
            return std::nullopt;
        if (!ok || sizes.pages < 1 || sizes.fields < 2 || sizes.systems < 1 || sizes.rounds < 1)
            return std::nullopt;
    }
    return sizes;
}

// Tells a profiler listening on `fifo` to start or stop sampling; nothing without one.
void tellProfiler(const QString &fifo, const char *command)
{
    if (fifo.isEmpty())
        return;
    QFile control(fifo);
    if (control.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        control.write(command);
    else
        std::fprintf(stderr, "cannot write to the profiler's control %s\n", qUtf8Printable(fifo));
}

constexpr int BuildRuns = 3;
constexpr int FloorRuns = 3;

// What one round measured: a project made afresh, built for the first time, built again, and its floor.
struct Round
{
    double first = 0;
    double again = 0;
    double floor = 0;
    long before = 0; // the peak resident memory before the first build, and after it
    long peak = 0;
    Written written;
    QHash<QString, int> messages;
};

Round measureRound(const Sizes &sizes, const QString &folder, const QString &perfControl)
{
    const QString repositoryPath = folder + u"/PROJETOS.FDB"_s;
    const QString sourcePath = folder + u"/ORIGEM.FDB"_s;
    const QString site = folder + u"/Site"_s;
    QDir().mkpath(site + u"/cadastros"_s);
    QDir().mkpath(folder + u"/figuras"_s);
    QFile config(folder + u"/config.ini"_s);
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write config.ini");
    config.write(u"[main]\r\nusuario=SYSDBA\r\nsenha=\r\nprojeto=%1\r\n"_s.arg(repositoryPath).toUtf8());
    config.close();

    QElapsedTimer setup;
    setup.start();
    repository::createRepository(repositoryPath);
    createSource(sourcePath, sizes);
    seedRepository(repositoryPath, site, sizes);
    std::fprintf(stderr, "synthetic project: %d pages x %d fields in %d systems (%.1f s to make)\n", sizes.pages,
                 sizes.fields, sizes.systems, setup.elapsed() / 1000.0);

    HeadlessUserInterface ui;
    repository::Dados dados(ui, folder);
    designer::FirebirdAsp window(dados, ui, {folder, folder, folder + u"/secret.key"_s});
    designer::installProjectCommands(window);
    designer::installFieldDesign(window);
    designer::installEditorHandlers(window);
    designer::installNavigation(window);
    generation::commands::installPageCommands(window);
    generation::commands::installProjectBuild(window);
    window.setCodusuario(u"1"_s);
    dados.BancoOrigem.setDatabaseName(sourcePath);
    dados.BancoOrigem.setParams({u"user_name=SYSDBA"_s, u"password="_s});
    dados.BancoFirebird.setDatabaseName(sourcePath);
    dados.BancoFirebird.setParams({u"user_name=SYSDBA"_s, u"password="_s});

    filters::refilter(dados.Projeto, 3, filters::projectsOfUser(1));
    filters::refilter(dados.Sistema, 1, filters::systemsOfProject(1));
    filters::refilter(dados.Menu, 2, filters::menuOfSystem(1, 1));
    filters::refilter(dados.Paginas, 1, filters::pagesOfProject(1));

    // The first build is the one a user waits for: it meets the source tables for the first time. The
    // next ones build the same project again on the caches the first has warmed, as the floor runs.
    Round round;
    round.before = peakResidentKiB();
    const auto build = [&ui, &window] {
        QElapsedTimer timer;
        timer.start();
        shell::runUserAction(ui, [&window] { window.controls().button(u"BotaoGerarTudo"_s).press(); });
        return timer.nsecsElapsed() / 1e9;
    };
    tellProfiler(perfControl, "enable\n");
    round.first = build();
    tellProfiler(perfControl, "disable\n");
    round.peak = peakResidentKiB();
    round.again = build();
    for (int run = 2; run < BuildRuns; ++run)
        round.again = std::min(round.again, build());
    round.written = writtenBelow(site);
    round.floor = measureFloor(repositoryPath, sourcePath, site, folder + u"/SiteFloor"_s, FloorRuns);
    round.messages = ui.messages;
    std::fprintf(stderr, "  first build %.2f s, built again %.2f s, floor %.2f s\n", round.first, round.again,
                 round.floor);
    return round;
}

// The best of the rounds for each time: the machine's other work only ever adds to a run, the first
// build as much as the floor.
void report(const Sizes &sizes, const QList<Round> &rounds)
{
    const auto best = [&rounds](double Round::*time) {
        double value = rounds.first().*time;
        for (const Round &round : rounds)
            value = std::min(value, round.*time);
        return value;
    };
    const double first = best(&Round::first);
    const double again = best(&Round::again);
    const double floor = best(&Round::floor);
    const Round &one = rounds.first();
    const auto count = static_cast<int>(rounds.size());
    std::printf("pages built:      %d\n", sizes.pages);
    std::printf("build time:       %.2f s (first build, best of %d fresh projects; built again: best of %d, %.2f s)\n",
                first, count, count * (BuildRuns - 1), again);
    std::printf("floor time:       %.2f s (best of %d)\n", floor, count * FloorRuns);
    std::printf("build / floor:    %.1f (built again: %.1f)\n", first / floor, again / floor);
    std::printf("pages per second: %.1f\n", sizes.pages / first);
    std::printf("files written:    %d\n", one.written.files);
    std::printf("bytes written:    %lld (%.1f MiB)\n", static_cast<long long>(one.written.bytes),
                one.written.bytes / (1024.0 * 1024.0));
    std::printf("peak memory:      %.1f MiB (%.1f MiB before the build)\n", one.peak / 1024.0, one.before / 1024.0);
    for (auto message = one.messages.cbegin(); message != one.messages.cend(); ++message)
        std::printf("message x%d:      %s\n", message.value(), qUtf8Printable(QString(message.key()).replace(u'\r', u" / "_s)));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    Options options;
    const std::optional<Sizes> sizes = parseArguments(application.arguments(), options);
    if (!sizes) {
        std::fprintf(stderr, "usage: build_bench [--pages N] [--fields N (2 or more)] [--systems N] [--rounds N]"
                             " [--keep DIR] [--perf-control FIFO]\n");
        return 2;
    }
    std::optional<QTemporaryDir> temporary;
    if (options.keep.isEmpty() && !temporary.emplace().isValid())
        return 1;
    const QString folder = temporary ? temporary->path() : QDir(options.keep).absolutePath();
    QList<Round> rounds;
    try {
        for (int round = 1; round <= sizes->rounds; ++round) {
            const QString roundFolder = folder + u"/%1"_s.arg(round);
            QDir().mkpath(roundFolder);
            // The profiler samples the first build of the first round only.
            rounds.append(measureRound(*sizes, roundFolder, round == 1 ? options.perfControl : QString()));
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    report(*sizes, rounds);
    return 0;
}
