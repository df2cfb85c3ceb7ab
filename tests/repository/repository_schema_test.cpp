/*
 * Creates repository databases in temporary directories and checks them from the outside, through
 * Firebird's system tables and through plain inserts and selects. The shared fixture builds a
 * fresh repository for each test and attaches a connection to it; the parameterised key tests
 * extend that fixture, and the remaining tests make their own files. Small helpers run a statement
 * and reduce its result to a list, a set or a single value. A database has to be created before a
 * connection is attached to it, and inserts that return a key are committed one by one.
 */
#include "repository/RepositorySchema.h"

#include "db/Connection.h"
#include "db/DirectStatement.h"
#include "db/Error.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

using namespace pelmora;

namespace {

// An embedded connection to a database file made by the test.
void attach(db::Connection &connection, const QString &path)
{
    // Just sets the name and parameters. The tests never open the connection themselves; they go
    // straight to running statements or asking for table names.
    connection.setDatabaseName(path);
    connection.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=")});
}

// The first column of each row, in result order. An empty result gives an empty list.
QVariantList firstColumn(db::Connection &connection, const QString &sql)
{
    db::DirectStatement query(connection);
    query.setSql(sql);
    query.execQuery();
    QVariantList values;
    while (query.next())
        values.append(query.value(0));
    return values;
}

// Firebird's RDB$ name columns come back padded with blanks, so names are trimmed before they are
// compared. Being a set, the result ignores order and counts a table with several triggers once.
QSet<QString> trimmedNames(db::Connection &connection, const QString &sql)
{
    QSet<QString> names;
    for (const QVariant &value : firstColumn(connection, sql))
        names.insert(value.toString().trimmed());
    return names;
}

// The first value of the first row, or an invalid QVariant when there is no row, so a missing row
// fails the comparison instead of reading past the end of the list.
QVariant scalar(db::Connection &connection, const QString &sql)
{
    const QVariantList values = firstColumn(connection, sql);
    return values.isEmpty() ? QVariant() : values.first();
}

// Runs an insert with RETURNING and gives the returned value.
QVariant insertReturning(db::Connection &connection, const QString &sql)
{
    db::DirectStatement statement(connection);
    statement.setSql(sql);
    statement.execQuery();
    // The returned row is available right after execQuery, without a call to next(). The value is
    // copied out before the commit ends the transaction it was read in.
    const QVariant value = statement.value(0);
    connection.defaultTransaction().commit();
    return value;
}

// The full set of user tables, 18 names. The schema test compares it exactly, the trigger test
// subtracts from it, and the last test uses its size, so a new table has to be added here.
const QSet<QString> repositoryTables = {
    "PROJETO",  "SISTEMA",        "PAGINAS", "TABELAS",      "CAMPOS",    "MENU",
    "MENUVERTICAL", "BOTAO",      "FUNCOES", "FUNCOESPADROES", "JAVASCRIPT", "DOMINIOCAMPO",
    "LINGUAGEM", "DEFLINGUAGEM",  "FONTES",  "USUARIOS",     "PROJETO_USUARIO", "CONFIGURACAO",
};

class RepositorySchemaTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The file must exist before the connection is pointed at it.
        repository::createRepository(m_dir.file(QStringLiteral("repository.fdb")));
        attach(m_connection, m_dir.file(QStringLiteral("repository.fdb")));
    }

    // Declared before the connection on purpose of order: members are destroyed in reverse, so the
    // connection lets go of the database file before the directory is removed.
    TempDir m_dir;
    db::Connection m_connection;
};

TEST_F(RepositorySchemaTest, HoldsExactlyTheRepositoryTables)
{
    // RDB$SYSTEM_FLAG can be null for user objects, so it is folded to 0; a plain comparison with
    // 0 would skip such rows.
    EXPECT_EQ(trimmedNames(m_connection, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")),
              repositoryTables);
}

TEST_F(RepositorySchemaTest, SistemaAndConfiguracaoKeysHaveNoTrigger)
{
    // Trigger type 1 is Firebird's code for a before-insert trigger. Inactive triggers are left
    // out because they would not assign a key.
    const QSet<QString> triggered = trimmedNames(
        m_connection, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                     "AND RDB$TRIGGER_TYPE = 1 AND RDB$TRIGGER_INACTIVE = 0"));
    EXPECT_EQ(triggered, repositoryTables - QSet<QString>({"SISTEMA", "CONFIGURACAO"}));

    // Without a trigger the client's key is stored as sent, so 7 comes back as 7 and not as a
    // generated 1.
    EXPECT_EQ(insertReturning(m_connection,
                              QStringLiteral("INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (7, 1, 'Vendas') "
                                             "RETURNING INDICE")),
              QVariant(7));
}

