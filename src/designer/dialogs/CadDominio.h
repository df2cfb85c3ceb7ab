#pragma once

#include "db/DataSource.h"

#include <QString>
#include <QStringList>

namespace pelmora::repository {
class Dados;
}

namespace pelmora::designer {

// "Cadastro de Dominios": the domain catalog (Dominio) in an editable grid, with a search by
// column name.
class CadDominio
{
public:
    inline static const QString FormName = QStringLiteral("Cad_Dominio");
    inline static const QString Caption = QStringLiteral("Cadastro de Dominios");

    // The grid's columns, in order.
    static const QStringList &colunas();

    explicit CadDominio(repository::Dados &dados);

    // The grid's source.
    db::DataSource xDominio;

    // The form's creation: opens the catalog.
    void FormCreate();
    // "Pesquisar Dominio": moves to the first domain whose CAMPO is the text exactly; an empty text
    // or one that no domain has leaves the catalog where it is.
    void pesquisa(const QString &texto);

private:
    repository::Dados &m_dados;
};

} // namespace pelmora::designer
