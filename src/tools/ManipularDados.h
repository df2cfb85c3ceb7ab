#pragma once

#include "shell/ControlRegistry.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "db/DirectStatement.h"
#include "tools/ManipularIA.h"

#include <QObject>
#include <QString>
#include <QStringList>


class QThread;

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::tools {

class NovaTabela;

// "Manipulador de Banco de Dados": the source database (BancoOrigem, IBTransaction2) as a tree of
// its tables and the list of the chosen table's columns with their types; runs the SQL typed in
// Comando (CREATE, ALTER and DROP, and any other statement that is not a select, as a statement
// committed at once; a select as the query ConsultaSQL on the page "Dados"); drops tables and
// columns, adds the audit columns, writes a table's generator and insert trigger, opens the table
// and column editor, and asks the generative-AI service on the page "I.A.".
//
// Members: the buttons SpeedButton1 to SpeedButton10 and Button2 ("Enviar"), the memos Comando and
// MemoResposta, the edits Pergunta and apiKey (shown as asterisks), the page control PageControl1
// with TabSheet1 "Comando", TabSheet2 "Dados" and TabSheet3 "I.A.".
class ManipularDados : public QObject
{
    Q_OBJECT

public:
    inline static const QString FormName = QStringLiteral("ManipularDados");
    // The same window shown without holding the rest of the program.
    inline static const QString ModelessFormName = QStringLiteral("ManipularDados.Exibir");
    inline static const QString Caption = QStringLiteral("Manipulador de Banco de Dados");

    // The window owns the manipulator; `presetKey` is the API key the page "I.A." starts with.
    ManipularDados(designer::FirebirdAsp &window, ServicoIA servico, const QString &presetKey);
    ~ManipularDados() override;

    shell::ControlRegistry &controls() { return m_controls; }

    db::Dataset Query1;
    db::DataSource DataSource1 {&Query1};
    db::Dataset ConsultaSQL;
    db::DataSource DataSource2 {&ConsultaSQL};
    db::DirectStatement ComandoSQL;
    QString NomeTabelaUso;
    ServicoIA servicoIA;

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // The tree's nodes: the source database's user tables.
    const QStringList &tabelas() const { return m_tabelas; }

    // The table and column editor, made on first use.
    NovaTabela &novaTabela();

    void FormActivate();
    void TreeView1Click(const QString &tabela);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    // Sends the question on a thread of its own; the answer replaces the memo's text when it comes,
    // and "Enviar" is disabled until then.
    void Button2Click();
    bool consultando() const { return m_consulta != nullptr; }

signals:
    void captionChanged(const QString &caption);
    void tabelasChanged();
    // The tree should take the focus.
    void treeFocusRequested();
    // An answer of the AI service reached the memo.
    void respostaRecebida();

private:
    QString identificador(const QString &storedName) const;
    QString campoAtual();
    void listaTabelas();
    void reabreCampos(const QString &tabela);
    void abreEditor();
    QString tamanhoDeclarado(const QString &campo) const;

    designer::FirebirdAsp &m_window;
    shell::ControlRegistry m_controls;
    QString m_caption = Caption;
    QStringList m_tabelas;
    NovaTabela *m_novaTabela = nullptr;
    QThread *m_consulta = nullptr;
};

// Makes the manipulator and attaches its openers: the menu item ManipuladordeBancodeDados1 shows it
// without holding the program, the page-table editor's BitBtn11 shows it modal. The window owns it;
// a later call returns the one installed, whatever it is given.
ManipularDados &installManipularDados(designer::FirebirdAsp &window, const ServicoIA &servico = {},
                                      const QString &presetKey = {});

} // namespace pelmora::tools