TEST_F(RepositorySchemaTest, StartsWithTheFirstConfigurationRowWithEmptyPaths)
{
    db::DirectStatement query(m_connection);
    query.setSql(QStringLiteral("SELECT * FROM CONFIGURACAO"));
    query.execQuery();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(QStringLiteral("INDICE")).toInt(), 1);
    // Null and an empty string both read as an empty QString, so either is accepted as an empty
    // path.
    for (const char *browser : {"EXPLORER", "FIREFOX", "OPERA", "CHROME", "NETSCAPE", "SAFARI"})
        EXPECT_EQ(query.value(QString::fromLatin1(browser)).toString(), QString()) << browser;
    EXPECT_FALSE(query.next());
}

TEST_F(RepositorySchemaTest, PicturesAreBinaryAndEveryOtherBlobIsText)
{
    // Type and subtype are stored in RDB$FIELDS, reached through the column's field source. Type
    // 261 is a blob, and %1 takes the subtype: 0 for binary, 1 for text.
    const QString blobs = QStringLiteral(
        "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$FIELD_TYPE = 261 AND F.RDB$FIELD_SUB_TYPE = %1");
    // The exact comparison is what keeps other columns from being binary: one more blob of subtype
    // 0 would enlarge the set.
    EXPECT_EQ(trimmedNames(m_connection, blobs.arg(0)), (QSet<QString>{"USUARIOS.FOTO", "BOTAO.LOGO"}));
    EXPECT_TRUE(trimmedNames(m_connection, blobs.arg(1)).contains(QStringLiteral("CAMPOS.ONINPUT")));
}

TEST_F(RepositorySchemaTest, TextBlobsKeepAccentedText)
{
    const QString script = QStringLiteral("alert('Atenção: não é válido');\r\nvar x = 1;");
    db::DirectStatement statement(m_connection);
    // The script goes into a string literal, so each apostrophe is doubled: alert('x') is sent as
    // alert(''x''). The replacement works on a copy, because the original is compared with what
    // comes back, accents and line break included.
    statement.setSql(QStringLiteral("INSERT INTO CAMPOS (INDICE, CAMPO, ONCHANGE) VALUES (0, 'NOME', '%1')")
                         .arg(QString(script).replace(u'\'', QStringLiteral("''"))));
    statement.execQuery();
    EXPECT_EQ(scalar(m_connection, QStringLiteral("SELECT ONCHANGE FROM CAMPOS")).toString(), script);
}

// Columns that had to be wider than the designer's old declarations.
TEST_F(RepositorySchemaTest, HoldsHashesIpv6AddressesAndLargeKeys)
{
    // The prefix has 31 characters and the two parts 43 each with a $ between them, 118 in total,
    // so SENHA must hold at least that many.
    const QString hash = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$") + QString(43, u'a') + u'$' + QString(43, u'b');
    // The longest way to write an IPv6 address, with an IPv4 tail: six groups take 30 characters
    // and the tail 15, which makes 45.
    const QString ipv6 = QStringLiteral("ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255");
    db::DirectStatement statement(m_connection);
    // 70000 doesn't fit a 16-bit column, and 2000000000 lies just under the 32-bit limit of
    // 2147483647.
    statement.setSql(QStringLiteral("INSERT INTO USUARIOS (ID, SENHA, IP1, ULTIMOPROJETO, ULTIMOSISTEMA) "
                                    "VALUES (0, '%1', '%2', 70000, 2000000000)")
                         .arg(hash, ipv6));
    statement.execQuery();

    db::DirectStatement query(m_connection);
    query.setSql(QStringLiteral("SELECT SENHA, IP1, ULTIMOPROJETO, ULTIMOSISTEMA FROM USUARIOS"));
    query.execQuery();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), hash);
    EXPECT_EQ(query.value(1).toString(), ipv6);
    EXPECT_EQ(query.value(2).toInt(), 70000);
    EXPECT_EQ(query.value(3).toInt(), 2000000000);

    // 14 characters of directory, 200 of name and 4 of extension give a path of 218. Firebird
    // rejects a string that is too long for its column instead of cutting it, so the insert
    // succeeding covers CAMINHO and BANCOEXT, though BANCO alone is read back.
    const QString longPath = QStringLiteral("/srv/firebird/") + QString(200, u'x') + QStringLiteral(".fdb");
    statement.setSql(QStringLiteral("INSERT INTO PROJETO (PROJETO, CAMINHO, BANCO, BANCOEXT) VALUES (0, '%1', '%1', '%1')")
                         .arg(longPath));
    statement.execQuery();
    EXPECT_EQ(scalar(m_connection, QStringLiteral("SELECT BANCO FROM PROJETO")).toString(), longPath);
    const QString longPassword = QString(40, u's');
    // The update needs no condition because the table holds just the row inserted above. Reading
    // both columns joined checks them with one query.
    statement.setSql(QStringLiteral("UPDATE PROJETO SET SENHA = '%1', SENHAFTP = '%1'").arg(longPassword));
    statement.execQuery();
    EXPECT_EQ(scalar(m_connection, QStringLiteral("SELECT SENHA || SENHAFTP FROM PROJETO")).toString(),
              longPassword + longPassword);

    // An address that is too long would make the insert throw, so it is enough that none does. The
    // rows carry nothing but the two addresses, which means no other column of these tables may
    // demand a value from the client.
    for (const char *table : {"PAGINAS", "TABELAS", "CAMPOS", "MENU", "BOTAO", "PROJETO_USUARIO"}) {
        db::DirectStatement insert(m_connection);
        insert.setSql(QStringLiteral("INSERT INTO %1 (IP1, IP2) VALUES ('%2', '%2')").arg(QString::fromLatin1(table), ipv6));
        EXPECT_NO_THROW(insert.execQuery()) << table;
    }
}

