#pragma once

#include "generation/model/PageModel.h"

#include <QHash>
#include <QList>
#include <QString>

namespace pelmora::repository {
class Dados;
}
namespace pelmora::generation {
struct GenerationContext;
class LineBuffer;
}

namespace pelmora::generation::php::tela {

// A button of the edit page's bar (Botao).
struct BotaoTela
{
    QString id, titulo, legenda, link, logo;
};

// A standard function (FuncoesPadroes): the file it is written to and its code.
struct FuncaoPadrao
{
    QString arquivo;
    QString funcao;
};

// The edit page's buttons and the scripts its fields call: the button bar, the script elements of
// the catalog functions the fields' events call, the bootstrap-select script, and the functions'
// own files.
class BotoesDaTela
{
public:
    // Reads the catalog of standard functions (by call text, the first row of each) and the buttons.
    static BotoesDaTela le(repository::Dados &dados);

    // The button bar (PHP open); `registroNaUrl` echoes the record into an address.
    void botoes(LineBuffer &texto, const QString &registroNaUrl) const;
    // A script element for each catalog function the tables' fields call.
    void scriptsDosEventos(LineBuffer &texto, const QList<model::Table> &tabelas) const;
    // The bootstrap-select script, once for each table that draws a selection box.
    static void scriptsDeSelecao(LineBuffer &texto, const QList<model::Table> &tabelas);
    // The catalog functions the fields' events call, each written to javascript\<ARQUIVO>; a call
    // the catalog does not hold is shown.
    void gravaFuncoesDosEventos(GenerationContext &context, const QList<model::Table> &tabelas) const;

private:
    QHash<QString, FuncaoPadrao> m_catalogo;
    QList<BotaoTela> m_botoes;
};

} // namespace pelmora::generation::php::tela
