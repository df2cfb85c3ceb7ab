/*
 * Keeps the field panel in step with the current row of Campos and carries out its commands. The
 * data source xCampos calls back on changes: the data callback derives captions, visibility, font
 * and box contents from the row, and the state callback enables saving and cancelling. In the
 * other direction, linked check boxes and pickers write columns into that same dataset, and
 * GravarTabelaClick posts them. Popup commands copy a field into the domain catalog or import
 * columns from another page, matched by CAMPO. installFieldPanel wires this up and needs the
 * window's FieldRows to exist beforehand.
 */
#include "designer/FieldPanel.h"

#include "db/CurrentRow.h"
#include "designer/dialogs/ColumnEdit.h"
#include "designer/dialogs/DesignerDialogs.h"
#include "designer/FieldBuilder.h"
#include "designer/FieldPanelControls.h"
#include "designer/FieldRows.h"
#include "designer/FirebirdAsp.h"
#include "designer/PageCommandButtons.h"
#include "designer/Projects.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"
#include "shell/ControlRegistry.h"
#include "shell/UserInterface.h"

#include <QHash>
#include <QScopeGuard>

#include <stdexcept>

namespace pelmora::designer {

using namespace Qt::StringLiterals;
using db::columnTextOrEmpty;
namespace voc = vocabulario;

namespace {

// Cancels the row's edit when the scope ends with the row still being edited: a refused value or
// post leaves nothing half-changed in a dataset that the grids and the generators share.
[[nodiscard]] auto cancelaEdicaoPendente(db::Dataset &dataset)
{
    return qScopeGuard([&dataset] {
        if (dataset.isEditing())
            dataset.cancel();
    });
}

// A check box of the panel that shows a yes/no column of the current field row: the box follows the
// row, and a tick writes the column before the box's click handler runs.
void ligaColunaSimNao(shell::CheckBox &box, db::Dataset &campos, const QString &coluna)
{
    QObject::connect(&box, &shell::Control::changed, &box, [&box, &campos, coluna](shell::Control::Property property) {
        // The signal reports other properties too, and without a current row there is no column to
        // write.
        if (property != shell::Control::Property::Checked || !campos.isActive() || campos.isEmpty())
            return;
        // Stops when box and column already agree, so a box that merely follows the row does not
        // put that row into edit.
        if (box.isChecked() == (columnTextOrEmpty(campos, coluna) == voc::Sim))
            return;
        // A refused edit leaves the box showing the column.
        auto volta = qScopeGuard([&] { box.showChecked(columnTextOrEmpty(campos, coluna) == voc::Sim); });
        setColumnValue(campos, coluna, voc::simOuNao(box.isChecked()));
        // Reached only when the write went through; if setColumnValue throws, the guard stays
        // armed and puts the box back.
        volta.dismiss();
    });
}

const QString AjudaMouseOver = u"Completamente similar ao onmouseOver, só que o evento se executa quando o cursor do "
                               "mouse saia do link ou da zona sensível."_s;
const QString AjudaSelecao = u"Este evento executa-se quando o utilizador selecionou toda ou parte de um texto numa "
                             "text field."_s;

} // namespace

// ---- What the panel shows

const QStringList &FieldPanel::eventos()
{
    // The order carries meaning: eventoEmMemo treats the first four entries as one group, so a new
    // event belongs after ONINPUT unless it is part of that group. The names also complete the
    // control names "Botao" and "Editor" followed by the event.
    static const QStringList colunas = {
        u"ONFOCUS"_s,    u"ONBLUR"_s,     u"ONCHANGE"_s,    u"ONINPUT"_s,   u"ONLOAD"_s,     u"ONUNLOAD"_s,
        u"ONCLICK"_s,    u"ONMOUSEOVER"_s, u"ONMOUSEOUT"_s, u"ONMOUSEMOVE"_s, u"ONMOUSEUP"_s, u"ONMOUSEDOWN"_s,
        u"ONDBLCLICK"_s, u"ONKEYPRESS"_s, u"ONKEYDOWN"_s,   u"ONKEYUP"_s,   u"ONSELECT"_s,
    };
    return colunas;
}

bool FieldPanel::eventoEmMemo(const QString &coluna)
{
    const qsizetype posicao = eventos().indexOf(coluna);
    // An unknown column gives -1 and must fail the test, hence the lower bound. ONINPUT, at
    // position 3, is the last one accepted; ONLOAD, at 4, is not.
    return posicao >= 0 && posicao < 4;
}

QStringList FieldPanel::ajudaDoEvento(const QString &coluna)
{
    static const QHash<QString, QStringList> ajudas = {
        {u"ONFOCUS"_s,
         {u"O evento onFocus é quando um objecto se torna activo, isto é, sempre que activamos uma janela, ou uma "
          "textfiel que fica pronta para receber texto. Os objectos podem tornar-se activos com o clique do mouse ou "
          "com o uso da tecla \"Tab\". Se clicar na zona do texto, irá se efectuar-se um focus."_s}},
        {u"ONBLUR"_s,
         {u"O evento onBlur executa-se quando por exemplo uma text field de um formulário perde o focus. Isto "
          "aconteça quando o utilizador desactiva a text field clicando fora dela ou utilizando a tecla \"Tab\"."_s,
          u"Se depois de clicar e/ou escrever na zona do texto, clica-se fora do documento, produza-se o evento Blur."_s}},
        {u"ONCHANGE"_s, {AjudaSelecao}},
        {u"ONSELECT"_s, {AjudaSelecao}},
        {u"ONINPUT"_s,
         {u"Este evento é bastante semelhante ao do oninput mas com uma pequena diferença. Não só a área de texto "
          "deve ter perdido o focus mas também o seu conteúdo deve ter sido alterado pelo utilizador."_s}},
        {u"ONCLICK"_s, {u"Ele é válido para os objetos: Buton, Checkbox, Radio, Link, Reset e Submit."_s}},
        {u"ONMOUSEOVER"_s,
         {u"O código de gestão de evento onmouseOver acrescenta-se nos tags do de link :"_s,
          u"<A HREF=\"#\" onmouseOver=\"accao()\">link</A>"_s,
          u"Assim, quando o utilizador passa com o mouse sobre o link, a função action() é invocada. O atributo HREF é "
          "indispensável. Ele pode conter o endereço de uma página Web se assim o desejares ou simplesmente o cardinal "
          "\"#\" para que o link fica activo mas não abra nenhuma página."_s}},
        {u"ONMOUSEOUT"_s, {AjudaMouseOver}},
        {u"ONMOUSEMOVE"_s, {AjudaMouseOver}},
        {u"ONMOUSEUP"_s, {AjudaMouseOver}},
        {u"ONMOUSEDOWN"_s, {AjudaMouseOver}},
        {u"ONDBLCLICK"_s, {AjudaMouseOver}},
        {u"ONKEYDOWN"_s, {AjudaMouseOver}},
        {u"ONKEYUP"_s, {AjudaMouseOver}},
    };
    // ONLOAD, ONUNLOAD and ONKEYPRESS have no entry, so they get an empty list, which EventoClick
    // takes as nothing to show.
    return ajudas.value(coluna);
}

const QList<ImportacaoDeCampos> &FieldPanel::importacoes()
{
    const QString titulo = u"Importar de qual página? (Título)"_s;
    // The list is static because the click lambdas made in installFieldPanel keep references to
    // its entries. Each entry names the popup item, its text, the prompt and the columns to copy;
    // importaDeOutraPagina puts those column names straight into its SELECT.
    static const QList<ImportacaoDeCampos> lista = {
        {u"ImportarPaginaseGrupos1"_s, u"Importar Paginas e Grupos"_s, u"Importar de qual página?"_s,
         {u"TABULACAO"_s, u"GRUPO"_s, u"LINHA"_s, u"NUMERO"_s}},
        {u"ImportarRespostaCombo1"_s, u"Importar Resposta Combo"_s, titulo, {u"VALORPOPUP"_s}},
        {u"ImportarTamanho1"_s, u"Importar Tamanho"_s, titulo, {u"COMPRIMENTO"_s}},
        {u"ImportarTipos1"_s, u"Importar Tipos"_s, titulo, {u"TIPO"_s}},
        {u"ImportarTitulo1"_s, u"Importar Titulo"_s, titulo, {u"TITULO"_s}},
        {u"ImportarValorPadro1"_s, u"Importar Valor Padrão"_s, u"Importar de qual página? (Valor Padrão)"_s,
         {u"VALORPADRAO"_s}},
    };
    return lista;
}

int FieldPanel::imagemDoTipo(const QString &tipo, const QString &campo)
{
    // Gives 0 only for a blank type on a column that colunaDeAuditoria does not recognise. A
    // recognised audit column gets 1 even without a type.
    return tipo.trimmed().isEmpty() && !vocabulario::colunaDeAuditoria(campo) ? 0 : 1;
}

AparenciaDaCelula FieldPanel::aparenciaDaCelula(int recNo, bool selecionada, const QString &temEvento)
{
    AparenciaDaCelula aparencia;
    aparencia.destaque = selecionada;
    // Rows alternate by record number: 1 and 3 are light blue, 2 and 4 white. Selection is
    // reported separately in destaque and does not alter the background here.
    aparencia.fundo = recNo % 2 == 1 ? AzulClaro : Branco;
    aparencia.negrito = temEvento == voc::Sim;
    return aparencia;
}

// ---- The panel

FieldPanel::FieldPanel(FirebirdAsp &window, DesignerDialogs &dialogs)
    : QObject(&window)
    , xCampos(&window.dados().Campos)
    , m_window(window)
    , m_dialogs(dialogs)
{
    // The callbacks hold this object, so they rely on xCampos being its member and not outliving
    // it.
    xCampos.onDataChange = [this](db::DataSource &, db::Field *) { xCamposDataChange(); };
    xCampos.onStateChange = [this](db::DataSource &) { xCamposStateChange(); };
}

// Recomputes the panel from the current rows of Campos, Paginas and Tabelas. It reads through
// columnTextOrEmpty, so a missing value counts as an empty text and takes the same branches.
void FieldPanel::xCamposDataChange()
{
    repository::Dados &dados = m_window.dados();
    const db::Dataset &campos = dados.Campos;
    shell::ControlRegistry &c = m_window.controls();
    const QString tipo = columnTextOrEmpty(campos, u"TIPO"_s);

    // BotaoConsultaClick restricts its dialog to this table, so the button is enabled only when
    // the row names one.
    c.button(u"BotaoConsulta"_s).setEnabled(!columnTextOrEmpty(campos, u"TABELAORIGEM"_s).isEmpty());

    shell::Panel &checado = c.panel(u"BotaoChecado"_s);
    // On a login page the panel is hidden whatever the field holds. Elsewhere it disappears only
    // when the field has both a type and a VALORPOPUP.
    if (columnTextOrEmpty(dados.Paginas, u"TIPO"_s) == voc::TipoPaginaLogin)
        checado.setVisible(false);
    else
        checado.setVisible(tipo.isEmpty() || columnTextOrEmpty(campos, u"VALORPOPUP"_s).isEmpty());
    c.checkBox(u"w_CampoCheckBox"_s).setVisible(checado.isVisible());

    shell::ComboBox &tipoCampo = c.comboBox(u"w_TipoCampo"_s);
    const QString controle = columnTextOrEmpty(campos, u"TIPOCAMPO"_s);
    // Shows the text belonging to the stored code; a code that is not in the vocabulary is shown
    // as it stands rather than as a blank.
    tipoCampo.setText(voc::textoDe(voc::controlesCampo(), controle).value_or(controle));

    shell::FontChoice fonte;
    fonte.name = columnTextOrEmpty(campos, u"FONT"_s);
    if (fonte.name.isEmpty())
        fonte.name = u"System"_s;
    // toInt reports through numero whether FONTCOLOR was a number. An empty or non-numeric text
    // gives the default Colour instead of colour number 0.
    bool numero = false;
    const int cor = columnTextOrEmpty(campos, u"FONTCOLOR"_s).toInt(&numero);
    fonte.colour = numero ? shell::Colour::fromInteger(cor) : shell::Colour();
    fonte.bold = columnTextOrEmpty(campos, u"FONTNEGRITO"_s) == voc::Sim;
    fonte.italic = columnTextOrEmpty(campos, u"FONTITALICO"_s) == voc::Sim;
    c.control<FontEdit>(u"EditTitulo"_s).setFont(fonte);

    const bool detalhe = columnTextOrEmpty(dados.Tabelas, u"TIPO"_s) == voc::TabelaDetalhe;
    c.label(u"Label55"_s).setVisible(detalhe);
    c.edit(u"w_Ligacao"_s).setVisible(detalhe);

    c.comboBox(u"w_funcao"_s).setEnabled(columnTextOrEmpty(campos, u"TOTALIZA"_s) == voc::Sim);

    // The event editors are coloured only while their tab is showing. The tab-change handler
    // connected in installFieldPanel does the same when the tab is opened, so rows passed
    // meanwhile need no colouring.
    if (c.pageControl(u"PageControl2"_s).activeTab() == &c.tabSheet(u"Tab_Eventos"_s))
        coloreEventos();

    mostraTipo();
    mostraColunas();
}

void FieldPanel::mostraTipo()
{
    shell::ControlRegistry &c = m_window.controls();
    shell::Label &rotulo = c.label(u"LabelCampoChave"_s);
    shell::Edit &chave = c.edit(u"DBEdit7"_s);
    shell::Panel &totaliza = c.panel(u"GrupoTotaliza"_s);
    // The general caption and hint are set first and replaced below for some types, so texts from
    // the previous row do not linger.
    rotulo.setCaption(u"Campo Chave"_s);
    chave.setHint(u"Chave do Campo Origem"_s);
    const QString tipo = columnTextOrEmpty(m_window.dados().Campos, u"TIPO"_s);
    if (tipo == voc::TipoCampoImage || tipo == voc::TipoCampoFoto) {
        rotulo.setCaption(u"Tipo Imagem"_s);
        chave.setHint(u"PNG/JPG/BMP"_s);
    } else if (tipo == voc::TipoCampoNumero || tipo == voc::TipoCampoInteiro || tipo == voc::TipoCampoDinheiro
               || tipo == voc::TipoCampoRange) {
        rotulo.setCaption(u"Valor Máximo"_s);
        chave.setHint(u"Número Máximo"_s);
        totaliza.setVisible(true);
    } else {
        totaliza.setVisible(tipo == voc::TipoCampoSoma || tipo == voc::TipoCampoContagem);
    }
}

// The members bound to columns show the row's values.
void FieldPanel::mostraColunas()
{
    const db::Dataset &campos = m_window.dados().Campos;
    shell::ControlRegistry &c = m_window.controls();
    // These values equal the columns just read, so if showing them raises a change signal, the
    // handler from ligaColunaSimNao finds no difference and writes nothing.
    c.checkBox(u"w_Totaliza"_s).showChecked(columnTextOrEmpty(campos, u"TOTALIZA"_s) == voc::Sim);
    c.checkBox(u"w_CampoCheckBox"_s).showChecked(columnTextOrEmpty(campos, u"CHECKBOX"_s) == voc::Sim);
    c.comboBox(u"DBEdit5"_s).setText(columnTextOrEmpty(campos, u"TABELAORIGEM"_s));
    c.comboBox(u"w_funcao"_s).setText(columnTextOrEmpty(campos, u"FUNCAO"_s));
}

void FieldPanel::coloreEventos()
{
    const db::Dataset &campos = m_window.dados().Campos;
    shell::ControlRegistry &c = m_window.controls();
    for (const QString &evento : eventos()) {
        const bool preenchido = !columnTextOrEmpty(campos, evento).isEmpty();
        // The editor is found by its name, for example EditorONCLICK for ONCLICK. Passing nullopt
        // takes away a colour set for an earlier row.
        c.control<ColumnEditor>(u"Editor"_s + evento)
            .setColour(preenchido ? std::optional<shell::Colour>(CianoClaro) : std::nullopt);
    }
}

void FieldPanel::xCamposStateChange()
{
    // Any state other than Browse enables the buttons, so inserting a row counts as well as
    // editing one.
    const bool editando = m_window.dados().Campos.state() != db::DataSetState::Browse;
    shell::ControlRegistry &c = m_window.controls();
    c.button(u"GravarTabela"_s).setEnabled(editando);
    c.button(u"CancelarTabela"_s).setEnabled(editando);
}

// ---- Save, cancel, delete

void FieldPanel::GravarTabelaClick()
{
    db::Dataset &campos = m_window.dados().Campos;
    const QString tipo = columnTextOrEmpty(campos, u"TIPO"_s);
    // A filled TABELAORIGEM decides the type: unless the row is already TipoCampoLista or
    // TipoCampoSelectPicker, it is posted as TipoCampoLista. The change precedes post so that both
    // are stored together. With TABELAORIGEM empty the type stays as entered.
    if (!columnTextOrEmpty(campos, u"TABELAORIGEM"_s).isEmpty() && tipo != voc::TipoCampoLista
        && tipo != voc::TipoCampoSelectPicker)
        setColumnValue(campos, u"TIPO"_s, voc::TipoCampoLista);
    campos.post();
    emit focoNaGrade();
}

void FieldPanel::CancelarTabelaClick()
{
    db::Dataset &campos = m_window.dados().Campos;
    // Cancels only a pending edit, but the signal below is emitted in either case, so the grid
    // gets the focus back.
    if (campos.isEditing())
        campos.cancel();
    emit focoNaGrade();
}

void FieldPanel::BotaoExcluirCampoClick()
{
    m_window.dados().Campos.remove();
}

void FieldPanel::DBGridCamposKeyDelete()
{
    db::Dataset &campos = m_window.dados().Campos;
    // Checked before the question, so an empty grid does not ask about a row that is not there.
    // BotaoExcluirCampoClick, by contrast, removes without asking.
    if (!campos.isActive() || campos.isEmpty())
        return;
    if (m_window.ui().confirm(u"Excluir registro?"_s))
        campos.remove();
}

// ---- Pickers and editors

void FieldPanel::BotaoConsultaClick()
{
    repository::Dados &dados = m_window.dados();
    ConsultaCC &seletor = m_dialogs.consultaCC;
    // The restriction is set before the dialog opens, from the trimmed table name of the current
    // row.
    seletor.restringeA(columnTextOrEmpty(dados.Campos, u"TABELAORIGEM"_s).trimmed());
    // Any result but Ok leaves MOSTRARCAMPO unchanged.
    if (m_window.ui().showModal(ConsultaCC::FormName) != shell::ModalResult::Ok)
        return;
    seletor.controls().checkBox(u"CheckBox1"_s).setChecked(false);
    setColumnValue(dados.Campos, u"MOSTRARCAMPO"_s, seletor.CodigoConv());
}

void FieldPanel::DBEdit5Enter()
{
    shell::ComboBox &tabelas = m_window.controls().comboBox(u"DBEdit5"_s);
    const QString campo = columnTextOrEmpty(m_window.dados().Campos, u"CAMPO"_s).trimmed();
    // Proposes the table that bears the field's own name: a field CIDADE selects CIDADE if the
    // list holds it. Otherwise the box keeps its text.
    if (tabelas.items().contains(campo))
        tabelas.setText(campo);
}

void FieldPanel::SpeedButton13Click()
{
    m_window.ui().showModal(EditorMemoTab::FormName);
}

void FieldPanel::SpeedButton14Click(const shell::Control &sender)
{
    // One handler serves the whole set of event buttons; the hint of the button that was clicked
    // becomes the dialog's caption, so it has to be set before showModal.
    m_dialogs.editorMemoEventos.controls().panel(u"Panel2"_s).setCaption(sender.hint());
    m_window.ui().showModal(EditorMemoEventos::FormName);
}

void FieldPanel::EventoClick(const QString &coluna)
{
    const QStringList ajuda = ajudaDoEvento(coluna);
    // Leaves before anything is touched, so for an event without help the memo and the column
    // shown in DBMemo5 stay as they were.
    if (ajuda.isEmpty())
        return;
    repository::Dados &dados = m_window.dados();
    shell::ControlRegistry &c = m_window.controls();
    shell::Memo &memo = c.memo(u"Memo1"_s);
    memo.clear();
    memo.setLines(ajuda);
    // Points the shared editor at the chosen event's column, so one control serves several events.
    c.control<ColumnEditor>(u"DBMemo5"_s).setColumn(coluna);
    // For the first four events the standard function whose CHAMADA equals the column's text is
    // looked up, opening FuncoesPadroes on first need.
    if (eventoEmMemo(coluna)) {
        if (!dados.FuncoesPadroes.isActive())
            dados.FuncoesPadroes.open();
        dados.FuncoesPadroes.locate(u"CHAMADA"_s, columnTextOrEmpty(dados.Campos, coluna));
    }
}

// ---- Popup commands

void FieldPanel::AdicionarcomoDominio1Click()
{
    repository::Dados &dados = m_window.dados();
    db::Dataset &dominio = dados.Dominio;
    const db::Dataset &campos = dados.Campos;
    if (!dominio.isActive())
        dominio.open();
    // CAMPO acts as the key of the catalog, so an existing entry is refused here and not
    // overwritten.
    if (dominio.locate(u"CAMPO"_s, valorAtual(campos, u"CAMPO"_s))) {
        m_window.ui().showMessage(shell::MessageKind::Plain, u"Dominio já existe. Impossivel incluir"_s);
        return;
    }
    dominio.append();
    // Set right after append, so an exception in the assignments or in post does not leave a
    // half-filled catalog row pending.
    const auto cancela = cancelaSeNaoGravada(dominio);
    for (const QString &coluna : {u"CAMPO"_s, u"TITULO"_s, u"TIPO"_s, u"TABELAORIGEM"_s, u"MOSTRARCAMPO"_s,
                                  u"CAMPOCHAVE"_s})
        dominio.fieldByName(coluna).setValue(valorAtual(campos, coluna));
    // The length has a different name on each side: COMPRIMENTO in the field row, TAMANHO in the
    // catalog. SpeedButton40Click copies it back the other way.
    dominio.fieldByName(u"TAMANHO"_s).setValue(campos.fieldByName(u"COMPRIMENTO"_s).asInteger());
    dominio.post();
}

// Reads the chosen page's rows into a hash by CAMPO, then walks the current rows and writes the
// columns of those with a match. For ImportarTipos1 the query is SELECT CAMPO, TIPO FROM CAMPOS
// WHERE PAGINA = :PAGINA. A page without rows leaves the hash empty, and nothing is changed.
void FieldPanel::importaDeOutraPagina(const ImportacaoDeCampos &importacao)
{
    const std::optional<QString> resposta = m_window.ui().inputBox(importacao.prompt, u"Número"_s, QString());
    if (!resposta)
        return;
    repository::Dados &dados = m_window.dados();
    db::Dataset origem(dados.BancoProjeto, &dados.TransBancoProjeto);
    origem.selectSql().setLines({u"SELECT CAMPO, "_s + importacao.colunas.join(u", "_s), u"FROM CAMPOS"_s,
                                 u"WHERE PAGINA = :PAGINA"_s});
    // The answer is bound as a parameter and does not become part of the SQL text.
    origem.param(u"PAGINA"_s).setValue(*resposta);
    origem.open();
    // The first row of each column name, in the order the query returns them.
    QHash<QString, QVariantList> valores;
    for (origem.first(); !origem.eof(); origem.next()) {
        const QString campo = origem.fieldByName(u"CAMPO"_s).asString();
        // Keeps the values already stored when a name comes up again. The query has no ORDER BY,
        // so which duplicate arrives first is up to the database.
        if (valores.contains(campo))
            continue;
        QVariantList linha;
        for (const QString &coluna : importacao.colunas)
            linha.append(origem.fieldByName(coluna).value());
        valores.insert(campo, linha);
    }
    origem.close();

    db::Dataset &campos = dados.Campos;
    for (campos.first(); !campos.eof(); campos.next()) {
        const auto encontrado = valores.constFind(columnTextOrEmpty(campos, u"CAMPO"_s));
        if (encontrado == valores.constEnd())
            continue;
        campos.edit();
        // Lives for one pass of the loop: it cancels this row if a value or the post throws, while
        // rows posted earlier keep their new values.
        const auto cancela = cancelaEdicaoPendente(campos);
        for (qsizetype i = 0; i < importacao.colunas.size(); ++i) {
            const QString &coluna = importacao.colunas.at(i);
            // The values were appended in the order of importacao.colunas, so position i means the
            // same column in both lists.
            const QVariant valor = encontrado->at(i);
            // Titles pass through fieldTitle before they are stored; other columns keep the value
            // as read.
            campos.fieldByName(coluna).setValue(coluna == u"TITULO"_s ? QVariant(fieldTitle(valor.toString())) : valor);
        }
        campos.post();
    }
}

void FieldPanel::CrirarCampos1Click()
{
    auto *builder = m_window.findChild<FieldBuilder *>(QString(), Qt::FindDirectChildrenOnly);
    if (!builder)
        throw std::logic_error("CrirarCampos1Click: the field design is not installed");
    // The argument true has the build make sure of the page's table row and open its query first,
    // so the command does not rely on an earlier build.
    builder->MontaCampos2(true);
}

// ---- Installation

FieldPanel &installFieldPanel(FirebirdAsp &window)
{
    if (auto *installed = window.findChild<FieldPanel *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    // FieldRows must already be on the window, because the filter item below calls it. The test
    // precedes the creation of the panel, so this failure leaves no FieldPanel that a later call
    // would take for an installed one.
    auto *rows = window.findChild<FieldRows *>(QString(), Qt::FindDirectChildrenOnly);
    if (!rows)
        throw std::logic_error("installFieldPanel: the field design is not installed");
    DesignerDialogs &dialogs = installDesignerDialogs(window);
    repository::Dados &dados = window.dados();

    shell::ControlRegistry &c = window.controls();
    auto &campos = c.control<PopupMenu>(u"PopupMenu3"_s);
    auto &tabelas = c.control<PopupMenu>(u"PopupMenu1"_s);

    auto *panel = new FieldPanel(window, dialogs);
    const auto attach = [panel](shell::Button &button, void (FieldPanel::*handler)()) {
        button.setOnClick([panel, handler](shell::Control &) { (panel->*handler)(); });
        return &button;
    };
    attach(c.button(u"GravarTabela"_s), &FieldPanel::GravarTabelaClick);
    attach(c.button(u"CancelarTabela"_s), &FieldPanel::CancelarTabelaClick);
    attach(c.button(u"BotaoExcluirCampo"_s), &FieldPanel::BotaoExcluirCampoClick);
    attach(c.button(u"BotaoConsulta"_s),
           &FieldPanel::BotaoConsultaClick);
    attach(c.button(u"SpeedButton13"_s), &FieldPanel::SpeedButton13Click);
    for (const QString &evento : FieldPanel::eventos()) {
        // These buttons bypass attach because SpeedButton14Click needs the sender, whose hint it
        // reads.
        c.button(u"Botao"_s + evento).setOnClick([panel](shell::Control &sender) {
            panel->SpeedButton14Click(sender);
        });
    }

    campos.addItem(c.button(u"N8"_s));
    c.button(u"CancelaroFiltro1"_s).setOnClick([rows](shell::Control &) {
        rows->SomenteCamposSelecionadosClick();
    });
    campos.addItem(c.button(u"CancelaroFiltro1"_s));
    campos.addItem(*attach(c.button(u"AdicionarcomoDominio1"_s),
                           &FieldPanel::AdicionarcomoDominio1Click));
    for (const ImportacaoDeCampos &importacao : FieldPanel::importacoes()) {
        shell::Button &item = c.button(importacao.item);
        // Capturing by reference is valid here because importacao refers to an entry of the static
        // list, not to a temporary of the loop.
        item.setOnClick([panel, &importacao](shell::Control &) { panel->importaDeOutraPagina(importacao); });
        campos.addItem(item);
    }
    tabelas.addItem(*attach(c.button(u"CrirarCampos1"_s), &FieldPanel::CrirarCampos1Click));

    ligaColunaSimNao(c.checkBox(u"w_Totaliza"_s), dados.Campos, u"TOTALIZA"_s);
    ligaColunaSimNao(c.checkBox(u"w_CampoCheckBox"_s), dados.Campos, u"CHECKBOX"_s);
    // The panel is the context object, so the connection ends when the panel is destroyed.
    QObject::connect(&c.pageControl(u"PageControl2"_s), &shell::Control::changed, panel,
                     [panel, &c](shell::Control::Property property) {
                         if (property == shell::Control::Property::ActiveTab
                             && c.pageControl(u"PageControl2"_s).activeTab() == &c.tabSheet(u"Tab_Eventos"_s))
                             panel->coloreEventos();
                     });
    // Run once by hand so that the controls match the row and state that Campos already has; the
    // callbacks report only later changes.
    panel->xCamposDataChange();
    panel->xCamposStateChange();
    return *panel;
}

} // namespace pelmora::designer
