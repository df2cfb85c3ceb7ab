/*
 * Computes the boxes and panels of the edit-page layout from the field rows and turns mouse drags
 * into changes of those rows. Drawing asks for the page's groups, filters Campos to each in turn
 * and stacks one box per group in m_grupos. A drag moves only the panel in memory; the release
 * stores the new line and order in the database and draws again from there. Each drawing replaces
 * m_grupos, so pointers to its boxes and panels do not outlast it.
 */
#include "designer/VisualLayout.h"

#include "db/Dataset.h"
#include "db/DirectStatement.h"
#include "designer/FieldBulkCommands.h"
#include "designer/FieldRows.h"
#include "designer/FirebirdAsp.h"
#include "designer/Projects.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace pelmora::designer {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// What the drawing reads of a field row.
struct CampoDoLayout
{
    int indice = 0;
    QString titulo;
    int linha = 0; // an empty line reads as 0
    // LINHA and NUMERO are kept as text for the hint, where an empty line shows as nothing instead
    // of 0.
    QString linhaTexto;
    QString numeroTexto;
    bool editado = false;
    int comprimento = 0;
    // The stored place stays a variant so that null can be told from 0.
    QVariant posicaoLeft;
    QVariant posicaoWidth;
};

// Copies the rows before anything is drawn, because gravaPosicao moves the cursor of the same
// dataset while the panels are being placed.
QList<CampoDoLayout> leCampos(db::Dataset &campos)
{
    QList<CampoDoLayout> lidos;
    for (campos.first(); !campos.eof(); campos.next()) {
        const auto field = [&campos](const QString &name) -> db::Field & { return campos.fieldByName(name); };
        lidos.append({field(u"INDICE"_s).asInteger(), field(u"TITULO"_s).asString(), field(u"LINHA"_s).asInteger(),
                      field(u"LINHA"_s).asString(), field(u"NUMERO"_s).asString(),
                      field(u"MARCADO1"_s).asString() == voc::Sim, field(u"COMPRIMENTO"_s).asInteger(),
                      field(u"POSICAOLEFT"_s).value(), field(u"POSICAOWIDTH"_s).value()});
    }
    return lidos;
}

// A null counts as different, so a row without a stored place gets one at its first drawing.
bool difere(const QVariant &guardado, int valor)
{
    return guardado.isNull() || guardado.toInt() != valor;
}

// Stores the panel's place in its field row through Campos, which commits it at once.
void gravaPosicao(db::Dataset &campos, const PainelCampo &painel)
{
    if (!campos.locate(u"INDICE"_s, painel.indice))
        return;
    gravaCampo(campos, [&painel](db::Dataset &linha) {
        linha.fieldByName(u"POSICAOLEFT"_s).setValue(painel.left);
        linha.fieldByName(u"POSICAOWIDTH"_s).setValue(painel.width);
    });
}

// One change of the drop: a direct statement on the repository, committed at once.
void executa(repository::Dados &dados, const QString &sql)
{
    // The retaining commit leaves the transaction open, so the next call normally finds it active
    // and skips the start.
    db::DirectStatement &statement = dados.IBSQL3;
    if (!statement.transaction().inTransaction())
        statement.transaction().start();
    statement.setSql(sql);
    statement.execQuery();
    statement.close();
    statement.transaction().commitRetaining();
}

// A field row of the line a panel is dropped on, with the left position it is ordered by.
struct ParColunaRegistro
{
    int ValorColuna = 0;
    int Registro = 0;
    int largura = 0;
};

} // namespace

VisualLayout::VisualLayout(FirebirdAsp &window, FieldRows &rows)
    : QObject(&window)
    , m_window(window)
    , m_rows(rows)
{
}

const PainelCampo *VisualLayout::painel(int indice) const
{
    for (const GrupoCampos &grupo : m_grupos) {
        for (const PainelCampo &painel : grupo.panels) {
            if (painel.indice == indice)
                return &painel;
        }
    }
    return nullptr;
}

PainelCampo *VisualLayout::painelMovel(int indice)
{
    // Casting const away is sound here: the panel lies in this object's own m_grupos, which is not
    // const.
    return const_cast<PainelCampo *>(painel(indice));
}

const GrupoCampos *VisualLayout::grupoDoPainel(int indice) const
{
    for (const GrupoCampos &grupo : m_grupos) {
        if (std::any_of(grupo.panels.begin(), grupo.panels.end(),
                        [indice](const PainelCampo &painel) { return painel.indice == indice; }))
            return &grupo;
    }
    return nullptr;
}

void VisualLayout::LimpaUniverso()
{
    m_grupos.clear();
    // A drag cannot outlive its panel, so emptying the layout ends it too.
    FDragging = false;
    emit layoutChanged();
}

