#pragma once

#include "designer/FirebirdAsp.h"
#include "designer/Projects.h"
#include "repository/Dados.h"

#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The application database the projects describe: CLIENTE and PEDIDO (a foreign key to CLIENTE)
// with their generators at 3 and 7, and TIPOS, one column of every kind and no generator. CLIENTE
// has 3 rows and the description "Cadastro de Clientes", PEDIDO 2 rows, TIPOS 1 row.
std::unique_ptr<TestDatabase> makeSourceDatabase(int dialect = 3);

// The main window's core over a new repository, with the project commands installed, and the
// application database above.
//
// Seeded repository: users 1 "Ana" (CRIARPAGINA "S", last project 1, system 7, page 2) and 2 "Bia";
// project 1 "Loja" (TIPO "PHP", LARGURA 900, its database the source database) granted to Ana,
// project 2 "Escola" granted to Bia; project 1 has the systems 7 "Vendas" and 8 "Compras" and the
// pages 1 "Clientes" and 2 "Pedidos" of system 7 and 3 "Fornecedores" of system 8.
class ProjectsTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the data module and the window; config.ini gets the extra lines.
    void start(const QString &configLines = {});
    // Logs the user in as the login does: Usuarios on the active users, on this one.
    void login(int id);

    void seed(const QString &script);
    QVariant committed(const QString &sql);
    int committedCount(const QString &sql) { return committed(sql).toInt(); }

    pelmora::shell::ControlRegistry &c() { return asp->controls(); }
    pelmora::repository::Dados &d() { return *dados; }
    QString repositoryPath() const { return dir.file(QStringLiteral("PROJETOS.FDB")); }

    TempDir dir;
    std::unique_ptr<TestDatabase> source;
    ScriptedUserInterface ui;
    std::unique_ptr<pelmora::repository::Dados> dados;
    std::unique_ptr<pelmora::designer::FirebirdAsp> asp;
    pelmora::designer::ProjectCommands *commands = nullptr;
};
