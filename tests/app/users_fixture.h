#pragma once

#include "support/WindowFixture.h"

#include <QStringList>

// The data module and the main window's members over a new repository. Users are added by the test.
class RepositoryTest : public WindowFixture
{
protected:
    void SetUp() override;

    // Adds a user with the columns the user administration requires; returns his ID. The password is
    // stored as it stands (a hash, or a clear value as older versions wrote it); the rights named
    // are "S", the others "N".
    int addUser(const QString &nome, const QString &senha, const QString &ativo = QStringLiteral("S"),
                const QStringList &direitos = {});

    // The lines of user.ini beside the executable.
    void writeUserIni(const QString &text);

    QList<ScriptedUserInterface::Shown> messages() const { return ui.shown(); }

    pelmora::designer::FirebirdAsp *window = nullptr;
};

inline ScriptedUserInterface::Shown errorMessage(const QString &text)
{
    return {ScriptedUserInterface::Kind::Error, text};
}

inline ScriptedUserInterface::Shown plainMessage(const QString &text)
{
    return {ScriptedUserInterface::Kind::Plain, text};
}
