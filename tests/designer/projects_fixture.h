#pragma once

#include "designer/Projects.h"

#include "support/TestDatabase.h"
#include "support/WindowFixture.h"

#include <memory>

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
class ProjectsTest : public WindowFixture
{
protected:
    void SetUp() override;

    // Builds the data module and the window; config.ini gets the extra lines.
    void start(const QString &configLines = {});
    // Logs the user in as the login does: Usuarios on the active users, on this one.
    void login(int id);

    int committedCount(const QString &sql) { return committed(sql).toInt(); }

    std::unique_ptr<TestDatabase> source;
    pelmora::designer::ProjectCommands *commands = nullptr;
};
