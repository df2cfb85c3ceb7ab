/*
 * Checks how the account name is chosen and that the program's folder comes from the running
 * binary and not from the command line. chooseAccountName returns the first of its three
 * candidates that is not empty, or an empty string if there is none.
 */
#include "platform/AccountName.h"
#include "platform/ExecutableDir.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace pelmora::platform;

namespace {

TEST(AccountName, FirstKnownNameWins)
{
    const struct {
        const char *passwd;
        const char *user;
        const char *logName;
        const char *expected;
    } cases[] = {
        {"maria", "joao", "ana", "maria"},
        {"", "joao", "ana", "joao"},
        {"", "", "ana", "ana"},
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(chooseAccountName(QString::fromUtf8(c.passwd), QString::fromUtf8(c.user),
                                    QString::fromUtf8(c.logName)),
                  QString::fromUtf8(c.expected));
    }
}

TEST(AccountName, SessionHasOne)
{
    EXPECT_FALSE(accountName().isEmpty());
}

TEST(ExecutableDir, IsTheFolderOfTheRunningProgram)
{
    // canonicalPath resolves symbolic links on both sides, so two spellings of one folder compare
    // equal.
    const QString expected = QDir(QStringLiteral(PELMORA_TEST_BINARY_DIR)).canonicalPath();
    EXPECT_EQ(QDir(executableDir()).canonicalPath(), expected);

    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so they are
    // declared before it. The false program path must not change the result.
    int argc = 1;
    char name[] = "elsewhere/platform_tests";
    char *argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    EXPECT_EQ(QDir(executableDir()).canonicalPath(), expected);
}

} // namespace
