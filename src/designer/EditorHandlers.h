#pragma once

#include "db/Dataset.h"
#include "db/DataSource.h"
#include "shell/Controls.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace pelmora::designer {

class DesignerDialogs;
class FieldRows;
class FirebirdAsp;

// A query memo of tab "Conexão": its text follows the STRINGSQL column of its row, and it keeps the
// place of the cursor (a character offset into text()) where the field picker inserts.
class QueryMemo : public shell::Memo
{
    Q_OBJECT

public:
    using Memo::Memo;

    int cursorPosition() const { return m_cursor; }
    void setCursorPosition(int position) { m_cursor = position; }

private:
    int m_cursor = 0;
};

// The key code of F1.
inline constexpr int KeyF1 = 112;

// What the field picker inserts into a query memo for the picked "TABELA.COLUNA", chosen by the
// memo's last line: a join condition after a join, the column and a blank after FROM, else the
// column and a comma. A line break ends it.
QString insercaoNaConsulta(const QString &ultimaLinha, const QString &escolhido);

// Whether "Executar SQL" refuses the statement: it creates, alters or drops.
bool comandoRecusadoNaConsulta(const QString &sql);

// The VBScript expression that reads the column from the recordset; for an e-mail field a mailto
// link.
QString hiperlinkDoCampo(const QString &campo, const QString &coluna);

// The remaining handlers of "Criar Página" and "Gerar Tela": the page locks, the tab and grid
// entries, the field editor's font, colour, summary, check box, key and hyperlink pickers and
// domain width, the query memos and "Executar SQL", the functions tab and the field grid's filters
// and searches.
class EditorHandlers : public QObject
{
    Q_OBJECT

public:
    EditorHandlers(FirebirdAsp &window, FieldRows &rows, DesignerDialogs &dialogs);

    // The rows of the table's query, on the application database's write side; its grid is on tab
    // "Conexão".
    db::Dataset ConsultaSQL;
    db::DataSource xConsultaSQL {&ConsultaSQL};

    // The pick list of the page grid's CONTROLEACESSO column.
    const QStringList &listaControleAcesso() const { return m_listaControleAcesso; }

    // "Desbloquear", "Bloquear", "Bloquear Total, nem gera".
    void SpeedButton37Click();
    void SpeedButton38Click();
    void SpeedButton39Click();

    void TabAspEnter();
    void TabCamposEnter();
    void DBGrid11Enter();
    void DBGridCamposEnter();
    void PageControl2Change();
    void CheckBox4Click();

    // Font "A" and the colour of the field.
    void SpeedButton3Click();
    void SpeedButton4Click();
    // "Resumo?".
    void w_TotalizaClick();
    void w_CampoCheckBoxClick();
    // The key picker and the hyperlink picker (F1 in "Hiperlink").
    void SpeedButton22Click();
    void DBEdit11KeyDown(int key);
    // "Busca Definição do Campo Cadastro de Dominios".
    void BuscaDefinionoCadastrodeDominios1Click();

    // Leaving the memo of FIMDEPAGINA or CABECALHO.
    void DBMemo1Exit();
    // A key in one of the query memos DBMemo6 and DBMemo7.
    void DBMemo1KeyDown(QueryMemo &memo, int key);
    // "Executar SQL".
    void BotaoMostraDadosTabelaClick();

    void BotaoNovaFuncaoClick();
    void TabFuncoesEnter();
    void GridFuncoesKeyDown(int key);

    // "Filtrar somente o Grupo", the field-name and title searches.
    void N8Click();
    void wCampoChange();
    void wTituloChange();
    // "Buscar Campo".
    void SpeedButton43Click();
    // "Exibir TabPage": the field grid's tab column and the tab replication follow the box.
    void CheckBox7Click();

    // The query memos and the page memos show the columns of the current table and page rows.
    void acompanhaColunas();

private:
    void trava(const QString &valor);
    // Shows the field picker on the columns of the table; true when it closes with OK.
    bool escolheCampoDe(const QString &tabela);
    db::Dataset &linhaDoMemo(const QueryMemo &memo) const;

    FirebirdAsp &m_window;
    FieldRows &m_rows;
    DesignerDialogs &m_dialogs;
    QStringList m_listaControleAcesso;
    db::DataSource m_linhaDaTabela;
    db::DataSource m_linhaDaPagina;
};

// Attaches the click handlers to the window's members and returns the handlers; the window owns
// them. Needs the field design installed. A second call returns the handlers already installed.
EditorHandlers &installEditorHandlers(FirebirdAsp &window);

} // namespace pelmora::designer
