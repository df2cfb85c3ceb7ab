/*
 * Builds the model of the current page from which the Delphi unit and form file are written.
 * PaginaDelphi::daPaginaAtual copies the Campos rows, refuses the page at the first kind of
 * problem it meets, and only then asks the source database for type codes and read-only columns.
 * The lists and SQL texts are worked out from those stored rows at each call, so the gravavel set
 * there decides what insert and update write. The free functions map one field to its control, its
 * label and its component classes.
 */
#include "generation/delphi/PaginaModelo.h"

#include "generation/model/PageModel.h"
#include "generation/support/Refusals.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"
#include "repository/SourceMetadata.h"
#include "repository/Vocabulario.h"

#include <QScopeGuard>

#include <algorithm>

namespace pelmora::generation::delphi {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// A whole-number column of the field row: none when it is empty.
std::optional<int> numero(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    // Text that is not a number gives 0, since toInt returns 0 on failure; only blank text gives
    // none.
    return texto.toInt();
}

// Table and column names are trimmed because they are compared and joined into SQL; the title is
// copied as it stands. tipo and gravavel keep their defaults until daPaginaAtual fills them.
CampoDelphi campoDelphi(const model::Field &f)
{
    CampoDelphi c;
    c.campo = f.campo.trimmed();
    c.titulo = f.titulo;
    c.noFormulario = f.marcado1;
    c.chave = f.chavePrimaria;
    c.tipoCampo = f.tipoCampo;
    c.valores = LineBuffer::fromText(f.valorPopup).lines();
    c.checkBox = f.checkBox;
    c.valorChecado = f.valorChecado;
    c.valorNaoChecado = f.valorNaoChecado;
    c.tabelaOrigem = f.tabelaOrigem.trimmed();
    c.campoChave = f.campoChave.trimmed();
    c.mostrarCampo = f.mostrarCampo.trimmed();
    c.esquerda = numero(f.esquerda);
    c.topo = numero(f.topo);
    c.comprimento = numero(f.comprimentoEdit);
    c.dropDownCount = numero(f.dropdownCount);
    c.tamanho = numero(f.tamanho);
    c.origem = f.origem;
    c.obrigatorio = f.obrigatorio;
    c.mascaras = f.mascaras;
    c.displayFormat = f.displayFormat;
    return c;
}

bool temLookup(const CampoDelphi &campo)
{
    // A key does not count even when it names a lookup table. daPaginaAtual and lookups() share
    // this test, so the names that reach a Lookup query have been checked.
    return campo.noFormulario && !campo.chave && !campo.tabelaOrigem.isEmpty();
}

QStringList nomes(const QList<CampoDelphi> &campos)
{
    QStringList lista;
    for (const CampoDelphi &campo : campos)
        lista += campo.campo;
    return lista;
}

QList<CampoDelphi> doFormulario(const QList<CampoDelphi> &campos, bool soGravaveis)
{
    QList<CampoDelphi> lista;
    for (const CampoDelphi &campo : campos) {
        if (campo.noFormulario && (campo.gravavel || !soGravaveis))
            lista += campo;
    }
    return lista;
}

} // namespace

Controle controleDoCampo(const CampoDelphi &campo)
{
    // The order decides: M wins over list values, and list values win over picture, check box and
    // lookup. With values, a letter other than C or R gets no control; C without values falls
    // through to check box, lookup or edit.
    if (campo.tipoCampo == u"M"_s)
        return Controle::Memo;
    if (!campo.valores.isEmpty()) {
        if (campo.tipoCampo == u"C"_s)
            return Controle::Combo;
        if (campo.tipoCampo == u"R"_s)
            return Controle::Radio;
        return Controle::Nenhum;
    }
    if (campo.tipoCampo == u"I"_s)
        return Controle::Imagem;
    if (campo.checkBox == voc::Sim)
        return Controle::CheckBox;
    return campo.tabelaOrigem.isEmpty() ? Controle::Edit : Controle::Lookup;
}

