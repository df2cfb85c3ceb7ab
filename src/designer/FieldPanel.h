#pragma once

#include "db/DataSource.h"
#include "shell/Colour.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace pelmora::shell {
class Control;
}

namespace pelmora::designer {

class DesignerDialogs;
class FirebirdAsp;

// A command of the field popup that copies columns from the field rows of another page, by CAMPO.
struct ImportacaoDeCampos
{
    QString item;    // the menu item's name
    QString caption; // and its text
    QString prompt;  // the input box's caption
    QStringList colunas;
};

// How the field grid paints a cell.
struct AparenciaDaCelula
{
    bool destaque = false;  // the highlight colours of a selected or focused row
    shell::Colour fundo;    // otherwise this background, with black text
    bool negrito = false;
};

// The field designer of tab "Gerar Tela": the field grid DBGridCampos with its popup PopupMenu3, the
// table grid's "Criar Campos" in PopupMenu1, and the property tabs "Propriedades" and "Eventos" of
// PageControl2. The panel follows the current field row through the window's data source xCampos:
// which controls are shown or enabled, labels and hints by the field's type, the title in the
// field's font, and the colour of the seventeen event editors.
//
// Members: the buttons GravarTabela ("Gravar"), CancelarTabela ("Cancelar"), BotaoExcluirCampo,
// BotaoConsulta, SpeedButton13 and one event button "Botao<EVENTO>" per event (hint: the event
// column), the menu items of the popups, the labels LabelCampoChave and Label55, the edits DBEdit7,
// w_Ligacao and the title edit EditTitulo, the groups GrupoTotaliza, the event editors
// "Editor<EVENTO>", the large memo DBMemo5 and the help memo Memo1.
class FieldPanel : public QObject
{
    Q_OBJECT

public:
    inline static constexpr shell::Colour AzulClaro {0xC4, 0xE1, 0xFF};
    inline static constexpr shell::Colour Branco {0xFF, 0xFF, 0xFF};
    inline static constexpr shell::Colour CianoClaro {0xBF, 0xFF, 0xFF};

    // The event columns in the panel's order (editors, buttons and colouring).
    static const QStringList &eventos();
    // The four events edited in memos; the others have edit boxes.
    static bool eventoEmMemo(const QString &coluna);
    // The help text a click on the event's editor shows, by lines; none for an event without help.
    static QStringList ajudaDoEvento(const QString &coluna);
    static const QList<ImportacaoDeCampos> &importacoes();

    // The picture of the type marker "X": 0 for a field still without a type (blank TIPO, not an
    // audit column), 1 for any other.
    static int imagemDoTipo(const QString &tipo, const QString &campo);
    // The look of a cell of the row with that record number (from 1).
    static AparenciaDaCelula aparenciaDaCelula(int recNo, bool selecionada, const QString &temEvento);

    FieldPanel(FirebirdAsp &window, DesignerDialogs &dialogs);

    FirebirdAsp &window() const { return m_window; }

    // The window's data source on Campos: the grid and the property controls show it.
    db::DataSource xCampos;

    // The current field row moved or changed; Campos changed state.
    void xCamposDataChange();
    void xCamposStateChange();
    // Colours each event editor by whether its column holds a script.
    void coloreEventos();

    void GravarTabelaClick();
    void CancelarTabelaClick();
    void BotaoExcluirCampoClick();
    // Ctrl+Delete in the field grid: deletes the current field row after a question.
    void DBGridCamposKeyDelete();

    // The lookup column picker, the lookup table proposal and the value list.
    void BotaoConsultaClick();
    void DBEdit5Enter();
    void SpeedButton13Click();
    // The event buttons: edits the event named by the button's hint.
    void SpeedButton14Click(const shell::Control &sender);
    // A click on an event editor: its help, and the large memo edits its column.
    void EventoClick(const QString &coluna);

    void AdicionarcomoDominio1Click();
    void importaDeOutraPagina(const ImportacaoDeCampos &importacao);
    void CrirarCampos1Click();

signals:
    // The field grid takes the focus.
    void focoNaGrade();

private:
    void mostraColunas();
    void mostraTipo();

    FirebirdAsp &m_window;
    DesignerDialogs &m_dialogs;
};

// Attaches the field designer panel's handlers to the window's members and returns it; the window
// owns it. Needs the field design installed. A second call returns the panel already installed.
FieldPanel &installFieldPanel(FirebirdAsp &window);

} // namespace pelmora::designer
