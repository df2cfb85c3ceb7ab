#pragma once

#include "shell/ControlRegistry.h"
#include "db/DirectStatement.h"

#include <QObject>
#include <QString>

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::tools {

// "Incluir Nova Tabela no Banco de Dados": writes and runs one statement on the source database
// (BancoOrigem, IBTransaction2): a new table with one column, a new column, or a column's new type
// made NOT NULL. The opener sets the two flags and, for the column modes, the names it passes.
//
// Members: the edits NomeTabela, NomeCampo and Tamanho with the label LabelTamanho, the combo Tipo,
// the boxes CheckBox1 ("Chave Primaria") and PermiteNulo, the memo Memo1 and the buttons BitBtn1
// and BitBtn2 ("Desistir").
//
// A name the user types must be a plain identifier and Tamanho of CHAR and VARCHAR a positive whole
// number, else a message and nothing runs; names the opener passes are written as the database's
// identifiers; the type text runs as typed.
class NovaTabela : public QObject
{
    Q_OBJECT

public:
    inline static const QString FormName = QStringLiteral("NovaTabela");
    inline static const QString Caption = QStringLiteral("Incluir Nova Tabela no Banco de Dados");

    explicit NovaTabela(designer::FirebirdAsp &window);

    shell::ControlRegistry &controls() { return m_controls; }

    db::DirectStatement ComandoSQL;

    // true: create a table; else true: add a column; else alter a column.
    bool CriarTabela = true;
    bool CriarNovoCampo = true;

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // The member the activation gives the focus to; empty for none.
    QString focusMember() const { return m_focus; }

    // The description of a type item by its index; empty outside the items.
    static QString descricaoDoTipo(int index);

    void FormActivate();
    void TipoChange();
    void BitBtn1Click();

    // The statements the mode runs, in order, as they stand now; a refused name or size throws
    // db::Error with the message the user sees.
    QStringList comandos() const;

signals:
    void captionChanged(const QString &caption);
    void focusRequested(const QString &member);
    void closeRequested();

private:
    bool dimensionado() const;
    QString nome(const QString &member, bool passadoPeloAbridor) const;
    QString tamanho() const;

    designer::FirebirdAsp &m_window;
    shell::ControlRegistry m_controls;
    QString m_caption = Caption;
    QString m_focus;
};

} // namespace pelmora::tools