// Lists the groups having at least one edited field; a group without one gets no box. The query is
// separate from Campos, whose filter and cursor stay untouched.
QStringList VisualLayout::gruposDaPagina() const
{
    repository::Dados &dados = m_window.dados();
    db::Dataset query(dados.BancoProjeto, &dados.TransBancoProjeto);
    query.selectSql().setLines({u"SELECT GRUPO FROM CAMPOS"_s, u"WHERE PAGINA = :PAGINA AND MARCADO1 = 'S'"_s,
                                u"GROUP BY GRUPO"_s, u"ORDER BY 1"_s});
    query.param(u"PAGINA"_s).setValue(valorAtual(dados.Paginas, u"INDICE"_s));
    query.open();
    QStringList grupos;
    for (query.first(); !query.eof(); query.next()) {
        // A group kept as null and one kept as an empty text are the same group.
        const QString grupo = query.fieldByName(u"GRUPO"_s).asString();
        if (!grupos.contains(grupo))
            grupos.append(grupo);
    }
    return grupos;
}

void VisualLayout::MontaTelaVisual()
{
    LimpaUniverso();
    // What was drawn shows also when a refused write-back ends the drawing.
    const auto mostra = qScopeGuard([this] { emit layoutChanged(); });
    int top = 0;
    for (const QString &grupo : gruposDaPagina()) {
        montaGrupo(grupo, top);
        // The boxes touch: a first group with two lines is 60 * 2 + 20 = 140 high, so the second
        // starts at 140. montaGrupo appends exactly one box, which makes last() the one just
        // built.
        top += m_grupos.last().height;
    }
}

void VisualLayout::montaGrupo(const QString &grupo, int top)
{
    m_grupos.append({grupo, top, FirstRowTop, {}, {}});
    m_rows.filtraPorGrupo(grupo);
    db::Dataset &campos = m_window.dados().Campos;
    const QList<CampoDoLayout> lidos = leCampos(campos);

    // Empty at the start, so the first field opens a row even when its line is 0.
    std::optional<int> linhaAtual;
    int left = FirstLeft;
    for (const CampoDoLayout &campo : lidos) {
        GrupoCampos &box = m_grupos.last();
        // A row opens whenever the line differs from the previous field's, before unedited fields
        // are skipped. A line with only unedited fields therefore still takes up a row, and linhas
        // keeps matching the rows on screen.
        if (linhaAtual != campo.linha) {
            linhaAtual = campo.linha;
            box.linhas.append(campo.linha);
            box.height = RowPitch * int(box.linhas.size()) + FirstRowTop;
            left = FirstLeft;
        }
        if (!campo.editado)
            continue;
        // On the second row the top is 60 * 1 + 20 = 80. With a first field 3 columns wide, its
        // panel runs from 15 for 300 pixels and the next one starts at 15 + 300 + 1 = 316.
        const PainelCampo painel {campo.indice,
                                  campo.titulo,
                                  u"Linha:"_s + campo.linhaTexto + u", Coluna: "_s + campo.numeroTexto,
                                  left,
                                  RowPitch * (int(box.linhas.size()) - 1) + FirstRowTop,
                                  campo.comprimento * PixelsPerColumn};
        box.panels.append(painel);
        left += painel.width + Gap;
        // Only a changed place is written, so drawing an unchanged layout again leaves the rows
        // alone.
        if (difere(campo.posicaoLeft, painel.left) || difere(campo.posicaoWidth, painel.width))
            gravaPosicao(campos, painel);
    }
}

int VisualLayout::linhaDoDrop(const GrupoCampos &grupo, int top)
{
    // The row whose band holds the middle of the panel; a band runs from halfway to the row above
    // to halfway to the row below.
    const int meio = top + PainelCampo::Height / 2;
    // The first band starts at 20 + 25 - 30 = 15. A top of 49 has its middle at 74 and stays in
    // row 0, while 50 gives 75 and falls in row 1. Drops above the box count as row 0.
    const int bandaInicial = FirstRowTop + PainelCampo::Height / 2 - RowPitch / 2;
    const int linha = std::max(0, int(std::floor(double(meio - bandaInicial) / RowPitch)));
    if (grupo.linhas.isEmpty())
        return linha + 1;
    if (linha < grupo.linhas.size())
        return grupo.linhas.at(linha);
    return grupo.linhas.last() + (linha + 1 - int(grupo.linhas.size()));
}

void VisualLayout::PainelMouseDown(int, BotaoMouse botao, QPoint posicao)
{
    if (botao != BotaoMouse::Esquerdo)
        return;
    FDragging = true;
    FStartPos = posicao;
}

void VisualLayout::PainelMouseMove(int indice, QPoint posicao)
{
    if (!FDragging)
        return;
    PainelCampo *painel = painelMovel(indice);
    if (!painel)
        return;
    // The position is relative to the panel, so once the panel has shifted, the mouse is over
    // FStartPos again and the start point must stay as it is. Grabbed at x 10 and now at 30, the
    // panel moves 20 to the right.
    painel->left += posicao.x() - FStartPos.x();
    painel->top += posicao.y() - FStartPos.y();
    emit panelMoved(indice);
}