QString classeDoControle(Controle controle)
{
    switch (controle) {
    case Controle::Nenhum: return QString();
    case Controle::Memo: return u"TDbMemo"_s;
    case Controle::Combo: return u"TDbComboBox"_s;
    case Controle::Radio: return u"TDbRadioGroup"_s;
    case Controle::Imagem: return u"TImage"_s;
    case Controle::CheckBox: return u"TDbCheckBox"_s;
    case Controle::Lookup: return u"TDbLookUpComboBox"_s;
    case Controle::Edit: return u"TDbEdit"_s;
    }
    return QString();
}

bool temRotulo(const CampoDelphi &campo)
{
    // A radio group and a check box show their own caption, so a label would repeat it.
    return campo.tipoCampo != u"R"_s && campo.checkBox != voc::Sim;
}

QString classeDoCampoPersistente(int tipo)
{
    // Codes 1 and 24 share a class, as do 15 and 39. A code not listed, such as 4, gives the empty
    // string.
    switch (tipo) {
    case 1:
    case 24: return u"TIBStringField"_s;
    case 2: return u"TSmallintField"_s;
    case 3: return u"TIntegerField"_s;
    case 6: return u"TFloatField"_s;
    case 9: return u"TDateField"_s;
    case 10: return u"TTimeField"_s;
    case 11: return u"TDateTimeField"_s;
    case 15:
    case 39: return u"TBlobField"_s;
    case 36: return u"TTimeStampField"_s;
    default: return QString();
    }
}

QString Lookup::selectSql() const
{
    return u"SELECT "_s + colunas.join(u", "_s) + u" FROM "_s + tabela;
}

std::optional<PaginaDelphi> PaginaDelphi::daPaginaAtual(GenerationContext &context, const QString &arquivo)
{
    repository::Dados &dados = context.dados;
    PaginaDelphi pagina;
    pagina.m_indice = texto(dados.Paginas, u"INDICE"_s);
    pagina.m_tabela = texto(dados.Tabelas, u"NOME"_s).trimmed();

    db::Dataset &campos = dados.Campos;
    const db::Bookmark marca = campos.bookmark();
    campos.disableControls();
    // Runs on each way out, refusals and exceptions included. The row is restored while the
    // controls are still disabled, and a bookmark of 0 is skipped.
    const auto volta = qScopeGuard([&campos, marca] {
        if (marca != 0 && campos.bookmarkValid(marca))
            campos.gotoBookmark(marca);
        campos.enableControls();
    });
    for (const model::Field &campo : model::readFields(campos))
        pagina.m_campos += campoDelphi(campo);

    // Gathered over the whole page, so that one message can list all the refused names.
    QStringList recusados;
    // Each field's components and persistent field are named after it, and Pascal names ignore case.
    QStringList vistos;
    QStringList repetidos;
    anotaSeRecusado(recusados, pagina.m_tabela);
    for (const CampoDelphi &campo : pagina.m_campos) {
        if (!campo.noFormulario && !campo.chave)
            continue;
        anotaSeRecusado(recusados, campo.campo);
        // Each repeated name is told once: NOME, Nome, NOME leaves NOME in vistos and Nome in
        // repetidos.
        if (!vistos.contains(campo.campo, Qt::CaseInsensitive))
            vistos += campo.campo;
        else if (!repetidos.contains(campo.campo, Qt::CaseInsensitive))
            repetidos += campo.campo;
        if (temLookup(campo)) {
            for (const QString &nome : {campo.tabelaOrigem, campo.campoChave, campo.mostrarCampo})
                anotaSeRecusado(recusados, nome);
        }
    }
    if (!recusados.isEmpty()) {
        context.mensagem(recusaNomes(arquivo, recusados));
        return std::nullopt;
    }
    if (!repetidos.isEmpty()) {
        context.mensagem(refusals::fileNotWritten(arquivo, refusals::repeatedFields(pagina.m_tabela, repetidos)));
        return std::nullopt;
    }
    // The key condition picks the row to refresh, update or delete; without keys it would be
    // empty.
    if (pagina.chaves().isEmpty()) {
        context.mensagem(recusaSemChave(arquivo, pagina.m_tabela));
        return std::nullopt;
    }

    // Asked only once the names have passed. Rows neither on the form nor a key keep tipo 0, and
    // the lists and SQL below leave them out.
    const QStringList somenteLeitura = repository::colunasSomenteLeitura(dados.BancoOrigem, pagina.m_tabela);
    for (CampoDelphi &campo : pagina.m_campos) {
        if (!campo.noFormulario && !campo.chave)
            continue;
        campo.tipo = repository::ObtemTipoCampo(dados.BancoOrigem, campo.campo, pagina.m_tabela);
        campo.gravavel = !somenteLeitura.contains(campo.campo, Qt::CaseInsensitive);
    }
    return pagina;
}

