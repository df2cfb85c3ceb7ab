/*
 * Runs the pelmora-setup executable as a child process and checks what it leaves on disk. Tests
 * hand runSetup paths built from the fixture's temporary folder, and it feeds the password through
 * the environment or standard input and returns the exit code with both output streams. A
 * successful run is checked by opening the new database through administrator() and by comparing
 * config.ini byte for byte. The refusal cases plant earlier files first, run the program, then
 * compare the folder with what was planted.
 */
#include "db/Connection.h"
#include "db/DirectStatement.h"
#include "platform/IniFile.h"
#include "platform/PasswordHash.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace pelmora;

namespace {

struct SetupRun
{
    // Stays -1 for a run that did not exit normally, so a crash cannot pass for a refusal, which
    // is exit code 1.
    int exitCode = -1;
    QString output;
    QString errors;
};

// Runs pelmora-setup with the arguments; the password comes from the environment when given, and
// the standard input carries the typed lines.
SetupRun runSetup(const QStringList &arguments, const QString &environmentPassword, const QByteArray &typed = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Dropped first so that a password set in the developer's own environment cannot leak into a
    // case that expects none.
    environment.remove(QStringLiteral("PELMORA_ADMIN_PASSWORD"));
    // The test is for null, not for empty: QString() leaves the variable unset, while
    // QStringLiteral("") sets it to an empty value. Two tests depend on that difference.
    if (!environmentPassword.isNull())
        environment.insert(QStringLiteral("PELMORA_ADMIN_PASSWORD"), environmentPassword);

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PELMORA_SETUP_EXECUTABLE), arguments);
    // EXPECT rather than ASSERT, because an ASSERT macro returns without a value and cannot be
    // used in a function that returns a SetupRun.
    EXPECT_TRUE(process.waitForStarted());
    process.write(typed);
    // Ends the child's standard input once the typed bytes are written. Without it a program still
    // waiting for a line would hang until the timeout instead of seeing the end of input.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// A file that cannot be opened reads as empty, just like an empty file, so callers compare against
// content that is not empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SetupProgram : public testing::Test
{
protected:
    QString repositoryPath() const { return m_dir.file(QStringLiteral("repositorio.fdb")); }
    QString configPath() const { return m_dir.file(QStringLiteral("config.ini")); }
    QStringList arguments() const
    {
        // The positions matter: the refusal test overwrites index 1 (repository) and index 3
        // (config) of this list.
        return {QStringLiteral("--repository"), repositoryPath(), QStringLiteral("--config"), configPath()};
    }

    // The administrator's row, column by column.
    QVariantHash administrator()
    {
        db::Connection connection;
        connection.setDatabaseName(repositoryPath());
        connection.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=")});
        db::DirectStatement query(connection);
        query.setSql(QStringLiteral("SELECT * FROM USUARIOS"));
        query.execQuery();
        // Stays empty when the table has no row. Lookups then give invalid variants, which read as
        // 0 or as empty text and fail the caller's comparisons.
        QVariantHash row;
        if (query.next())
            for (int i = 0; i < query.columnCount(); ++i)
                row.insert(query.columnName(i), query.value(i));
        EXPECT_FALSE(query.next()) << "only the administrator is expected";
        return row;
    }

    // GoogleTest builds a new fixture object for each test, so tests do not share this folder.
    TempDir m_dir;
};

TEST_F(SetupProgram, CreatesRepositoryAdministratorAndConfig)
{
    // The space and the accented letters exercise the passing of the text through the environment,
    // and the capitals make toLower() give a different password for the negative check below.
    const QString password = QStringLiteral("Senha-Forte çã 1");
    const SetupRun run = runSetup(arguments(), password);
    // Fatal on purpose: the checks below need the database and the file that a successful run
    // creates.
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    const QVariantHash user = administrator();
    EXPECT_EQ(user.value(QStringLiteral("ID")).toInt(), 1);
    EXPECT_EQ(user.value(QStringLiteral("NOME")).toString(), QStringLiteral("Administrador"));
    EXPECT_EQ(user.value(QStringLiteral("ATIVO")).toString(), QStringLiteral("S"));
    for (const char *right : {"LINGUAGENS", "CONFIGURACAO", "USUARIOS", "CRIARPAGINA", "MENUJAVASCRIPT", "DOMINIO"})
        EXPECT_EQ(user.value(QString::fromLatin1(right)).toString(), QStringLiteral("S")) << right;
    // Trimmed before the check, so a column filled with blanks alone counts as empty.
    for (const char *required : {"CIDADE", "BAIRRO", "CPF", "NASCIMENTO"})
        EXPECT_FALSE(user.value(QString::fromLatin1(required)).toString().trimmed().isEmpty()) << required;

    const QString stored = user.value(QStringLiteral("SENHA")).toString();
    EXPECT_TRUE(platform::isPasswordHash(stored)) << stored.toStdString();
    EXPECT_TRUE(platform::verifyPassword(stored, password));
    EXPECT_FALSE(platform::verifyPassword(stored, password.toLower()));
    EXPECT_FALSE(run.output.contains(password));
    EXPECT_FALSE(run.errors.contains(password));

    // Compares raw bytes, which pins the UTF-8 byte order mark, the key order and the bare line
    // feeds. The last hex escape ends at "[" because that is no hexadecimal digit.
    EXPECT_EQ(readAll(configPath()), QByteArray("\xEF\xBB\xBF[main]\nusuario=SYSDBA\nsenha=\nprojeto=")
                                         + repositoryPath().toUtf8() + QByteArray("\nexterno=nao\n"));
    // Reads the same file through the parser, which shows that the byte order mark does not hide
    // the [main] section.
    const platform::IniFile config(configPath());
    EXPECT_EQ(config.readString(QStringLiteral("main"), QStringLiteral("usuario"), {}), QStringLiteral("SYSDBA"));
    // The default "?" tells a key that is present but empty from a missing one, which would give
    // back "?".
    EXPECT_EQ(config.readString(QStringLiteral("main"), QStringLiteral("senha"), QStringLiteral("?")), QString());
    EXPECT_EQ(config.readString(QStringLiteral("main"), QStringLiteral("projeto"), {}), repositoryPath());
    EXPECT_EQ(config.readString(QStringLiteral("main"), QStringLiteral("externo"), {}), QStringLiteral("nao"));
    const QFileDevice::Permissions groupOrOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFileInfo(configPath()).permissions() & groupOrOthers) << "only its owner reads config.ini";
}

