#pragma once

#include "tools/ManipularDados.h"
#include "tools/NovaTabela.h"

#include "../designer/projects_fixture.h"

// The manipulator on the application database of the projects (CLIENTE with 3 rows, PEDIDO with
// a foreign key to CLIENTE, TIPOS), to which a table made elsewhere is added: "Itens Pedido", a
// quoted name with a blank, its key ID and a text key CODIGO, a computed column and no generator.
class ToolsTest : public ProjectsTest
{
protected:
    void SetUp() override;

    pelmora::tools::ManipularDados &m() { return *manipulador; }
    pelmora::shell::ControlRegistry &mc() { return manipulador->controls(); }
    pelmora::tools::NovaTabela &editor() { return manipulador->novaTabela(); }
    pelmora::shell::ControlRegistry &ec() { return manipulador->novaTabela().controls(); }

    // Column name to type name, as the column list shows them.
    QList<std::pair<QString, QString>> listedColumns();
    // The first value of the first row that a connection of the test's own reads.
    QVariant sourceValue(const QString &sql);
    // The source database's DDL as isql-fb extracts it, with the connections of the test closed.
    QString extractedDdl();

    pelmora::tools::ManipularDados *manipulador = nullptr;
};
