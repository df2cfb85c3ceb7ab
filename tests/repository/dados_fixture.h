#pragma once

#include "repository/Dados.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Texts in failure messages as text rather than bytes.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The main window as the repository rules see it.
class FakeHost : public pelmora::repository::DadosHost
{
public:
    QString codusuario() const override { return user; }
    bool cacheTicked() const override { return cache; }
    void showLineTotal(const QString &text, bool overBudget) override
    {
        lineTotal = text;
        lineOverBudget = overBudget;
        ++lineTotalShown;
    }
    void setCaption(const QString &text) override { caption = text; }

    QString user = QStringLiteral("5");
    bool cache = false;
    QString lineTotal;
    bool lineOverBudget = false;
    int lineTotalShown = 0;
    QString caption;
};

// A new repository in a temporary folder, a config.ini that points the module at it, the module
// with a fake main window, and a second connection that sees what the module made durable.
//
// Seeded rows: user 1 "Ana" (ULTIMOPROJETO 1) granted project 1 "Loja" (TIPO "PHP", PANODEFUNDO
// "fundo.jpg"), system 7 "Vendas", page 1 "Clientes" (type "Banco de Dados"), its master table 1
// "CLIENTE" and the field rows 1 "ID" and 2 "NOME" of that table.
class DadosTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens Projeto, Sistema, Paginas, Tabelas and Campos on the seeded rows, as the designer does.
    void openDesigner();
    // Points BancoFirebird at a new application database with its MENU table.
    void attachApplicationDatabase();

    // Runs statements (";" at line ends) through the second connection and commits them.
    void seed(const QString &script);
    // A value as the second connection reads it (only what was committed).
    QVariant committed(const QString &sql);
    QVariant committedInApplication(const QString &sql);

    pelmora::db::Dataset &dataset(const QString &name);

    QString repositoryPath() const { return dir.file(QStringLiteral("PROJETOS.FDB")); }
    QList<ScriptedUserInterface::Shown> messages() const { return ui.shown(); }

    TempDir dir;
    ScriptedUserInterface ui;
    FakeHost host;
    std::unique_ptr<pelmora::repository::Dados> dados;
    pelmora::db::Connection observer;
    pelmora::db::Connection applicationObserver;
};

// A message the rules show.
inline ScriptedUserInterface::Shown plain(const QString &text)
{
    return {ScriptedUserInterface::Kind::Plain, text};
}