TEST(UpgradeRepository, WidensThePasswordsOfAnOlderRepositoryAndKeepsItsRows)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("antigo.fdb"));
    // An old-style table reduced to what the upgrade must handle: two passwords of 20 characters,
    // and NOME as a column it must leave alone.
    repository::createDatabaseFromScript(path, QStringLiteral("CREATE TABLE PROJETO (PROJETO INTEGER, SENHA VARCHAR(20), "
                                                              "SENHAFTP VARCHAR(20), NOME VARCHAR(30));\n"
                                                              "INSERT INTO PROJETO VALUES (1, 'curta', 'ftp', 'Loja');\n"));
    db::Connection connection;
    attach(connection, path);
    // Gives one string of entries such as SENHA=255, joined by commas. The integer column PROJETO
    // is excluded since it has no character length.
    const QString widths = QStringLiteral("SELECT LIST(TRIM(R.RDB$FIELD_NAME) || '=' || F.RDB$CHARACTER_LENGTH, ',') "
                                          "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                          "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'PROJETO' AND "
                                          "R.RDB$FIELD_NAME <> 'PROJETO'");
    // The second pass runs the upgrade on columns that are already wide and must end in the same
    // state with the same row.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        repository::upgradeRepository(connection);
        const QString shown = scalar(connection, widths).toString();
        // LIST promises no order, so the string is split and each entry looked up whole.
        for (const char *expected : {"SENHA=255", "SENHAFTP=255", "NOME=30"})
            EXPECT_TRUE(shown.split(u',').contains(QString::fromLatin1(expected))) << shown.toStdString();
        EXPECT_EQ(scalar(connection, QStringLiteral("SELECT SENHA || SENHAFTP || NOME FROM PROJETO")).toString(),
                  QStringLiteral("curtaftpLoja"));
    }
}

// A table with its key column and the generator behind it. The generator is listed because its
// name does not always follow the table's: USUARIOS uses GEN_USUARIO.
struct KeyCase
{
    const char *table;
    const char *key;
    const char *generator;
};

// SISTEMA and CONFIGURACAO are absent, since their keys come from the client; the 16 rows and
// these two make up repositoryTables.
const KeyCase keyCases[] = {
    {"PROJETO", "PROJETO", "GEN_PROJETO"},
    {"PAGINAS", "INDICE", "GEN_PAGINAS"},
    {"TABELAS", "INDICE", "GEN_TABELAS"},
    {"CAMPOS", "INDICE", "GEN_CAMPOS"},
    {"MENU", "INDICE", "GEN_MENU"},
    {"MENUVERTICAL", "INDICE", "GEN_MENUVERTICAL"},
    {"BOTAO", "ID", "GEN_BOTAO"},
    {"FUNCOES", "INDICE", "GEN_FUNCOES"},
    {"FUNCOESPADROES", "INDICE", "GEN_FUNCOESPADROES"},
    {"JAVASCRIPT", "ID", "GEN_JAVASCRIPT"},
    {"DOMINIOCAMPO", "INDICE", "GEN_DOMINIOCAMPO"},
    {"LINGUAGEM", "INDICE", "GEN_LINGUAGEM"},
    {"DEFLINGUAGEM", "INDICE", "GEN_DEFLINGUAGEM"},
    {"FONTES", "ID", "GEN_FONTES"},
    {"USUARIOS", "ID", "GEN_USUARIO"},
    {"PROJETO_USUARIO", "ID", "GEN_PROJETO_USUARIO"},
};