QList<CampoDelphi> PaginaDelphi::lidos() const
{
    // With CODIGO a key off the form, then NOME and CIDADE on it, the result is NOME, CIDADE,
    // CODIGO. A key on the form comes once, in its form place.
    QList<CampoDelphi> lista = doFormulario(m_campos, false);
    for (const CampoDelphi &campo : m_campos) {
        if (campo.chave && !campo.noFormulario)
            lista += campo;
    }
    return lista;
}

QList<CampoDelphi> PaginaDelphi::chaves() const
{
    QList<CampoDelphi> lista;
    for (const CampoDelphi &campo : m_campos) {
        if (campo.chave)
            lista += campo;
    }
    return lista;
}

QList<Lookup> PaginaDelphi::lookups() const
{
    QList<Lookup> lista;
    for (const CampoDelphi &campo : m_campos) {
        if (!temLookup(campo))
            continue;
        // Fields that share a table share one query: CODIGO, NOME and CODIGO, UF from CIDADE merge
        // into CODIGO, NOME, UF. The first spelling of the table is kept.
        auto mesma = std::find_if(lista.begin(), lista.end(), [&](const Lookup &l) {
            return l.tabela.compare(campo.tabelaOrigem, Qt::CaseInsensitive) == 0;
        });
        if (mesma == lista.end()) {
            lista += Lookup {campo.tabelaOrigem, {}};
            // Appending can move the list's storage, so the iterator is taken again.
            mesma = lista.end() - 1;
        }
        for (const QString &coluna : {campo.campoChave, campo.mostrarCampo}) {
            if (!mesma->colunas.contains(coluna, Qt::CaseInsensitive))
                mesma->colunas += coluna;
        }
    }
    return lista;
}

QString PaginaDelphi::condicaoChave(const QString &igual, const QString &prefixo, const QString &juncao) const
{
    QStringList partes;
    // Keys EMPRESA and CODIGO with " = :", no prefix and " AND " give EMPRESA = :EMPRESA AND
    // CODIGO = :CODIGO.
    for (const CampoDelphi &campo : chaves())
        partes += campo.campo + igual + prefixo + campo.campo;
    return partes.join(juncao);
}

QString PaginaDelphi::selectSql() const
{
    return u"SELECT "_s + nomes(lidos()).join(u", "_s) + u" FROM "_s + m_tabela;
}

QString PaginaDelphi::refreshSql() const
{
    return selectSql() + u" WHERE "_s + condicaoChave(u" = :"_s, QString(), u" AND "_s);
}

QString PaginaDelphi::insertSql() const
{
    const QStringList colunas = nomes(doFormulario(m_campos, true));
    QStringList parametros;
    for (const QString &coluna : colunas)
        parametros += u':' + coluna;
    return u"insert into "_s + m_tabela + u" ("_s + colunas.join(u", "_s) + u") values ("_s + parametros.join(u", "_s)
        + u')';
}

QString PaginaDelphi::modifySql() const
{
    QStringList atribuicoes;
    for (const QString &coluna : nomes(doFormulario(m_campos, true)))
        atribuicoes += coluna + u"=:"_s + coluna;
    // OLD_ is the IBX prefix for a column's value before the edit, so the row is still found when
    // a key on the form was changed: set CODIGO=:CODIGO where CODIGO=:OLD_CODIGO.
    return u"update "_s + m_tabela + u" set "_s + atribuicoes.join(u", "_s) + u" where "_s
        + condicaoChave(u"=:"_s, u"OLD_"_s, u" and "_s);
}

QString PaginaDelphi::deleteSql() const
{
    return u"DELETE FROM "_s + m_tabela + u" WHERE "_s + condicaoChave(u" = :"_s, QString(), u" AND "_s);
}

} // namespace pelmora::generation::delphi
