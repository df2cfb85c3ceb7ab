#pragma once

#include "designer/FirebirdAsp.h"
#include "repository/Dados.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

// A new repository in a temporary folder, with a config.ini that points the data module at it, the
// module and the main window's members over it, and a second connection that sees only what the
// module made durable. Users are added by the test.
class RepositoryTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a user with the columns the user administration requires; returns his ID. The password is
    // stored as it stands (a hash, or a clear value as older versions wrote it); the rights named
    // are "S", the others "N".
    int addUser(const QString &nome, const QString &senha, const QString &ativo = QStringLiteral("S"),
                const QStringList &direitos = {});

    // Runs statements (";" at line ends) through the second connection and commits them.
    void seed(const QString &script);
    // A value as the second connection reads it.
    QVariant committed(const QString &sql);

    // The lines of user.ini beside the executable.
    void writeUserIni(const QString &text);

    QList<ScriptedUserInterface::Shown> messages() const { return ui.shown(); }

    TempDir dir;
    ScriptedUserInterface ui;
    std::unique_ptr<pelmora::repository::Dados> dados;
    std::unique_ptr<pelmora::designer::FirebirdAsp> window;
    pelmora::db::Connection observer;
};

inline ScriptedUserInterface::Shown errorMessage(const QString &text)
{
    return {ScriptedUserInterface::Kind::Error, text};
}

inline ScriptedUserInterface::Shown plainMessage(const QString &text)
{
    return {ScriptedUserInterface::Kind::Plain, text};
}
