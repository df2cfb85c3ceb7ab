#pragma once

#include "generation/model/PageModel.h"

#include <QString>
#include <QStringList>

// What the edit page, its detail sections and the report pages write of the page model's tables.
namespace pelmora::generation::php::tela {

using model::umDe;

// The page model's field and table rows under the names the PHP writers give them.
using CampoTela = model::Field;
using TabelaTela = model::Table;

// Every table of the current page from the first row of Tabelas, each with its Campos rows; leaves
// Tabelas past its last row.
inline QList<TabelaTela> leTabelas(repository::Dados &dados)
{
    return model::readTables(dados);
}

// SELECTPICKER, SEXO and SEXO(M/F/A): drawn as bootstrap-select boxes.
bool caixaDeSelecao(const QString &tipo);

// The record value $atitude as the page echoes it into an address and into a form value.
QString registroNaUrl(const model::Table &tabela);
QString registroNoFormulario(const model::Table &tabela);

// A bare PHP number for a numeric column's text; null when it is empty or no number.
QString numeroPhp(const QString &valor);

// The keys of a field's $campos entry that every page showing fields through campopuro writes, from
// 'GRUPO' to 'LISTAR': texts as PHP literals, numbers bare (null when empty); the lookup's three are
// PHP expressions given by the caller.
QString chavesDoCampo(const model::Field &campo, const QString &origem, const QString &chave, const QString &listar);

// A message for each of the source table, key column and shown column of a lookup field that is empty.
QStringList avisosDeListaIncompleta(const model::Field &campo);

} // namespace pelmora::generation::php::tela
