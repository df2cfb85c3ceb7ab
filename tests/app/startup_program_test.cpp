// The real program, started the way a user starts it: its config.ini beside it, the session file in
// the working folder.

#include "platform/SessionFile.h"
#include "repository/RepositorySchema.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The executable is copied into a scratch folder so that it finds the config.ini written here
// beside it. The program's folder and its working folder are kept apart, so the session file is
// found below only if it went to the working folder.
TEST(StartupProgram, StartsShowsTheWindowAndClosesItCleanly)
{
    TempDir dir;
    const QString bin = dir.file(QStringLiteral("bin"));
    const QString work = dir.file(QStringLiteral("trabalho"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(work));
    const QString program = QDir(bin).filePath(QStringLiteral("pelmora"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELMORA_EXECUTABLE), program));

    const QString repository = dir.file(QStringLiteral("PROJETOS.FDB"));
    pelmora::repository::createRepository(repository);
    QFile config(QDir(bin).filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("[main]\r\nusuario=SYSDBA\r\nsenha=\r\nprojeto=%1\r\nhtml=about:blank\r\n")
                     .arg(repository)
                     .toUtf8());
    config.close();

    QProcess pelmora;
    // setProcessEnvironment replaces the whole environment, so the system's own is taken as the
    // base. The offscreen platform lets Qt run without a display, and XDG_CONFIG_HOME moves the
    // user's configuration, with the key file checked at the end, into the temporary folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.file(QStringLiteral("config")));
    pelmora.setProcessEnvironment(environment);
    pelmora.setWorkingDirectory(work);
    pelmora.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pelmora.start(program, {QStringLiteral("--quit-after-start")});
    // waitForFinished also returns false when the process never started, so this catches a failed
    // start as well as a run longer than 60 seconds.
    ASSERT_TRUE(pelmora.waitForFinished(60000)) << "the program did not end";

    EXPECT_EQ(pelmora.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pelmora.exitCode(), 0);
    QFile session(QDir(work).filePath(pelmora::platform::SessionFile::FileName));
    ASSERT_TRUE(session.open(QIODevice::ReadOnly)) << "the close wrote no session file";
    EXPECT_EQ(session.readAll().count("\r\n"), 11);
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("config/pelmora/secret.key"))));
}

} // namespace