void VisualLayout::PainelMouseUp(int indice)
{
    FDragging = false;
    const GrupoCampos *grupo = grupoDoPainel(indice);
    // The box and panel are references into m_grupos, valid during solta because it changes only
    // the database. The redraw has to come after it; it also runs when the panel is not found.
    if (grupo)
        solta(*grupo, *painel(indice));
    MontaTelaVisual();
}

void VisualLayout::solta(const GrupoCampos &grupo, const PainelCampo &painel)
{
    repository::Dados &dados = m_window.dados();
    db::Dataset arrastado(dados.BancoProjeto, &dados.TransBancoProjeto);
    arrastado.selectSql().setLines({u"SELECT INDICE, PAGINA, TABELA, GRUPO, CAMPO, LINHA, POSICAOWIDTH"_s,
                                    u"FROM CAMPOS WHERE INDICE = :INDICE"_s});
    arrastado.param(u"INDICE"_s).setValue(painel.indice);
    arrastado.open();
    if (arrastado.isEmpty())
        return;

    // The other fields of the line the panel lands on, in their order; the dropped field goes among
    // them by the left it was dropped at, the others by their stored left.
    const int linhaNova = linhaDoDrop(grupo, painel.top);
    db::Dataset linha(dados.BancoProjeto, &dados.TransBancoProjeto);
    // COALESCE treats a null group as empty and a null line as 0, just as the drawing does. There
    // is no condition on MARCADO1, so unedited fields of the line are ordered and numbered too.
    linha.selectSql().setLines(
        {u"SELECT INDICE, POSICAOLEFT, POSICAOWIDTH FROM CAMPOS"_s,
         u"WHERE PAGINA = :PAGINA AND TABELA = :TABELA AND COALESCE(GRUPO, '') = :GRUPO"_s,
         u"AND COALESCE(LINHA, 0) = :LINHA AND INDICE <> :INDICE"_s, u"ORDER BY NUMERO, POSICAOLEFT"_s});
    linha.param(u"PAGINA"_s).setValue(arrastado.fieldByName(u"PAGINA"_s).value());
    linha.param(u"TABELA"_s).setValue(arrastado.fieldByName(u"TABELA"_s).value());
    linha.param(u"GRUPO"_s).setValue(arrastado.fieldByName(u"GRUPO"_s).asString());
    linha.param(u"LINHA"_s).setValue(linhaNova);
    linha.param(u"INDICE"_s).setValue(painel.indice);
    linha.open();
    QList<ParColunaRegistro> pares;
    for (linha.first(); !linha.eof(); linha.next())
        pares.append({linha.fieldByName(u"POSICAOLEFT"_s).asInteger(), linha.fieldByName(u"INDICE"_s).asInteger(),
                      linha.fieldByName(u"POSICAOWIDTH"_s).asInteger()});
    pares.append({painel.left, painel.indice, arrastado.fieldByName(u"POSICAOWIDTH"_s).asInteger()});
    // The sort is stable and the dropped field was appended last, so on an equal left it goes
    // after the fields already there.
    std::stable_sort(pares.begin(), pares.end(), [](const ParColunaRegistro &a, const ParColunaRegistro &b) {
        return a.ValorColuna < b.ValorColuna;
    });

    // A null line is written even when the new line is 0, though both read as 0.
    const QVariant linhaGuardada = arrastado.fieldByName(u"LINHA"_s).value();
    if (linhaGuardada.isNull() || linhaGuardada.toInt() != linhaNova)
        executa(dados, u"UPDATE CAMPOS SET LINHA = %1 WHERE INDICE = %2"_s.arg(linhaNova).arg(painel.indice));
    // Places the whole target line anew from the stored widths: 300, 200 and 100 give NUMERO 1, 2,
    // 3 and lefts 15, 316, 517. The line the field came from is not renumbered.
    int left = FirstLeft;
    for (qsizetype k = 0; k < pares.size(); ++k) {
        if (k > 0)
            left += pares.at(k - 1).largura + Gap;
        executa(dados, u"UPDATE CAMPOS SET NUMERO = %1, POSICAOLEFT = %2 WHERE INDICE = %3"_s.arg(k + 1).arg(left).arg(
                           pares.at(k).Registro));
    }
}

VisualLayout &installVisualLayout(FirebirdAsp &window)
{
    // The constructor makes the window the parent, which is how a later call finds the layout
    // among its direct children.
    if (auto *installed = window.findChild<VisualLayout *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    auto *rows = window.findChild<FieldRows *>(QString(), Qt::FindDirectChildrenOnly);
    if (!rows)
        throw std::logic_error("installVisualLayout: the field design is not installed");
    return *new VisualLayout(window, *rows);
}

LayoutDesign installLayoutDesign(FirebirdAsp &window)
{
    // The layout goes first, so a missing field design throws before the bulk commands are
    // installed.
    VisualLayout &layout = installVisualLayout(window);
    return {layout, installFieldBulkCommands(window)};
}

} // namespace pelmora::designer
