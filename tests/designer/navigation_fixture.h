#pragma once

#include "projects_fixture.h"

#include "designer/Navigation.h"
#include "designer/PageBoard.h"

// Ana logged in on project 1 "Loja" with system 7 current, the navigation and the page board
// installed. Besides the pages of the projects fixture, system 7 holds 4 "Entrar" (a "Login" page
// of file "entrar"), 5 "Cadastro de Fornecedores Ativo" (30 characters) and 6 "Ficha do Cliente"
// (a "Ficha (BD)" page); page 1 has the table CLIENTE. The active menu of system 7 has "Clientes"
// and "Pedidos" in column 1 and the link "entrar.php" in column 2.
class NavigationTest : public ProjectsTest
{
protected:
    void SetUp() override;

    // Makes the system current in the grid, as the user's pick in it does.
    void selectSystem(int sistema);
    // The INDICE of every row the dataset holds, in its order.
    QList<int> keys(pelmora::db::Dataset &dataset);

    pelmora::designer::Navigation *navigation = nullptr;
    pelmora::designer::PageBoard *board = nullptr;
};
