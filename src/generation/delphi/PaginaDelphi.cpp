/*
 * Generates the Delphi form of the current page as a pair of files. GeraPaginaPAS writes the unit
 * with its declarations and event code, GeraPaginaDFM the form file with the components, their
 * positions and the SQL. Both start from PaginaDelphi::daPaginaAtual and write nothing when it
 * yields no page. The files are tied by names alone, such as Db_ or IBDataSet1 before a field and
 * clt or x before a lookup table, so a name changed in one has to change in the other. The
 * database is reached through the data module Dados of the unit arquivos.
 */
#include "generation/delphi/PaginaDelphi.h"

#include "generation/delphi/ArquivoDoProjeto.h"
#include "generation/delphi/FormText.h"
#include "generation/delphi/PaginaModelo.h"
#include "generation/support/Figuras.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "repository/Dados.h"

#include <QList>

#include <algorithm>
#include <tuple>
#include <utility>

namespace pelmora::generation::delphi {

using namespace Qt::StringLiterals;

namespace {

// One button of the bottom panel. The form file takes position, tag, hint and tab order from it,
// the unit only the picture's file name.
struct Botao
{
    QString nome;
    QString figura;
    int left;
    int top;
    int tag;
    QString dica;
    int tabOrder;
};

// Built on the first call and kept until the program ends, so the references botao() returns stay
// valid. Within a group the buttons stand 41 apart, the width painelDosBotoes gives them: 183,
// 224, 265.
const QList<Botao> &botoes()
{
    static const QList<Botao> lista = {
        {u"Incluir"_s, u"Incluir.bmp"_s, 183, 18, 0, QString(), 0},
        {u"Alterar"_s, u"alterar.bmp"_s, 224, 18, 0, QString(), 1},
        {u"Excluir"_s, u"excluir.bmp"_s, 265, 18, 0, u"Excluir"_s, 2},
        {u"Confirmar"_s, u"gravar.bmp"_s, 320, 17, 0, QString(), 3},
        {u"NaoConfirmar"_s, u"cancelar.bmp"_s, 361, 17, 0, QString(), 4},
        {u"Button1"_s, u"primeiro.bmp"_s, 6, 18, 1, u"Primeiro Registro-Ctrl+Down"_s, 5},
        {u"Button2"_s, u"menosUm.bmp"_s, 47, 18, 2, u"Registro Anterior-Ctrl+Left"_s, 6},
        {u"Button3"_s, u"maisUm.bmp"_s, 88, 18, 3, u"Proximo Registro-Ctrl+Right"_s, 7},
        {u"Button4"_s, u"ultimo.bmp"_s, 129, 18, 4, u"Ultimo Registro-Ctrl+Up"_s, 8},
    };
    return lista;
}

// The buttons in the order FormCreate loads their pictures.
const QStringList OrdemDasFiguras = {u"Button1"_s, u"Button2"_s, u"Button3"_s, u"Button4"_s, u"Incluir"_s,
                                     u"Alterar"_s, u"Excluir"_s, u"Confirmar"_s, u"NaoConfirmar"_s};

// The result of the search is dereferenced unchecked, so the name has to be one in botoes(). The
// names in OrdemDasFiguras all are.
const Botao &botao(const QString &nome)
{
    return *std::find_if(botoes().cbegin(), botoes().cend(), [&](const Botao &b) { return b.nome == nome; });
}

// The width of a control whose COMPRIMENTOEDIT is empty.
int larguraPadrao(const CampoDelphi &campo, Controle controle)
{
    // An edit gets 7 per character: a field of size 40 becomes 280 wide, one without a size 121.
    // Kinds not named here get 0, so their width has to come from campo.comprimento.
    switch (controle) {
    case Controle::Combo:
    case Controle::Lookup: return 18;
    case Controle::Radio: return 20;
    case Controle::Edit: return campo.tamanho ? 7 * *campo.tamanho : 121;
    default: return 0;
    }
}

// The components the unit declares for a field of the page: a key field has its label and edit in
// the top panel, another form field its label (when it has one) and control.
QList<std::pair<QString, QString>> componentesDoCampo(const CampoDelphi &campo)
{
    // A key counts as an edit whatever its own control would be, because painelDasChaves draws
    // every key as one.
    const Controle controle = campo.chave ? Controle::Edit : controleDoCampo(campo);
    QList<std::pair<QString, QString>> lista;
    if (campo.chave || temRotulo(campo))
        lista += {u"Lb_"_s + campo.campo, u"TLabel"_s};
    if (controle != Controle::Nenhum)
        lista += {u"Db_"_s + campo.campo, classeDoControle(controle)};
    return lista;
}

// Index 7 with .pas gives Pagina7.pas. The unit heading in GeraPaginaPAS is built the same way,
// since Delphi wants unit and file to share their name.
QString nomeDoArquivo(const QString &indice, const QString &extensao)
{
    return u"Pagina"_s + indice + extensao;
}

// The label runs from 4 to 124, just short of the 130 where a control without its own left starts.
// AutoSize is off so that the right alignment works within the fixed width.
void rotulo(FormText &form, const CampoDelphi &campo, int top)
{
    form.begin(u"Lb_"_s + campo.campo, u"TLabel"_s);
    form.bounds(4, top, 120, 16);
    form.property(u"Alignment"_s, u"taRightJustify"_s);
    form.property(u"AutoSize"_s, u"False"_s);
    form.text(u"Caption"_s, campo.titulo);
    form.end();
}

// DataSource here is the component that conjuntoDeDados writes under that name, not a lookup's
// source.
void ligacao(FormText &form, const CampoDelphi &campo)
{
    form.text(u"DataField"_s, campo.campo);
    form.property(u"DataSource"_s, u"DataSource"_s);
}

// Drawn for glifoDuplo(), which reads 16 rows of 16 characters; any character other than # turns
// into background.
const QStringList Lupa = {
    u"................"_s, u"....#####......."_s, u"...#.....#......"_s, u"..#.......#....."_s,
    u"..#.......#....."_s, u"..#.......#....."_s, u"..#.......#....."_s, u"...#.....#......"_s,
    u"....######......"_s, u"..........##...."_s, u"...........##..."_s, u"............##.."_s,
    u".............##."_s, u"................"_s, u"................"_s, u"................"_s,
};

const QStringList Relogio = {
    u"................"_s, u".....######....."_s, u"....#......#...."_s, u"...#...#....#..."_s,
    u"..#....#.....#.."_s, u"..#....#.....#.."_s, u"..#....####...#."_s, u"..#...........#."_s,
    u"..#...........#."_s, u"...#.........#.."_s, u"....#.......#..."_s, u".....#######...."_s,
    u"................"_s, u"................"_s, u"................"_s, u"................"_s,
};

void painelDasChaves(FormText &form, const PaginaDelphi &pagina)
{
    form.begin(u"Panel9"_s, u"TPanel"_s);
    form.bounds(0, 0, 854, 26);
    form.property(u"Align"_s, u"alTop"_s);
    form.property(u"BevelOuter"_s, u"bvNone"_s);
    form.property(u"Color"_s, 12615808);
    form.property(u"Ctl3D"_s, u"False"_s);
    form.property(u"ParentCtl3D"_s, u"False"_s);
    form.property(u"TabOrder"_s, 0);
    // Counts the keys to place them one below the other: the first has its label at 4 and its edit
    // at 2, the second at 24 and 22.
    int n = 0;
    for (const CampoDelphi &campo : pagina.chaves()) {
        rotulo(form, campo, 20 * n + 4);
        form.begin(u"Db_"_s + campo.campo, classeDoControle(Controle::Edit));
        // Position and width set for the field win; the defaults apply only where they are empty.
        form.bounds(campo.esquerda.value_or(130), 20 * n + 2,
                campo.comprimento.value_or(larguraPadrao(campo, Controle::Edit)), 22);
        form.property(u"Ctl3D"_s, u"False"_s);
        ligacao(form, campo);
        form.property(u"ParentCtl3D"_s, u"False"_s);
        form.property(u"TabOrder"_s, 0);
        form.end();
        ++n;
    }
    // These two buttons carry their pictures inside the form file, while those of the bottom panel
    // are loaded from files when the form is created.
    for (const auto &[nome, left, top, width, height, dica, glifo] :
         {std::tuple {u"BotaoCodigo"_s, 210, 3, 21, 20, u"Busca pelo Codigo - F6"_s, &Lupa},
          std::tuple {u"BotaoAuditoria"_s, 740, 1, 23, 22, u"Auditoria - F12"_s, &Relogio}}) {
        form.begin(nome, u"TSpeedButton"_s);
        form.bounds(left, top, width, height);
        form.text(u"Hint"_s, dica);
        form.property(u"Flat"_s, u"True"_s);
        // Colour 15 is white in the palette of glifoDuplo().
        form.binary(u"Glyph.Data"_s, glifoDuplo(*glifo, 15));
        // Has to be 2, because the bitmap holds the normal and the disabled picture side by side;
        // with 1 the button would show both at once.
        form.property(u"NumGlyphs"_s, 2);
        form.property(u"ParentShowHint"_s, u"False"_s);
        form.property(u"ShowHint"_s, u"True"_s);
        form.end();
    }
    form.end();
}

// No size is written, so the label takes its size from the caption, as a TLabel does by default.
void rotuloDoRodape(FormText &form, const QString &nome, int left, const QString &texto)
{
    form.begin(nome, u"TLabel"_s);
    form.property(u"Left"_s, left);
    form.property(u"Top"_s, 2);
    form.text(u"Caption"_s, texto);
    form.end();
}

void painelDosBotoes(FormText &form)
{
    form.begin(u"PanelBottom"_s, u"TPanel"_s);
    // Starts where the central panel ends, 26 + 374 = 400, and reaches down to 462.
    form.bounds(0, 400, 854, 62);
    form.property(u"Align"_s, u"alBottom"_s);
    form.property(u"BevelInner"_s, u"bvRaised"_s);
    form.property(u"BevelOuter"_s, u"bvLowered"_s);
    form.font(u"clWindowText"_s, -12, u"MS Sans Serif"_s);
    form.property(u"ParentFont"_s, u"False"_s);
    form.property(u"TabOrder"_s, 1);
    // The bevels are dividing lines between the button groups. Bevel3 at 176 stands between
    // Button4, which ends at 129 + 41 = 170, and Incluir at 183; Bevel1 at 312 stands between the
    // end of Excluir at 306 and Confirmar at 320.
    for (const auto &[nome, left, top, height] :
         {std::tuple {u"Bevel3"_s, 176, 3, 62}, std::tuple {u"Bevel1"_s, 312, 1, 64}}) {
        form.begin(nome, u"TBevel"_s);
        form.bounds(left, top, 10, height);
        form.property(u"Shape"_s, u"bsLeftLine"_s);
        form.end();
    }
    rotuloDoRodape(form, u"Label13"_s, 8, u"Movimentação"_s);
    rotuloDoRodape(form, u"Label14"_s, 320, u"Confirmação"_s);
    rotuloDoRodape(form, u"Acao"_s, 184, u"Ação"_s);
    form.begin(u"Estado"_s, u"TLabel"_s);
    form.property(u"Tag"_s, 99);
    form.property(u"Left"_s, 95);
    form.property(u"Top"_s, 2);
    // Only the starting text; the generated DataSourceStateChange replaces it as the data set
    // changes state.
    form.text(u"Caption"_s, u"Navegando..."_s);
    form.font(u"clGreen"_s, -12, u"MS Sans Serif"_s, u"[fsBold]"_s);
    form.property(u"ParentFont"_s, u"False"_s);
    form.end();
    for (const Botao &b : botoes()) {
        form.begin(b.nome, u"TBitBtn"_s);
        // A tag of 0 is the default of the VCL and is left out, as is an empty hint below.
        if (b.tag != 0)
            form.property(u"Tag"_s, b.tag);
        form.bounds(b.left, b.top, 41, 40);
        form.property(u"Cursor"_s, u"crHandPoint"_s);
        if (!b.dica.isEmpty())
            form.text(u"Hint"_s, b.dica);
        // Excluir starts disabled and is enabled by DataSourceStateChange once the data set is
        // browsing.
        if (b.nome == u"Excluir"_s)
            form.property(u"Enabled"_s, u"False"_s);
        form.property(u"NumGlyphs"_s, 2);
        form.property(u"ParentShowHint"_s, u"False"_s);
        form.property(u"ShowHint"_s, u"True"_s);
        form.property(u"TabOrder"_s, b.tabOrder);
        // The handler has to exist in the unit under this very name. A button added to botoes()
        // therefore also needs its entries in the component, method and action lists of
        // GeraPaginaPAS.
        form.property(u"OnClick"_s, b.nome + u"Click"_s);
        form.end();
    }
    form.end();
}

// Writes one control of the central panel. `y` is the slot painelCentral has reached and counts
// only when the field has no top of its own: slot 3 gives 3 * 20 + 2 = 62.
void controle(FormText &form, const CampoDelphi &campo, Controle tipo, int y)
{
    form.begin(u"Db_"_s + campo.campo, classeDoControle(tipo));
    const int largura = campo.comprimento.value_or(larguraPadrao(campo, tipo));
    // A dropDownCount of 5 gives a height of 100, an empty one 0.
    const int linhas = 20 * campo.dropDownCount.value_or(0);
    // Heights indexed by the number of the enumerator, so the entries have to follow the order of
    // Controle, and a new kind needs an entry at its place. The fourth grows with the values:
    // three of them give 66.
    const int alturas[] = {0, linhas, 22, 22 * int(campo.valores.size()), linhas, linhas, 21, 22};
    form.bounds(campo.esquerda.value_or(130), campo.topo.value_or(20 * y + 2), largura, alturas[int(tipo)]);
    switch (tipo) {
    case Controle::Memo:
    case Controle::Edit:
        form.property(u"Ctl3D"_s, u"False"_s);
        form.property(u"ParentCtl3D"_s, u"False"_s);
        break;
    case Controle::Combo:
        form.property(u"Ctl3D"_s, u"False"_s);
        // The open list shows 15 rows for each combo; campo.dropDownCount does not reach this
        // property.
        form.property(u"DropDownCount"_s, 15);
        form.property(u"ItemHeight"_s, 16);
        form.strings(u"Items.Strings"_s, campo.valores);
        form.property(u"ParentCtl3D"_s, u"False"_s);
        break;
    case Controle::Radio:
        form.text(u"Caption"_s, campo.titulo);
        // The same list serves as captions and as values, so the text the user picks is the text
        // stored in the field.
        form.strings(u"Items.Strings"_s, campo.valores);
        form.strings(u"Values.Strings"_s, campo.valores);
        break;
    case Controle::CheckBox:
        form.text(u"Caption"_s, campo.titulo);
        // The two texts stand for the ticked and the empty box in the database field.
        form.text(u"ValueChecked"_s, campo.valorChecado);
        form.text(u"ValueUnchecked"_s, campo.valorNaoChecado);
        break;
    case Controle::Lookup:
        form.property(u"DropDownRows"_s, 15);
        form.text(u"KeyField"_s, campo.campoChave);
        form.text(u"ListField"_s, campo.mostrarCampo);
        // Has to match the source conjuntoDeDados writes for the lookup table, an x followed by
        // the table's name.
        form.property(u"ListSource"_s, u'x' + campo.tabelaOrigem);
        break;
    case Controle::Imagem:
    case Controle::Nenhum:
        break;
    }
    // An image gets no DataField or DataSource; the other kinds are bound to the page's data set.
    if (tipo != Controle::Imagem)
        ligacao(form, campo);
    form.end();
}

void painelCentral(FormText &form, const PaginaDelphi &pagina)
{
    form.begin(u"PanelCentral"_s, u"TPanel"_s);
    form.bounds(0, 26, 854, 374);
    form.property(u"Align"_s, u"alClient"_s);
    form.property(u"BevelOuter"_s, u"bvNone"_s);
    form.property(u"TabOrder"_s, 2);
    // Counts slots of 20, not fields, because a check box takes more than one.
    int y = 0;
    for (const CampoDelphi &campo : pagina.campos()) {
        // Keys are left out here because painelDasChaves has already written them; a second
        // component of the same name would clash.
        if (!campo.noFormulario || campo.chave)
            continue;
        if (temRotulo(campo))
            rotulo(form, campo, 20 * y + 4);
        const Controle tipo = controleDoCampo(campo);
        if (tipo != Controle::Nenhum)
            controle(form, campo, tipo, y);
        // The slot is used up even if the field has no control or a top of its own. A check box in
        // slot 3 sends the next field to slot 5, where its default top is 102.
        y += tipo == Controle::CheckBox ? 2 : 1;
    }
    form.end();
}

void campoPersistente(FormText &form, const CampoDelphi &campo)
{
    const QString classe = classeDoCampoPersistente(campo.tipo);
    // A type without a field class gets no persistent field. GeraPaginaPAS makes the same test, so
    // it declares none either.
    if (classe.isEmpty())
        return;
    form.begin(u"IBDataSet1"_s + campo.campo, classe);
    form.text(u"DisplayLabel"_s, campo.titulo);
    form.text(u"FieldName"_s, campo.campo);
    form.text(u"Origin"_s, campo.origem);
    // Only an exact capital S makes the field required; an empty or any other value gives False.
    form.property(u"Required"_s, campo.obrigatorio == u"S"_s ? u"True"_s : u"False"_s);
    const bool texto = classe == u"TIBStringField"_s;
    // The edit mask goes to string fields and to the types 9, 11 and 36. A string that has both a
    // mask and a display format therefore keeps the mask alone.
    if ((texto || QList<int> {9, 11, 36}.contains(campo.tipo)) && !campo.mascaras.isEmpty())
        form.text(u"EditMask"_s, campo.mascaras);
    // A string field has no display format.
    if (!texto && QList<int> {9, 11, 36}.contains(campo.tipo) && !campo.displayFormat.isEmpty())
        form.text(u"DisplayFormat"_s, campo.displayFormat);
    // Size is written for strings only, and only when the page knows it.
    if (texto && campo.tamanho)
        form.property(u"Size"_s, *campo.tamanho);
    form.end();
}

void conjuntoDeDados(FormText &form, const PaginaDelphi &pagina)
{
    // Each lookup table gets a query and a data source on top of it: CIDADES becomes cltCIDADES
    // and xCIDADES. The queries are not active in the form file; the generated FormActivate opens
    // them.
    for (const Lookup &lookup : pagina.lookups()) {
        form.begin(u"clt"_s + lookup.tabela, u"TIBQuery"_s);
        // Refers to the components that GeraArquivosDFM puts into the data module Dados, so the
        // lookups and the page share one connection and one transaction.
        form.property(u"Database"_s, u"Dados.IBDatabase1"_s);
        form.property(u"Transaction"_s, u"Dados.IBTransaction1"_s);
        form.property(u"BufferChunks"_s, 1000);
        form.property(u"CachedUpdates"_s, u"False"_s);
        form.strings(u"SQL.Strings"_s, {lookup.selectSql()});
        form.property(u"Left"_s, 900);
        form.property(u"Top"_s, 48);
        form.end();
        form.begin(u'x' + lookup.tabela, u"TDataSource"_s);
        form.property(u"DataSet"_s, u"clt"_s + lookup.tabela);
        form.property(u"Left"_s, 1025);
        form.property(u"Top"_s, 48);
        form.end();
    }
    form.begin(u"DataSource"_s, u"TDataSource"_s);
    form.property(u"DataSet"_s, u"IBDataSet1"_s);
    // This event drives the enabling of the buttons and the text of Estado; without it both would
    // stay as the form file sets them.
    form.property(u"OnStateChange"_s, u"DataSourceStateChange"_s);
    form.property(u"Left"_s, 784);
    form.property(u"Top"_s, 48);
    form.end();
    form.begin(u"IBDataSet1"_s, u"TIBDataSet"_s);
    form.property(u"Database"_s, u"Dados.IBDatabase1"_s);
    form.property(u"Transaction"_s, u"Dados.IBTransaction1"_s);
    form.property(u"AfterPost"_s, u"IBDataSet1AfterPost"_s);
    form.property(u"BufferChunks"_s, 1000);
    form.property(u"CachedUpdates"_s, u"False"_s);
    // Each statement is passed as a list of one entry. The data set uses the first three to
    // delete, insert and re-read a single row, SelectSQL to open and ModifySQL to save an edited
    // row.
    form.strings(u"DeleteSQL.Strings"_s, {pagina.deleteSql()});
    form.strings(u"InsertSQL.Strings"_s, {pagina.insertSql()});
    form.strings(u"RefreshSQL.Strings"_s, {pagina.refreshSql()});
    form.strings(u"SelectSQL.Strings"_s, {pagina.selectSql()});
    form.strings(u"ModifySQL.Strings"_s, {pagina.modifySql()});
    form.property(u"Left"_s, 720);
    form.property(u"Top"_s, 48);
    // The fields are written before the data set's end() because they are its children in the form
    // file.
    for (const CampoDelphi &campo : pagina.lidos())
        campoPersistente(form, campo);
    form.end();
}

} // namespace

// Builds the unit from top to bottom in one buffer: uses clause, form class, event code. Saving
// and copying the pictures come last.
void GeraPaginaPAS(GenerationContext &context)
{
    const QString indice = texto(context.dados.Paginas, u"INDICE"_s);
    const std::optional<PaginaDelphi> pagina = PaginaDelphi::daPaginaAtual(context, nomeDoArquivo(indice, u".pas"_s));
    // Without a page neither the unit is written nor a picture copied.
    if (!pagina)
        return;
    const QString P = pagina->indice();
    const QList<Lookup> lookups = pagina->lookups();
    LineBuffer pas;
    // IBX.IBQuery joins the uses clause only when the page has lookups, since TIBQuery is declared
    // for nothing else.
    pas << u"unit Pagina"_s + P + u';' << QString() << u"interface"_s << QString() << u"uses"_s
        << u"  Windows, Messages, SysUtils, Variants, Classes, Graphics, Controls, Forms,"_s
        << (lookups.isEmpty()
                ? u"  StdCtrls, Buttons, ExtCtrls, Mask, DBCtrls, Dialogs, DB, IBX.IBCustomDataSet, Global; "_s
                : u"  StdCtrls, Buttons, ExtCtrls, Mask, DBCtrls, Dialogs, DB, IBX.IBCustomDataSet, IBX.IBQuery, Global; "_s)
        << QString() << u"type"_s << u"  TForm"_s + P + u" = class(TForm)"_s;
    // Name and class of the components the form class declares. The VCL connects such a field to
    // its component by name when the form is loaded, so each pair has to agree with what
    // GeraPaginaDFM writes.
    QList<std::pair<QString, QString>> componentes = {
        {u"BotaoCodigo"_s, u"TSpeedButton"_s}, {u"BotaoAuditoria"_s, u"TSpeedButton"_s},
        {u"PanelBottom"_s, u"TPanel"_s},       {u"Bevel3"_s, u"TBevel"_s},
        {u"Bevel1"_s, u"TBevel"_s},            {u"Label13"_s, u"TLabel"_s},
        {u"Label14"_s, u"TLabel"_s},           {u"Acao"_s, u"TLabel"_s},
        {u"Estado"_s, u"TLabel"_s},
    };
    for (const QString &nome : {u"Button2"_s, u"Button3"_s, u"Incluir"_s, u"Alterar"_s, u"Excluir"_s, u"Confirmar"_s,
                                u"NaoConfirmar"_s, u"Button4"_s, u"Button1"_s})
        componentes += {nome, u"TBitBtn"_s};
    componentes += {u"PanelCentral"_s, u"TPanel"_s};
    // Only keys and fields on the form get a label and a control declared, the same fields the two
    // panels draw.
    for (const CampoDelphi &campo : pagina->campos()) {
        if (campo.noFormulario || campo.chave)
            componentes += componentesDoCampo(campo);
    }
    componentes += {u"IBDataSet1"_s, u"TIBDataSet"_s};
    // A second pass, so that the persistent fields follow the data set they belong to.
    for (const CampoDelphi &campo : pagina->campos()) {
        const QString classe = classeDoCampoPersistente(campo.tipo);
        if ((campo.noFormulario || campo.chave) && !classe.isEmpty())
            componentes += {u"IBDataSet1"_s + campo.campo, classe};
    }
    for (const Lookup &lookup : lookups)
        componentes += {{u"clt"_s + lookup.tabela, u"TIBQuery"_s}, {u'x' + lookup.tabela, u"TDataSource"_s}};
    componentes += {u"DataSource"_s, u"TDataSource"_s};
    for (const auto &[nome, classe] : componentes)
        pas << u"    "_s + nome + u": "_s + classe + u';';
    // These methods stand in the published part at the head of the class, where the form loader
    // looks up the event names of the form file. A name missing here makes loading the form fail.
    for (const QString &metodo : {u"FormCreate"_s, u"FormActivate"_s, u"DataSourceStateChange"_s, u"IncluirClick"_s,
                                  u"AlterarClick"_s, u"ExcluirClick"_s, u"ConfirmarClick"_s, u"NaoConfirmarClick"_s,
                                  u"Button1Click"_s, u"Button2Click"_s, u"Button3Click"_s, u"Button4Click"_s})
        pas << u"    procedure "_s + metodo + u"(Sender: TObject);"_s;
    // The unit arquivos is used in the implementation part; it brings the variable Dados that the
    // commit after a post needs.
    pas << u"    procedure IBDataSet1AfterPost(DataSet: TDataSet);"_s << u"  private"_s << u"  public"_s << u"  end;"_s
        << QString() << u"var"_s << u"  Form"_s + P + u": TForm"_s + P + u';' << QString() << u"implementation"_s
        << QString() << u"{$R *.dfm}"_s << QString() << u"uses arquivos;"_s << QString();

    const QString classe = u"TForm"_s + P;
    pas << u"procedure "_s + classe + u".FormCreate(Sender: TObject);"_s << u"begin"_s;
    // Each button loads its picture only if CarregaFigura accepts the file name, so a refused
    // picture leaves the button without an image and the form still opens.
    for (const QString &nome : OrdemDasFiguras) {
        const QString figura = botao(nome).figura;
        // Pads the line so that "then" stands in one column: gravar.bmp with 10 characters gets 4
        // blanks, cancelar.bmp with 12 gets 2. At least one blank always remains.
        pas << u"    if CarregaFigura( '"_s + figura + u"' )"_s + QString(qMax(1, 14 - int(figura.size())), u' ')
                   + u"then "_s + nome + u".Glyph.LoadFromFile( ExtractFilePath( Application.ExeName ) + 'figuras\\"_s
                   + figura + u"' );"_s;
    }
    pas << u"    if not IBDataSet1.Prepared then IBDataSet1.Prepare;"_s << u"    IBDataSet1.Open;"_s << u"end;"_s
        << QString();
    pas << u"procedure "_s + classe + u".FormActivate(Sender: TObject);"_s << u"begin"_s;
    // Closing and opening the lookup queries on each activation makes rows added in another window
    // appear in the lists when the user comes back.
    for (const Lookup &lookup : lookups)
        pas << u"    clt"_s + lookup.tabela + u".Close;"_s << u"    clt"_s + lookup.tabela + u".Open;"_s;
    pas << u"end;"_s << QString();
    pas << u"procedure "_s + classe + u".DataSourceStateChange(Sender: TObject);"_s << u"begin"_s;
    // Moving, inserting, editing and deleting are possible only while browsing; the two buttons
    // below only during an insert or edit. In any other state, such as a closed data set, all nine
    // are disabled.
    for (const QString &nome : {u"Button1"_s, u"Button2"_s, u"Button3"_s, u"Button4"_s, u"Incluir"_s, u"Alterar"_s,
                                u"Excluir"_s})
        pas << u"    "_s + nome + u".Enabled := DataSource.State = dsBrowse;"_s;
    for (const QString &nome : {u"Confirmar"_s, u"NaoConfirmar"_s})
        pas << u"    "_s + nome + u".Enabled := DataSource.State in [dsInsert, dsEdit];"_s;
    // The case has no else branch, so a state not listed leaves the last text standing.
    pas << u"    case DataSource.State of"_s << u"      dsInsert: Estado.Caption := 'Incluindo...';"_s
        << u"      dsEdit: Estado.Caption := 'Editando...';"_s << u"      dsBrowse: Estado.Caption := 'Navegando...';"_s
        << u"    end;"_s << u"end;"_s << QString();
    // The nine click handlers differ only in the data set method they call, so each pair yields
    // one procedure: Button3Click calls Next.
    for (const auto &[metodo, acao] :
         {std::pair {u"IncluirClick"_s, u"Append"_s}, std::pair {u"AlterarClick"_s, u"Edit"_s},
          std::pair {u"ExcluirClick"_s, u"Delete"_s}, std::pair {u"ConfirmarClick"_s, u"Post"_s},
          std::pair {u"NaoConfirmarClick"_s, u"Cancel"_s}, std::pair {u"Button1Click"_s, u"First"_s},
          std::pair {u"Button2Click"_s, u"Prior"_s}, std::pair {u"Button3Click"_s, u"Next"_s},
          std::pair {u"Button4Click"_s, u"Last"_s}})
        pas << u"procedure "_s + classe + u'.' + metodo + u"(Sender: TObject);"_s << u"begin"_s
            << u"    DataSource.DataSet."_s + acao + u';' << u"end;"_s << QString();
    // CommitRetaining makes the posted row permanent without ending the transaction context, so
    // the other data sets on the shared transaction stay open.
    pas << u"procedure "_s + classe + u".IBDataSet1AfterPost(DataSet: TDataSet);"_s << u"var"_s
        << u"    Marca: TBookmark;"_s << u"begin"_s << u"    Dados.IBTransaction1.CommitRetaining;"_s
        << u"    Marca := IBDataSet1.GetBookmark;"_s << u"    IBDataSet1.Close;"_s << u"    IBDataSet1.Open;"_s
        << u"    IBDataSet1.GotoBookmark( Marca );"_s << u"    IBDataSet1.FreeBookmark( Marca );"_s << u"end;"_s
        << QString() << u"end."_s;
    // Saved before the pictures are copied, so an error while saving leaves the picture folder
    // untouched.
    gravaNoProjeto(context, nomeDoArquivo(P, u".pas"_s), pas.lines());
    // The folder figuras is the one named in the generated FormCreate, so the two have to change
    // together.
    for (const QString &nome : OrdemDasFiguras)
        CopiaFigura(context, botao(nome).figura, QString(), u"figuras"_s);
}

// Writes the form and everything on it between one begin() and its end(), so the helpers called in
// between add their objects as children of the form. The pictures of the bottom buttons are left
// to GeraPaginaPAS.
void GeraPaginaDFM(GenerationContext &context)
{
    const QString indice = texto(context.dados.Paginas, u"INDICE"_s);
    const std::optional<PaginaDelphi> pagina = PaginaDelphi::daPaginaAtual(context, nomeDoArquivo(indice, u".dfm"_s));
    if (!pagina)
        return;
    const QString P = pagina->indice();
    FormText form;
    // Object and class name have to equal the variable and the class of the unit; index 7 gives
    // Form7 and TForm7.
    form.begin(u"Form"_s + P, u"TForm"_s + P);
    form.bounds(270, 149, 870, 500);
    form.text(u"Caption"_s, u"Form"_s + P);
    form.property(u"Color"_s, u"clBtnFace"_s);
    form.font(u"clWindowText"_s, -11, u"System"_s);
    // An MDI child opens only inside a main form of style fsMDIForm, which the client's project
    // has to provide.
    form.property(u"FormStyle"_s, u"fsMDIChild"_s);
    form.property(u"OldCreateOrder"_s, u"False"_s);
    form.property(u"Position"_s, u"poScreenCenter"_s);
    form.property(u"Visible"_s, u"True"_s);
    form.property(u"WindowState"_s, u"wsMaximized"_s);
    form.property(u"OnActivate"_s, u"FormActivate"_s);
    form.property(u"OnCreate"_s, u"FormCreate"_s);
    form.property(u"PixelsPerInch"_s, 96);
    form.property(u"TextHeight"_s, 13);
    // The three panels are written in their tab order, 0, 1 and 2, followed by the components that
    // are not visible on the form.
    painelDasChaves(form, *pagina);
    painelDosBotoes(form);
    painelCentral(form, *pagina);
    conjuntoDeDados(form, *pagina);
    form.end();
    gravaNoProjeto(context, nomeDoArquivo(P, u".dfm"_s), form.lines());
}

} // namespace pelmora::generation::delphi