TEST_F(SetupProgram, TakesThePasswordTypedTwiceWhenTheEnvironmentHasNone)
{
    // The null password leaves the variable unset, so the two typed lines are the one source of
    // the password.
    const SetupRun run = runSetup(arguments(), QString(), "digitada\ndigitada\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(platform::verifyPassword(administrator().value(QStringLiteral("SENHA")).toString(),
                                         QStringLiteral("digitada")));
}

TEST_F(SetupProgram, AnEmptyEnvironmentPasswordFallsBackToTheTypedOne)
{
    // Here the variable exists but is empty, and the typed lines must still be used.
    const SetupRun run = runSetup(arguments(), QStringLiteral(""), "outra\noutra\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(platform::verifyPassword(administrator().value(QStringLiteral("SENHA")).toString(),
                                         QStringLiteral("outra")));
}

// Every refusal leaves the folder as it was: no new repository, no new config.ini, and files that
// were there keep their content.
struct RefusalCase
{
    // Also becomes part of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    const char *typed;           // standard input; the environment carries no password
    // When set, a file with known content is put at the path before the run. The same holds for
    // configExists.
    bool repositoryExists;
    bool configExists;
    bool relativeRepository;
    bool configFolderMissing;
    const char *message;         // part of the error text
};

// The path cases type a valid matching pair, "x" twice, so that the password cannot be the reason
// for the refusal. Input that ends at once is expected to give the same message as an empty line.
const RefusalCase refusalCases[] = {
    {"EmptyTypedPassword", "\n\n", false, false, false, false, "vazia"},
    {"MismatchedTypedPasswords", "uma\noutra\n", false, false, false, false, "não conferem"},
    {"NoInputAtAll", "", false, false, false, false, "vazia"},
    {"ExistingRepository", "x\nx\n", true, false, false, false, "já existe"},
    {"ExistingConfig", "x\nx\n", false, true, false, false, "já existe"},
    {"RelativeRepositoryPath", "x\nx\n", false, false, true, false, "absoluto"},
    {"ConfigFolderMissing", "x\nx\n", false, false, false, true, "config.ini"},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

// SetupProgram already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class SetupRefusal : public SetupProgram, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(SetupRefusal, LeavesNothingBehind)
{
    const RefusalCase &c = GetParam();
    const QByteArray earlier("not to be replaced");
    // The lambda returns void, as ASSERT_TRUE requires. Its QFile is closed on leaving, so the
    // content is on disk before the program starts.
    auto prepare = [&](bool exists, const QString &path) {
        if (!exists)
            return;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    };
    prepare(c.repositoryExists, repositoryPath());
    prepare(c.configExists, configPath());

    QStringList args = arguments();
    if (c.relativeRepository)
        args[1] = QStringLiteral("repositorio.fdb");
    // The folder "missing" is never created here, so config.ini has nowhere to go.
    if (c.configFolderMissing)
        args[3] = m_dir.file(QStringLiteral("missing/config.ini"));

    const SetupRun run = runSetup(args, QString(), c.typed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();

    EXPECT_EQ(QFileInfo::exists(repositoryPath()), c.repositoryExists);
    EXPECT_EQ(QFileInfo::exists(configPath()), c.configExists);
    if (c.repositoryExists) {
        EXPECT_EQ(readAll(repositoryPath()), earlier);
    }
    if (c.configExists) {
        EXPECT_EQ(readAll(configPath()), earlier);
    }
    // Counts the files as well, so a leftover under another name is noticed. With
    // ExistingRepository the expected count is 1 + 0 = 1, with MismatchedTypedPasswords it is 0.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), int(c.repositoryExists) + int(c.configExists));
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupRefusal, testing::ValuesIn(refusalCases),
                         [](const testing::TestParamInfo<RefusalCase> &info) { return info.param.name; });

TEST_F(SetupProgram, RequiresBothPaths)
{
    // The password is given, which leaves the absent --config as the reason for the refusal.
    const SetupRun run = runSetup({QStringLiteral("--repository"), repositoryPath()}, QStringLiteral("x"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("--config"))) << run.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(repositoryPath()));
}

} // namespace