// GoogleTest picks this up by argument-dependent lookup. Without it, a failing case would print
// the struct as raw bytes.
void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << c.table;
}

// Takes the database from the schema fixture and the table from the parameter. Each table gets a
// new repository, so its generator starts from the beginning and the first key is 1.
class ServerAssignedKey : public RepositorySchemaTest, public testing::WithParamInterface<KeyCase>
{
};

// Whatever key the client sends (none, the new-field placeholder, a number of its own), the server
// takes the next generator value.
TEST_P(ServerAssignedKey, ComesFromTheGeneratorWhateverTheRowCarries)
{
    const KeyCase &c = GetParam();
    const QString table = QString::fromLatin1(c.table);
    const QString key = QString::fromLatin1(c.key);
    // The two-argument arg fills %1 and both uses of %2 and leaves %3, which the later
    // single-argument calls fill with the key to send.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %2").arg(table, key);

    EXPECT_EQ(insertReturning(m_connection, insert.arg(QStringLiteral("NULL"))), QVariant(1));
    // A trigger that assigned keys just for null would let 999999 or 5 through; the expected 2 and
    // 3 show that the sent number is replaced.
    EXPECT_EQ(insertReturning(m_connection, insert.arg(QStringLiteral("999999"))), QVariant(2));
    EXPECT_EQ(insertReturning(m_connection, insert.arg(QStringLiteral("5"))), QVariant(3));

    EXPECT_EQ(firstColumn(m_connection, QStringLiteral("SELECT %2 FROM %1 ORDER BY %2").arg(table, key)),
              (QVariantList{1, 2, 3}));
    // GEN_ID with a step of 0 reads the generator without moving it. The value 3 after three
    // inserts shows that this generator fed the keys and advanced once per insert.
    EXPECT_EQ(scalar(m_connection, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE")
                                       .arg(QString::fromLatin1(c.generator)))
                  .toLongLong(),
              3);
}

// The suffix of a test name may hold letters, digits and underscores and must be unique, which the
// table names satisfy.
INSTANTIATE_TEST_SUITE_P(Tables, ServerAssignedKey, testing::ValuesIn(keyCases),
                         [](const testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.table); });

TEST(ApplicationMenuDatabase, HasTheMenuTableWithItsServerAssignedId)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("application.fdb"));
    repository::createApplicationMenuDatabase(path);

    db::Connection connection;
    attach(connection, path);
    EXPECT_EQ(connection.tableNames(), QStringList{QStringLiteral("MENU")});
    const QString insert = QStringLiteral("INSERT INTO MENU (ID, SISTEMA, ITEM, DESCRICAO, ATIVO, IP1) "
                                          "VALUES (%1, 1, 'clientes', 'Clientes', 'S', '::1') RETURNING ID");
    EXPECT_EQ(insertReturning(connection, insert.arg(QStringLiteral("NULL"))), QVariant(1));
    // The client's 40 is dropped in favour of the next generator value, as in the repository
    // tables.
    EXPECT_EQ(insertReturning(connection, insert.arg(QStringLiteral("40"))), QVariant(2));
}

TEST(CreateDatabaseFromScript, ReportsTheFailedStatementAndLeavesNoFile)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("broken.fdb"));
    const QString script = QStringLiteral("CREATE TABLE A (X INTEGER);\n\n"
                                          "CREATE TABLE B (Y NOSUCHTYPE);\n"
                                          "CREATE TABLE C (Z INTEGER);\n");
    try {
        repository::createDatabaseFromScript(path, script);
        FAIL() << "the script should have failed";
    } catch (const db::Error &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("linha 3"))) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("CREATE TABLE B (Y NOSUCHTYPE)")))
            << error.message().toStdString();
        EXPECT_NE(error.gdsCode(), 0);
    }
    // The file was created and had received table A before the failure, so it must have been
    // removed again.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(CreateDatabaseFromScript, RefusesAnExistingFile)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("repository.fdb"));
    repository::createRepository(path);
    // The second call has to throw without touching the file; the table count below shows that the
    // first database is still complete.
    EXPECT_THROW(repository::createRepository(path), db::Error);
    db::Connection connection;
    attach(connection, path);
    EXPECT_EQ(connection.tableNames().size(), repositoryTables.size());
}

} // namespace
