/*
 * Runs a field picker on the source database's system tables. Choosing a table refills Query1 with
 * its columns; a double click records which kind of result is wanted and presses "Ok", which emits
 * finished(). CodigoConv() then builds the text from that kind, the selected table and Query1's
 * current row.
 */
#include "designer/dialogs/ConsultaCC.h"

#include "repository/Dados.h"
#include "repository/SourceMetadata.h"

namespace pelmora::designer {

using namespace Qt::StringLiterals;

namespace {
const QString FieldName = u"RDB$FIELD_NAME"_s;
// Counted from 0 in the select's lines: SELECT is 0, FROM is 1 and WHERE is 2. Adding a line above
// WHERE means changing this.
const int WhereLine = 2;
}

ConsultaCC::ConsultaCC(repository::Dados &dados)
    : Query1(dados.BancoOrigem, &dados.IBTransaction2, u"Query1"_s)
    , m_dados(dados)
{
    Query1.selectSql().setLines({u"SELECT RDB$FIELD_NAME"_s, u"FROM RDB$RELATION_FIELDS"_s,
                                 u"WHERE RDB$RELATION_NAME >= 'CLIFOR'"_s, u"ORDER BY RDB$FIELD_POSITION"_s});
    Query1.afterOpen = [](db::Dataset &query) { query.fieldByName(FieldName).setReadOnly(true); };

    shell::Button &ok = m_controls.add<shell::Button>(u"Ok"_s);
    ok.setCaption(u"&Ok"_s);
    ok.setOnClick([this](shell::Control &) { emit finished(shell::ModalResult::Ok); });
    shell::Button &fim = m_controls.add<shell::Button>(u"Fim"_s);
    fim.setCaption(u"&Fim"_s);
    fim.setOnClick([this](shell::Control &) { emit finished(shell::ModalResult::Cancel); });
    m_controls.add<shell::CheckBox>(u"CheckBox1"_s).setCaption(u"Retornar tambem o nome da tabela (Tabela.Campo)"_s);
}

void ConsultaCC::restringeA(const QString &tabela)
{
    TreeViewClick(tabela);
    m_restrita = true;
}

void ConsultaCC::FormActivate()
{
    m_tabelas = m_dados.BancoOrigem.tableNames();
    // restringeA() has already selected the table and listed its columns, so only the tree needs
    // filling and the current page table is ignored.
    if (m_restrita) {
        emit tabelasChanged();
        return;
    }
    m_selecionada.clear();
    db::Dataset &tabelas = m_dados.Tabelas;
    if (tabelas.isActive() && !tabelas.isEmpty()) {
        const QString atual = tabelas.fieldByName(u"NOME"_s).asString().trimmed();
        // A page table that the source database does not have selects no node.
        if (m_tabelas.contains(atual))
            m_selecionada = atual;
    }
    emit tabelasChanged();
    if (m_selecionada.isEmpty()) {
        Query1.open();
        return;
    }
    listaCampos(m_selecionada);
}

void ConsultaCC::FormClose()
{
    TeclaInicial.clear();
    m_restrita = false;
}

void ConsultaCC::TreeViewClick(const QString &tabela)
{
    m_selecionada = tabela.trimmed();
    listaCampos(m_selecionada);
}

// The kind is set before the press, because the press emits finished() and its receiver may read
// CodigoConv() at once.
void ConsultaCC::DBGridDblClick()
{
    m_resultado = Resultado::Campo;
    m_controls.button(u"Ok"_s).press();
}

void ConsultaCC::TreeViewDblClick(const QString &tabela)
{
    m_selecionada = tabela.trimmed();
    m_resultado = Resultado::Tabela;
    m_controls.button(u"Ok"_s).press();
}

QString ConsultaCC::CodigoConv()
{
    QString campo;
    // Read before the close below, which takes the row away. Firebird pads system names with
    // blanks, hence the trim.
    if (Query1.isActive() && !Query1.isEmpty())
        campo = Query1.fieldByName(FieldName).asString().trimmed();
    Query1.close();
    if (m_resultado == Resultado::Tabela)
        return m_selecionada;
    // With table CLIENTE and column NOME, a ticked box gives "CLIENTE.NOME" and a clear one
    // "NOME".
    if (m_controls.checkBox(u"CheckBox1"_s).isChecked())
        return m_selecionada + u'.' + campo;
    return campo;
}

void ConsultaCC::listaCampos(const QString &tabela)
{
    Query1.close();
    // The query is closed before its text changes. The new line brings in the TABELA parameter, so
    // it must be in place before the value is set.
    Query1.selectSql().setLine(WhereLine, u"WHERE RDB$RELATION_NAME = :TABELA"_s);
    Query1.param(u"TABELA"_s).setValue(repository::nomeTabelaNoBanco(m_dados.BancoOrigem, tabela));
    Query1.open();
}

} // namespace pelmora::designer
