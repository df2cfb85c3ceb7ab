/*
 * Builds a working preview of an edit page from the repository's field rows and lets the user
 * arrange it with the mouse. abre() points Tabelas and Campos at the current page, and
 * FormActivate then connects to the source database, generates the statements of Tabela and places
 * a label and a control per ticked field in m_panel. Those steps depend on each other in that
 * order. The mouse methods share m_panel, the two capture flags and the down spot; releasing the
 * button writes the new position or size back to Campos, where the next build picks it up. The
 * navigation buttons act directly on Tabela, and DataSource's state changes enable or disable
 * them.
 */
#include "designer/ScreenPreview.h"

#include "db/CurrentRow.h"
#include "db/Error.h"
#include "designer/FirebirdAsp.h"
#include "designer/Projects.h"
#include "repository/RepositoryFilters.h"
#include "repository/SourceMetadata.h"
#include "repository/Vocabulario.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <stdexcept>

namespace pelmora::designer {

using namespace Qt::StringLiterals;
using db::columnText;
namespace filters = repository::filters;
namespace voc = vocabulario;
using Kind = PreviewControl::Kind;

namespace {

// Until the display gives its own measure: the platform's default font is about six pixels a
// character wide.
constexpr int AverageCharWidth = 6;
// Height of one layout line in pixels. MouseUp divides by it to turn a dragged top or height back
// into LINHA and DROPDOWNCOUNT, so layout and write-back must share the value.
constexpr int LineHeight = 24;
// Horizontal distance between fields that share one LINHA.
constexpr int FieldSpacing = 300;
constexpr int LabelLeft = 10;
constexpr int ControlLeft = 140;
// Space kept between a label's right edge and its control, both at layout and after a drag.
constexpr int LabelGap = 4;

const QString TituloColumn = u"TITULO"_s;

int inteiro(const db::Dataset &dataset, const QString &coluna)
{
    return dataset.fieldByName(coluna).asInteger();
}

// A colour number as the platform read one: decimal, or hexadecimal after "$".
int numeroDaCor(const QString &texto)
{
    // "255" gives 255 and "$FF" gives 255 as well. Empty text, other characters and numbers too
    // large for an int throw, which ends the building in FormActivate; callers therefore test for
    // an empty colour first.
    const QString numero = texto.trimmed();
    bool ok = false;
    const int valor = numero.startsWith(u'$') ? numero.mid(1).toInt(&ok, 16) : numero.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(u"'%1' não é um valor inteiro válido"_s.arg(texto).toStdString());
    return valor;
}

// A control's name must be a valid component name.
void confereNome(const QString &nome)
{
    // Only ASCII letters, digits and "_" pass. The name tested already carries the control's
    // prefix, so a field name starting with a digit is accepted, while one with an accent, a space
    // or "$" throws and stops the building.
    static const QRegularExpression valido(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    if (!valido.match(nome).hasMatch())
        throw std::invalid_argument(u"\"%1\" não é um nome de componente válido"_s.arg(nome).toStdString());
}

// A parameter names a field of the dataset; the statement's parser reads letters, digits, "_"
// and "$" as its name.
QString parametro(const QString &campo)
{
    // Accented letters are allowed here, unlike in component names. A field name with a space or a
    // hyphen would be cut short by the parser, so it is refused before it reaches a statement.
    static const QRegularExpression valido(u"^[\\p{L}\\p{N}_$]+$"_s);
    if (!valido.match(campo).hasMatch())
        throw db::Error(u"O campo \"%1\" não pode ser um parâmetro da tabela"_s.arg(campo));
    return u":"_s + campo;
}

QStringList linhasDoTexto(const QString &texto)
{
    // "\r\n" stands first so that it counts as one break and not as two with an empty line
    // between.
    static const QRegularExpression quebra(u"\r\n|\n|\r"_s);
    QStringList lista = texto.split(quebra);
    // A closing line break does not make an extra item: "A\r\nB\r\n" gives A and B. Empty text
    // gives an empty list.
    if (!lista.isEmpty() && lista.constLast().isEmpty())
        lista.removeLast();
    return lista;
}

// The write-back statements of the preview's table: every edit-page field in row order, the key
// the last field marked as primary key. Names are the database's stored names written as
// identifiers; a table without a key can only insert.
db::WriteBackSql comandos(db::Connection &banco, const QString &nome, const QStringList &campos, const QString &chave)
{
    // When the source database does not know the name, the trimmed name from the repository is
    // used instead; columns are treated the same way below.
    const QString guardado = repository::nomeTabelaNoBanco(banco, nome);
    const QString tabela = guardado.isEmpty() ? nome.trimmed() : guardado;
    // The column is looked up under the table's stored name, so `tabela` has to be resolved first.
    const auto coluna = [&](const QString &campo) {
        const QString stored = repository::nomeColunaNoBanco(banco, tabela, campo);
        return repository::identificadorSql(banco, stored.isEmpty() ? campo.trimmed() : stored);
    };
    const QString alvo = repository::identificadorSql(banco, tabela);

    QStringList colunas;
    QStringList valores;
    QStringList atribuicoes;
    // The three lists grow in step, so the n-th value always belongs to the n-th column. For ID
    // and NOME they hold the two identifiers, ":ID" and ":NOME", and the two "column=:parameter"
    // pairs.
    for (const QString &campo : campos) {
        colunas.append(coluna(campo));
        valores.append(parametro(campo));
        atribuicoes.append(colunas.constLast() + u"="_s + valores.constLast());
    }

    db::WriteBackSql sql;
    sql.insert = u"insert into "_s + alvo + u" ("_s + colunas.join(u", "_s) + u") values ("_s + valores.join(u", "_s)
               + u")"_s;
    // Without a key no WHERE clause can single out a row, so refresh, modify and remove stay
    // empty.
    if (chave.isEmpty())
        return sql;
    const QString colunaChave = coluna(chave);
    const QString parametroChave = parametro(chave);
    sql.refresh = u"SELECT "_s + colunas.join(u", "_s) + u" FROM "_s + alvo + u" WHERE "_s + colunaChave + u" = "_s
                + parametroChave;
    // The SET part uses the new values, while the WHERE clause asks for the key under the OLD_
    // prefix. mid(1) drops the colon so that the prefix can go in between: ":ID" becomes
    // ":OLD_ID".
    sql.modify = u"update "_s + alvo + u" set "_s + atribuicoes.join(u", "_s) + u" where "_s + colunaChave + u"=:OLD_"_s
               + parametroChave.mid(1);
    sql.remove = u"DELETE FROM "_s + alvo + u" WHERE "_s + colunaChave + u" = "_s + parametroChave;
    return sql;
}

// Buttons that are enabled only while Tabela is browsing. The names must match those the
// constructor registers, because atualizaEstado looks the buttons up by them.
const QStringList &botoesDeNavegacao()
{
    static const QStringList botoes = {u"Primeiro"_s, u"Anterior"_s, u"Proximo"_s, u"Ultimo"_s,
                                       u"Incluir"_s,  u"Alterar"_s,  u"Excluir"_s};
    return botoes;
}

// Buttons that are enabled only while a row is being edited or inserted.
const QStringList &botoesDeConfirmacao()
{
    static const QStringList botoes = {u"Confirmar"_s, u"NaoConfirmar"_s};
    return botoes;
}

} // namespace

// The kinds on which MouseDown may start a drag; labels, value combo boxes and radio groups stay
// where the layout put them.
bool PreviewControl::draggable() const
{
    return kind == Kind::Edit || kind == Kind::Image || kind == Kind::CheckBox || kind == Kind::LookupComboBox;
}

// Prefix and field name together form the control's name. Each kind has its own prefix, so a
// field's label and its control never collide, and a repeated name means that the same field came
// up again.
QString prefixoDoControle(PreviewControl::Kind kind)
{
    switch (kind) {
    case Kind::Label:
        return u"vsLabel"_s;
    case Kind::ComboBox:
        return u"vsDBComboBox"_s;
    case Kind::RadioGroup:
        return u"vsDBRadioGroup"_s;
    case Kind::LookupComboBox:
        return u"vsDBLookupComboBox"_s;
    case Kind::Edit:
        return u"vsDbEdit"_s;
    case Kind::CheckBox:
        return u"vsDbCheckBox"_s;
    case Kind::Image:
        return u"vsDbImage"_s;
    }
    return {};
}

// Until another measure is set, text width is estimated as characters times AverageCharWidth:
// "Nome" counts as 24 pixels.
ScreenPreview::ScreenPreview(FirebirdAsp &window)
    : QObject(&window)
    , m_window(window)
    , m_textWidth([](const QString &text) { return int(text.size()) * AverageCharWidth; })
{
    struct Botao
    {
        QString nome;
        QString dica;
        QString figura;
        std::function<void()> acao;
    };
    // Each entry gives the button's name, hint, picture file and the action on Tabela.
    const QList<Botao> botoes = {
        {u"Primeiro"_s, u"Primeiro Registro-Ctrl+Down"_s, u"primeiro.bmp"_s, [this] { Tabela.first(); }},
        {u"Anterior"_s, u"Registro Anterior-Ctrl+Left"_s, u"menosUm.bmp"_s, [this] { Tabela.prior(); }},
        {u"Proximo"_s, u"Proximo Registro-Ctrl+Right"_s, u"maisUm.bmp"_s, [this] { Tabela.next(); }},
        {u"Ultimo"_s, u"Ultimo Registro-Ctrl+Up"_s, u"ultimo.bmp"_s, [this] { Tabela.last(); }},
        {u"Incluir"_s, QString(), u"Incluir.bmp"_s, [this] { Tabela.append(); }},
        {u"Alterar"_s, QString(), u"alterar.bmp"_s, [this] { Tabela.edit(); }},
        {u"Excluir"_s, u"Excluir"_s, u"excluir.bmp"_s, [this] { Tabela.remove(); }},
        {u"Confirmar"_s, QString(), u"gravar.bmp"_s, [this] { Tabela.post(); }},
        {u"NaoConfirmar"_s, QString(), u"cancelar.bmp"_s, [this] { Tabela.cancel(); }},
    };
    for (const Botao &botao : botoes) {
        shell::Button &membro = m_controls.add<shell::Button>(botao.nome);
        membro.setHint(botao.dica);
        // The action is copied into the handler, since the list it comes from ends with the
        // constructor.
        membro.setOnClick([acao = botao.acao](shell::Control &) { acao(); });
        // A button gets an entry in m_figuras only if its picture file exists.
        if (CarregaFigura(botao.figura))
            m_figuras.insert(botao.nome, caminhoDaFigura(botao.figura));
    }
    m_controls.add<shell::Label>(u"Estado"_s);
    m_controls.add<shell::Panel>(u"vsPanelTopo"_s);

    // The handler and the direct call after it look up the buttons and the Estado label, so both
    // come after all of them have been registered.
    DataSource.onStateChange = [this](db::DataSource &) { atualizaEstado(); };
    atualizaEstado();
}

void ScreenPreview::setCaption(const QString &caption)
{
    // Setting the same caption again emits no signal.
    if (caption == m_caption)
        return;
    m_caption = caption;
    emit captionChanged(caption);
}

// Searches the panel by name, ignoring case as component names do, and returns the index or -1.
// colocaControles uses it both to avoid duplicates and to link a control to its label.
int ScreenPreview::TestaComponente(const QString &nome) const
{
    for (size_t i = 0; i < m_panel.size(); ++i) {
        if (m_panel[i].name.compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

bool ScreenPreview::CarregaFigura(const QString &figura) const
{
    return QFileInfo::exists(caminhoDaFigura(figura));
}

QString ScreenPreview::caminhoDaFigura(const QString &figura) const
{
    return m_window.folders().executable + u"/figuras/"_s + figura;
}

// Runs once at construction and then on each state change. With Tabela closed, both groups of
// buttons are disabled.
void ScreenPreview::atualizaEstado()
{
    const db::DataSetState estado = Tabela.state();
    for (const QString &nome : botoesDeNavegacao())
        m_controls.button(nome).setEnabled(estado == db::DataSetState::Browse);
    for (const QString &nome : botoesDeConfirmacao())
        m_controls.button(nome).setEnabled(Tabela.isEditing());
    shell::Label &rotulo = m_controls.label(u"Estado"_s);
    // Any state other than these three leaves the label's text as it was.
    if (estado == db::DataSetState::Browse)
        rotulo.setCaption(u"Navegando..."_s);
    else if (estado == db::DataSetState::Edit)
        rotulo.setCaption(u"Editando..."_s);
    else if (estado == db::DataSetState::Insert)
        rotulo.setCaption(u"Incluindo..."_s);
}

void ScreenPreview::abre()
{
    repository::Dados &dados = m_window.dados();
    db::Dataset &tabelas = dados.Tabelas;
    tabelas.close();
    // The parameters are set by position: first the project, then the page. Changing the order in
    // the statement of Tabelas would silently swap them.
    tabelas.params().at(0).setValue(valorAtual(dados.Projeto, u"PROJETO"_s));
    tabelas.params().at(1).setValue(valorAtual(dados.Paginas, u"INDICE"_s));
    tabelas.open();
    // Follows the opening of Tabelas, because the filter needs the INDICE of the table row that is
    // now current.
    filters::refilter(dados.Campos, 1,
                      filters::editedFieldRowsForPreview(valorAtual(dados.Paginas, u"INDICE"_s),
                                                         valorAtual(tabelas, u"INDICE"_s)));
    m_window.ui().showModal(FormName);
    setCaption(valorAtual(dados.Paginas, TituloColumn).toString());
}

// Rebuilds the whole preview at every activation, so changes to the field rows show up when the
// user returns to the form.
void ScreenPreview::FormActivate()
{
    // Rebuilding would close the table and lose the row being typed.
    if (Tabela.isEditing())
        return;
    m_controls.panel(u"vsPanelTopo"_s).setCaption(valorAtual(m_window.dados().Paginas, TituloColumn).toString());
    m_panel.clear();
    // Emitted on every way out, so that a building that broke off halfway still shows what was
    // placed.
    const auto mostra = qScopeGuard([this] { emit panelChanged(); });
    try {
        // The connection must be open before montaComandos, which looks up stored table and column
        // names in it. A failure in either step leaves the panel empty, as no control has been
        // placed yet.
        conecta();
        montaComandos();
        colocaControles();
    } catch (const std::exception &) {
        // The building stops here; what was placed stays.
    }
}

// Reconnects with the path, dialect and password now in the main window's edits and the user name
// of the current project. Text in the dialect edit that is not a number throws, and nothing
// further is built.
void ScreenPreview::conecta()
{
    const shell::ControlRegistry &c = m_window.controls();
    BancoDados.close();
    BancoDados.setSqlDialect(textoParaInteiro(c.edit(u"w_DialetoOrigem"_s).text()));
    BancoDados.setDatabaseName(c.edit(u"w_Path"_s).text());
    BancoDados.setParams({u"user_name="_s + valorAtual(m_window.dados().Projeto, u"USUARIO"_s).toString().trimmed(),
                          u"password="_s + c.edit(u"w_Senha1"_s).text()});
    BancoDados.open();
}

void ScreenPreview::montaComandos()
{
    repository::Dados &dados = m_window.dados();
    Tabela.close();
    // Cleared before anything can fail: if generating the new statements throws, Tabela does not
    // keep those of the previous table.
    Tabela.setWriteBack({});
    Tabela.selectSql().setText(valorAtual(dados.Tabelas, u"STRINGSQL"_s).toString());

    db::Dataset &campos = dados.Campos;
    QStringList nomes;
    QString chave;
    campos.disableControls();
    const auto volta = qScopeGuard([&campos] { campos.enableControls(); });
    for (campos.first(); !campos.eof(); campos.next()) {
        // Only ticked fields enter the statements, in row order.
        if (columnText(campos, u"MARCADO1"_s) == voc::Sim)
            nomes.append(columnText(campos, u"CAMPO"_s));
        // Tested independently of the tick, so an unticked field can still be the key. If several
        // rows are marked, the last one wins.
        if (columnText(campos, u"CHAVEPRIMARIA"_s) == voc::Sim)
            chave = columnText(campos, u"CAMPO"_s);
    }
    // Set before Tabela opens, with the names resolved through the open BancoDados.
    Tabela.setWriteBack(comandos(BancoDados, valorAtual(dados.Tabelas, u"NOME"_s).toString(), nomes, chave));
    Tabela.open();
}

// Checks the name before adding, so a refused control never enters the panel. The returned
// reference lasts only until the next addition, which may move the elements.
PreviewControl &ScreenPreview::adiciona(PreviewControl control)
{
    confereNome(control.name);
    m_panel.push_back(std::move(control));
    return m_panel.back();
}

void ScreenPreview::colocaControles()
{
    repository::Dados &dados = m_window.dados();
    db::Dataset &campos = dados.Campos;
    const int pagina = valorAtual(dados.Paginas, u"INDICE"_s).toInt();
    // Zero means that no field has been placed yet; the first one moves it to 1.
    int linha = 0;
    int deslocamento = 0;
    QString linhaAnterior;

    campos.disableControls();
    const auto volta = qScopeGuard([&campos] { campos.enableControls(); });
    for (campos.first(); !campos.eof(); campos.next()) {
        if (columnText(campos, u"MARCADO1"_s) != voc::Sim)
            continue;
        // Only a change of LINHA from one field to the next matters, not its value. Fields with
        // LINHA 1, 1 and 5 get the tops 24, 24 and 48, and their controls start at 140, 440 and
        // 140.
        const QString linhaDoCampo = columnText(campos, u"LINHA"_s);
        if (linha == 0) {
            linha = 1;
        } else if (linhaDoCampo == linhaAnterior) {
            deslocamento += FieldSpacing;
        } else {
            ++linha;
            deslocamento = 0;
        }
        linhaAnterior = linhaDoCampo;

        const QString campo = columnText(campos, u"CAMPO"_s);
        const QString titulo = columnText(campos, TituloColumn);
        // A stored TOPO or ESQUERDA, such as a drag leaves behind, overrides the computed place.
        // Each is tested on its own, so a field may have one without the other.
        const bool temTopo = !columnText(campos, u"TOPO"_s).isEmpty();
        const bool temEsquerda = !columnText(campos, u"ESQUERDA"_s).isEmpty();
        const int topo = temTopo ? inteiro(campos, u"TOPO"_s) : linha * LineHeight;
        const int linhas = inteiro(campos, u"DROPDOWNCOUNT"_s);
        const int comprimento = inteiro(campos, u"COMPRIMENTOEDIT"_s);
        const QString listaDeValores = columnText(campos, u"VALORPOPUP"_s);
        const QString tipoCampo = columnText(campos, u"TIPOCAMPO"_s);
        const bool caixaDeMarcar = columnText(campos, u"CHECKBOX"_s) == voc::Sim;
        const bool temLista = !listaDeValores.isEmpty();
        const QString cor = columnText(campos, u"COLOR"_s);

        PreviewControl base;
        base.campo = campo;
        base.caption = titulo;
        base.top = topo;
        base.tag = pagina;

        // Check boxes and radio groups carry the title themselves. A value list takes precedence
        // over the check box mark, so such a field keeps its label unless it is shown as a radio
        // group.
        const bool semRotulo = (!temLista && caixaDeMarcar) || (temLista && tipoCampo == voc::ControleRadio);
        const QString nomeDoRotulo = prefixoDoControle(Kind::Label) + campo;
        if (!semRotulo && TestaComponente(nomeDoRotulo) < 0) {
            PreviewControl rotulo = base;
            rotulo.kind = Kind::Label;
            rotulo.name = nomeDoRotulo;
            rotulo.height = linhas * 18;
            rotulo.width = m_textWidth(titulo);
            // With a stored ESQUERDA the label is placed backwards from the control: ESQUERDA 200
            // and a title 24 pixels wide give 200 - 24 - 4 = 172.
            rotulo.left = temEsquerda ? inteiro(campos, u"ESQUERDA"_s) - rotulo.width - LabelGap : deslocamento + LabelLeft;
            adiciona(std::move(rotulo));
        }

        PreviewControl controle = base;
        controle.left = temEsquerda ? inteiro(campos, u"ESQUERDA"_s) : deslocamento + ControlLeft;
        controle.width = comprimento;
        // An empty colour keeps the control's default and avoids the error numeroDaCor raises for
        // empty text.
        if (!cor.isEmpty())
            controle.colour = shell::Colour::fromInteger(numeroDaCor(cor));
        // The order of these tests is the precedence: a value list beats the picture type, which
        // beats the check box, which beats a lookup on TABELAORIGEM. What remains is a plain edit.
        if (temLista && tipoCampo != voc::ControleRadio) {
            controle.kind = Kind::ComboBox;
            controle.height = linhas;
        } else if (temLista) {
            controle.kind = Kind::RadioGroup;
            controle.items = linhasDoTexto(listaDeValores);
            controle.height = linhas + 30;
        } else if (tipoCampo == voc::ControleImagem) {
            controle.kind = Kind::Image;
            controle.height = linhas;
        } else if (caixaDeMarcar) {
            controle.kind = Kind::CheckBox;
            controle.height = 17;
            // The box has to hold its own title, so the width comes from the text and not from
            // COMPRIMENTOEDIT: "Ativo" gives 50.
            controle.width = int(titulo.trimmed().size()) * 10;
            controle.checkedValue = columnText(campos, u"VALORCHECADO"_s);
            controle.uncheckedValue = columnText(campos, u"VALORNAOCHECADO"_s);
        } else if (!columnText(campos, u"TABELAORIGEM"_s).isEmpty()) {
            controle.kind = Kind::LookupComboBox;
            controle.height = linhas * 18;
        } else {
            controle.kind = Kind::Edit;
            controle.height = linhas * 18;
        }
        // Built only now, since the prefix depends on the kind chosen above.
        controle.name = prefixoDoControle(controle.kind) + campo;
        if (TestaComponente(controle.name) >= 0)
            continue;
        // The hint carries the label's position counted from 1, and "0" when there is no label;
        // rotuloDe reads it back. Positions hold because the panel only grows until the next
        // rebuild clears it.
        controle.hint = QString::number(TestaComponente(nomeDoRotulo) + 1);
        adiciona(std::move(controle));
    }
}

// Decides whether a press starts a drag: Ctrl moves, Shift resizes, and Ctrl wins when both are
// held. A false return means that nothing was captured, so the later move and release do nothing
// either.
bool ScreenPreview::MouseDown(int index, Qt::KeyboardModifiers modifiers, QPoint at, bool focusOfKind)
{
    if (index < 0 || size_t(index) >= m_panel.size() || !m_panel[size_t(index)].draggable() || !focusOfKind)
        return false;
    if (modifiers.testFlag(Qt::ControlModifier))
        Capturing = true;
    else if (modifiers.testFlag(Qt::ShiftModifier))
        Capturing1 = true;
    else
        return false;
    ObjetoDownSpot = at;
    return true;
}

// Adds the distance from the down spot, which is never updated during the drag. So `at` must be
// relative to the control itself: once the control has followed the pointer, the distance is zero
// again. Grabbed at x 5 and moved to x 12, it shifts by 7.
bool ScreenPreview::MouseMove(int index, QPoint at)
{
    if (index < 0 || size_t(index) >= m_panel.size() || !(Capturing || Capturing1))
        return false;
    // Only moving is shown live; a resize takes effect when the button is released.
    if (Capturing) {
        PreviewControl &controle = m_panel[size_t(index)];
        controle.left += at.x() - ObjetoDownSpot.x();
        controle.top += at.y() - ObjetoDownSpot.y();
        emit controlMoved(index);
    }
    return true;
}

// Finds the label through the position in the control's hint, and returns null for "0", a position
// outside the panel or an entry that is not a label. The pointer is valid only while the panel
// stays unchanged.
PreviewControl *ScreenPreview::rotuloDe(const PreviewControl &control)
{
    const int posicao = control.hint.toInt() - 1;
    if (posicao < 0 || size_t(posicao) >= m_panel.size() || m_panel[size_t(posicao)].kind != Kind::Label)
        return nullptr;
    return &m_panel[size_t(posicao)];
}

bool ScreenPreview::MouseUp(int index, QPoint at)
{
    if (index < 0 || size_t(index) >= m_panel.size() || !(Capturing || Capturing1))
        return false;
    // Remembered before the flags are reset. They are reset ahead of the write to Campos, so an
    // error there cannot leave a drag running.
    const bool movendo = Capturing;
    Capturing = false;
    Capturing1 = false;
    PreviewControl &controle = m_panel[size_t(index)];
    PreviewControl *rotulo = rotuloDe(controle);
    const int indiceDoRotulo = rotulo ? int(rotulo - m_panel.data()) : -1;
    if (movendo) {
        controle.left += at.x() - ObjetoDownSpot.x();
        controle.top += at.y() - ObjetoDownSpot.y();
        // The label follows to the left of the control, with its right edge LabelGap short of it.
        if (rotulo) {
            rotulo->left = controle.left - rotulo->width - LabelGap;
            rotulo->top = controle.top;
        }
    } else {
        controle.width += at.x() - ObjetoDownSpot.x();
        controle.height += at.y() - ObjetoDownSpot.y();
        // The label keeps its left edge and is stretched up to the gap: with the control at 140
        // and the label at 10, its width becomes 126.
        if (rotulo) {
            rotulo->width = controle.left - LabelGap - rotulo->left;
            rotulo->height = controle.height;
        }
    }
    emit controlMoved(index);
    if (rotulo)
        emit controlMoved(indiceDoRotulo);

    // A copy, so that the values to store do not depend on the panel's elements while Campos is
    // edited and posted.
    const PreviewControl gravado = controle;
    // Integer division turns pixels back into lines: a top of 75 is stored as LINHA 3, and a
    // height of 54 as DROPDOWNCOUNT 54 / 24 + 1 = 3. A move stores position only and a resize
    // stores size only.
    if (movendo)
        gravaNoCampo(gravado, {{u"ESQUERDA"_s, gravado.left}, {u"TOPO"_s, gravado.top}, {u"LINHA"_s, gravado.top / LineHeight}});
    else
        gravaNoCampo(gravado, {{u"COMPRIMENTOEDIT"_s, gravado.width}, {u"DROPDOWNCOUNT"_s, gravado.height / LineHeight + 1}});
    return true;
}

// Writes the given column values into the field row of this control as one edit. The row is found
// by CAMPO, and if it is missing nothing is stored.
void ScreenPreview::gravaNoCampo(const PreviewControl &control, const QList<std::pair<QString, QVariant>> &valores)
{
    db::Dataset &campos = m_window.dados().Campos;
    if (!campos.locate(u"CAMPO"_s, control.campo))
        return;
    // A refused row is given back, so that the field rows are not left half-changed.
    const auto devolve = qScopeGuard([&campos] {
        // After a successful post the dataset is no longer editing, so the guard acts only when an
        // error cut the edit short.
        if (campos.isEditing())
            campos.cancel();
    });
    campos.edit();
    for (const auto &[coluna, valor] : valores)
        campos.fieldByName(coluna).setValue(valor);
    campos.post();
}

// Clicking an edit makes its field the current row of Campos; other kinds of control leave the
// cursor alone.
void ScreenPreview::EditClick(int index)
{
    if (index < 0 || size_t(index) >= m_panel.size() || m_panel[size_t(index)].kind != Kind::Edit)
        return;
    m_window.dados().Campos.locate(u"CAMPO"_s, m_panel[size_t(index)].campo);
}

// Creates the preview once per window and ties it to the button Casa1. A second call finds the
// existing one among the window's direct children and does not set the handler again.
ScreenPreview &installScreenPreview(FirebirdAsp &window)
{
    // The database manipulator's form, which the tools register.
    static const QString ManipuladorDeDados = u"ManipularDados"_s;
    if (auto *installed = window.findChild<ScreenPreview *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    auto *preview = new ScreenPreview(window);
    window.controls().button(u"Casa1"_s).setOnClick([preview, &window](shell::Control &) {
        // The language is read at each click, so switching projects changes what the button opens
        // without installing anything again.
        if (valorAtual(window.dados().Projeto, u"TIPO"_s).toString() != voc::LinguagemPhp)
            preview->abre();
        else
            window.ui().showModal(ManipuladorDeDados);
    });
    return *preview;
}

} // namespace pelmora::designer
