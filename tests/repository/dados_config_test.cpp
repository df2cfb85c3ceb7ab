/*
 * Checks how constructing a Dados fills in its three database connections and its external mode
 * from an optional config.ini and from environment variables. The tests put the file in a
 * temporary folder, or remove it, and then build a Dados on that folder, because the settings are
 * examined right after construction. They compare connection parameters, database names and shown
 * messages, and expect the repository connection to be still closed. SetUp provides the password
 * that the expected parameter lines contain, and TearDown unsets the variables so that no test
 * inherits them.
 */
#include "repository/Dados.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

using namespace pelmora;
using namespace pelmora::repository;

namespace {

// The repository expected when neither config.ini nor PELMORA_DEFAULT_REPOSITORY supplies one.
const QString designRepository = QStringLiteral("127.0.0.1:C:\\QUENROP\\UTIL\\firebird\\PROJETOS.FDB");
const QString designApplication = QStringLiteral("127.0.0.1/3050:C:\\SGBD\\ZELVORA.FDB");

class DadosConfigTest : public testing::Test
{
protected:
    void SetUp() override { qputenv("PELMORA_ADMIN_DB_PASSWORD", "chave-adm"); }
    void TearDown() override
    {
        qunsetenv("PELMORA_ADMIN_DB_PASSWORD");
        qunsetenv("PELMORA_DEFAULT_REPOSITORY");
    }

    // Puts config.ini beside the module, or takes it away.
    void writeConfig(const std::optional<QString> &configIni)
    {
        // Removed first, so a case without a config.ini does not read the one left by the case
        // before it.
        QFile::remove(dir.file(QStringLiteral("config.ini")));
        if (!configIni)
            return;
        QFile file(dir.file(QStringLiteral("config.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when QFile goes out of scope on return, before the caller
        // builds the Dados that reads it.
        file.write(configIni->toLocal8Bit());
    }

    TempDir dir;
};

struct ConfigCase
{
    const char *name;
    std::optional<QString> configIni;
    QStringList params;
    QString database;
    QList<ScriptedUserInterface::Shown> messages;
};

// Section and key names match in either case: [MAIN] with Usuario works like [main] with usuario.
// An empty usuario or senha keeps the design-time line, but a missing projeto key empties the
// database name instead of keeping designRepository.
const ConfigCase configCases[] = {
    {"no config.ini", std::nullopt, {"user_name=SYSDBA", "password=chave-adm"}, designRepository,
     {{ScriptedUserInterface::Kind::Plain, "Arquivo de Configuração config.ini não encontrado"}}},
    {"only the database", "[main]\nprojeto=srv:/dados/PROJETOS.FDB\n", {"user_name=SYSDBA", "password=chave-adm"},
     "srv:/dados/PROJETOS.FDB", {}},
    {"user and password", "[MAIN]\nUsuario=JOAO\nsenha=segredo\nprojeto=srv:/p.fdb\n",
     {"user_name=JOAO", "password=segredo"}, "srv:/p.fdb", {}},
    {"empty user and password keep the design-time lines", "[main]\nusuario=\nsenha=\nprojeto=srv:/p.fdb\n",
     {"user_name=SYSDBA", "password=chave-adm"}, "srv:/p.fdb", {}},
    {"no database key leaves no database name", "[main]\nusuario=MARIA\n", {"user_name=MARIA", "password=chave-adm"},
     "", {}},
};

TEST_F(DadosConfigTest, CreationAppliesConfigIniToTheRepositoryConnection)
{
    for (const ConfigCase &c : configCases) {
        SCOPED_TRACE(c.name);
        writeConfig(c.configIni);
        ScriptedUserInterface caseUi;
        Dados dados(caseUi, dir.path());
        EXPECT_EQ(dados.BancoProjeto.params(), c.params);
        EXPECT_EQ(dados.BancoProjeto.databaseName(), c.database);
        EXPECT_FALSE(dados.BancoProjeto.isConnected());
        EXPECT_EQ(caseUi.shown(), c.messages);
    }
}

TEST_F(DadosConfigTest, ApplicationConnectionsStartWithTheDesignTimeSettings)
{
    ScriptedUserInterface ui;
    Dados dados(ui, dir.path());
    for (db::Connection *connection : {&dados.BancoFirebird, &dados.BancoOrigem}) {
        EXPECT_EQ(connection->params(), (QStringList {"user_name=SYSDBA", "password=chave-adm"}));
        EXPECT_EQ(connection->databaseName(), designApplication);
    }
    EXPECT_EQ(dados.BancoOrigem.sqlDialect(), 2);
}

TEST_F(DadosConfigTest, DesignTimeRepositoryComesFromTheEnvironment)
{
    // Set before Dados is built and with no config.ini in the folder, so this value replaces
    // designRepository.
    qputenv("PELMORA_DEFAULT_REPOSITORY", "/srv/pelmora/PROJETOS.FDB");
    ScriptedUserInterface ui;
    Dados dados(ui, dir.path());
    EXPECT_EQ(dados.BancoProjeto.databaseName(), QStringLiteral("/srv/pelmora/PROJETOS.FDB"));
}

TEST_F(DadosConfigTest, ExternalModeOnlyForSimInCapitals)
{
    // The text is kept as written, but only the exact SIM turns the mode on; sim is reported by
    // externo() and leaves modoExterno() false. A missing file or key reads as nao.
    const std::pair<std::optional<QString>, std::pair<const char *, bool>> cases[] = {
        {std::nullopt, {"nao", false}},
        {QStringLiteral("[main]\nprojeto=x\n"), {"nao", false}},
        {QStringLiteral("[main]\nexterno=sim\n"), {"sim", false}},
        {QStringLiteral("[main]\nexterno=SIM\n"), {"SIM", true}},
    };
    for (const auto &[ini, expected] : cases) {
        writeConfig(ini);
        ScriptedUserInterface caseUi;
        Dados dados(caseUi, dir.path());
        EXPECT_EQ(dados.externo(), QString::fromLatin1(expected.first));
        EXPECT_EQ(dados.modoExterno(), expected.second);
    }
}

} // namespace
