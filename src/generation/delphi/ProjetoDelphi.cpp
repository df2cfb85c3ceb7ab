/*
 * Writes the frame of the generated Delphi client: the project file with its config.ini, the main
 * form Principal as form file and unit, and the helper unit global. The writers that need the menu
 * each build a MenuDelphi from the same Menu rows, so component names, handler names and item
 * positions agree between the files as long as the rows do not change between the calls. Fixed
 * Pascal comes from the raw strings, the variable parts are put between them, and gravaNoProjeto
 * takes the finished lines. The generated main form calls functions of global, so the files belong
 * together.
 */
#include "generation/delphi/ProjetoDelphi.h"

#include "designer/FirebirdAsp.h"
#include "generation/delphi/ArquivoDoProjeto.h"
#include "generation/delphi/FormText.h"
#include "generation/support/Figuras.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"

#include <QFileInfo>
#include <QHash>
#include <QList>

#include <algorithm>

namespace pelmora::generation::delphi {

using namespace Qt::StringLiterals;

namespace {

const QString SemPagina = u"Favor Deletar item do Menu e recria-lo novamente"_s;

struct ItemDoMenu
{
    QString nome; // the component and, with "Click", its handler
    QString descricao;
    QString pagina; // empty: the item opens nothing
    int grupo;      // the group's position in the main menu, from 0
    int posicao;    // the item's position in its group, from 0
};

struct GrupoDoMenu
{
    QString nome;
    QString descricao;
    QList<ItemDoMenu> itens;
    bool sair = false; // the group ends with "-" and "&Sair"
};

// The main menu as the Menu rows give it: a group for each run of rows with one HORIZONTAL, an item
// for each of its rows whose VERTICAL is not 0. A name that would repeat gets "_" and a number.
class MenuDelphi
{
public:
    // The rows are read into memory first, which leaves the dataset at its end, because the
    // grouping has to look at the row after a run. Only neighbouring rows form a group: HORIZONTAL
    // 0, 1, 0 gives three groups, the last named MenuPrincipal0_1.
    explicit MenuDelphi(db::Dataset &menu)
    {
        struct Linha
        {
            int horizontal;
            int vertical;
            QString descricao;
            QString pagina;
        };
        QList<Linha> linhas;
        for (menu.first(); !menu.eof(); menu.next())
            linhas += {inteiro(menu, u"HORIZONTAL"_s), inteiro(menu, u"VERTICAL"_s), texto(menu, u"DESCRICAO"_s),
                       texto(menu, u"PAGINA"_s).trimmed()};
        bool sairPosto = false;
        // There is no increment here: the inner loop moves i past the whole run, and by at least
        // one row, since horizontal was taken from row i itself.
        for (qsizetype i = 0; i < linhas.size();) {
            const int horizontal = linhas.at(i).horizontal;
            GrupoDoMenu grupo;
            grupo.nome = unico(u"MenuPrincipal%1"_s.arg(horizontal));
            // The run's first row gives the caption whatever its VERTICAL is. Rows 0/0 Arquivo,
            // 0/1 Clientes and 0/2 Vendas give the group Arquivo with the items SubMenu0_0 and
            // SubMenu0_1.
            grupo.descricao = linhas.at(i).descricao;
            for (; i < linhas.size() && linhas.at(i).horizontal == horizontal; ++i) {
                const Linha &linha = linhas.at(i);
                if (linha.vertical == 0)
                    continue;
                // Both sizes are taken before the append, so they are the indexes the item will
                // have in the running menu. Gaps in VERTICAL show in the name but not in the
                // position: 1 and 5 give SubMenu0_0 and SubMenu0_4 at positions 0 and 1.
                grupo.itens += {unico(u"SubMenu%1_%2"_s.arg(horizontal).arg(linha.vertical - 1)), linha.descricao,
                                linha.pagina, int(m_grupos.size()), int(grupo.itens.size())};
            }
            // One group alone gets the exit entry, because its two components have fixed names. It
            // is the first group followed by a run with HORIZONTAL 1, or else the last group: runs
            // 0, 1, 2 put it in the first, runs 1, 2, 3 in the last.
            if (!sairPosto && (i == linhas.size() || linhas.at(i).horizontal == 1)) {
                grupo.sair = true;
                sairPosto = true;
            }
            m_grupos += grupo;
        }
    }

    const QList<GrupoDoMenu> &grupos() const { return m_grupos; }

    QList<ItemDoMenu> itens() const
    {
        QList<ItemDoMenu> todos;
        for (const GrupoDoMenu &grupo : m_grupos)
            todos += grupo.itens;
        return todos;
    }

    // The pages the items open, each once, in menu order.
    QStringList paginas() const
    {
        // Two items may open the same page, but Pascal does not accept a unit twice in one uses
        // clause.
        QStringList lista;
        for (const ItemDoMenu &item : itens()) {
            if (!item.pagina.isEmpty() && !lista.contains(item.pagina))
                lista += item.pagina;
        }
        return lista;
    }

    // False when the menu has no rows, as there is then no group to hold the exit entry.
    bool temSair() const
    {
        return std::any_of(m_grupos.cbegin(), m_grupos.cend(), [](const GrupoDoMenu &g) { return g.sair; });
    }

private:
    QString unico(const QString &nome)
    {
        // The count before this use decides: the first use keeps the name, the second gets _1, the
        // third _2. Two components of one form cannot share a name.
        const int vezes = m_usados[nome]++;
        return vezes == 0 ? nome : nome + u"_%1"_s.arg(vezes);
    }

    QList<GrupoDoMenu> m_grupos;
    QHash<QString, int> m_usados;
};

// Sixteen strings of sixteen characters, one for each row of the picture, drawing an arrow that
// points left.
const QStringList SetaVoltar = {
    u"................"_s, u"................"_s, u"......#........."_s, u".....##........."_s,
    u"....###........."_s, u"...############."_s, u"..#############."_s, u".##############."_s,
    u"..#############."_s, u"...############."_s, u"....###........."_s, u".....##........."_s,
    u"......#........."_s, u"................"_s, u"................"_s, u"................"_s,
};

// The left position sets the order on screen, not the order of the calls: 4, 28, 52 and 76 are 24
// apart, one pixel more than the button's width. Enabled is written only when False, because True
// is Delphi's default.
void botaoInternet(FormText &form, const QString &nome, int left, const QString &dica, bool habilitado = true)
{
    form.begin(nome, u"TSpeedButton"_s);
    form.bounds(left, 3, 23, 22);
    form.text(u"Hint"_s, dica);
    if (!habilitado)
        form.property(u"Enabled"_s, u"False"_s);
    form.property(u"Flat"_s, u"True"_s);
    form.property(u"ParentShowHint"_s, u"False"_s);
    form.property(u"ShowHint"_s, u"True"_s);
    form.end();
}

// Each begin stays open until its end, so what is written between them becomes a child of that
// panel. Image2 comes first to lie behind the labels, which are transparent. The widths add up to
// the panel's: 750 for Image2, 29 for Panel3 and 75 for PanelIcones make 854.
void painelAtalho(FormText &form, const QString &titulo, const QString &credito)
{
    form.begin(u"PanelAtalho"_s, u"TPanel"_s);
    form.bounds(0, 0, 854, 42);
    form.property(u"Align"_s, u"alTop"_s);
    form.property(u"BevelOuter"_s, u"bvNone"_s);
    form.property(u"Color"_s, u"clBlack"_s);
    form.property(u"TabOrder"_s, 0);
    form.begin(u"Image2"_s, u"TImage"_s);
    form.bounds(0, 0, 750, 42);
    form.property(u"Align"_s, u"alClient"_s);
    form.property(u"Stretch"_s, u"True"_s);
    form.end();
    form.begin(u"LabelTopo"_s, u"TLabel"_s);
    form.bounds(51, -1, 249, 26);
    form.text(u"Caption"_s, titulo);
    form.font(u"clYellow"_s, -24, u"Times New Roman"_s, u"[fsBold]"_s);
    form.property(u"ParentFont"_s, u"False"_s);
    form.property(u"Transparent"_s, u"True"_s);
    form.end();
    form.begin(u"Casa"_s, u"TSpeedButton"_s);
    form.bounds(3, 3, 43, 37);
    form.property(u"Cursor"_s, u"crHandPoint"_s);
    form.text(u"Hint"_s, u"Tela Inicial"_s);
    form.property(u"Flat"_s, u"True"_s);
    form.property(u"ParentShowHint"_s, u"False"_s);
    form.property(u"ShowHint"_s, u"True"_s);
    form.property(u"OnClick"_s, u"CasaClick"_s);
    form.end();
    form.begin(u"Label1"_s, u"TLabel"_s);
    form.bounds(51, 23, 157, 15);
    form.text(u"Caption"_s, credito);
    form.font(u"clSilver"_s, -13, u"Times New Roman"_s);
    form.property(u"ParentFont"_s, u"False"_s);
    form.property(u"Transparent"_s, u"True"_s);
    form.end();
    form.begin(u"PanelIcones"_s, u"TPanel"_s);
    form.bounds(779, 0, 75, 42);
    form.property(u"Align"_s, u"alRight"_s);
    form.property(u"TabOrder"_s, 0);
    form.begin(u"Imagem"_s, u"TImage"_s);
    form.bounds(1, 0, 74, 42);
    form.property(u"Align"_s, u"alRight"_s);
    form.property(u"Stretch"_s, u"True"_s);
    form.end();
    form.end();
    form.begin(u"Panel3"_s, u"TPanel"_s);
    form.bounds(750, 0, 29, 42);
    form.property(u"Align"_s, u"alRight"_s);
    form.property(u"TabOrder"_s, 1);
    form.begin(u"SpeedButton6"_s, u"TSpeedButton"_s);
    form.bounds(3, 6, 22, 30);
    form.text(u"Hint"_s, u"Retorna p/ Tela Anterior"_s);
    form.property(u"Flat"_s, u"True"_s);
    form.binary(u"Glyph.Data"_s, glifoDuplo(SetaVoltar, 12));
    // Tells Delphi that the picture holds two images side by side, so it has to agree with what
    // glifoDuplo draws.
    form.property(u"NumGlyphs"_s, 2);
    form.property(u"ParentShowHint"_s, u"False"_s);
    form.property(u"ShowHint"_s, u"True"_s);
    form.end();
    form.end();
    form.end();
}

// Fills the client area below the 42 pixel top panel. The address bar is written invisible, yet it
// is still needed: its URLs box holds the address that FindAddress reads in the generated unit.
void painelPrincipal(FormText &form, const QString &endereco)
{
    form.begin(u"PanelPrincipal"_s, u"TPanel"_s);
    form.bounds(0, 42, 854, 400);
    form.property(u"Align"_s, u"alClient"_s);
    form.property(u"BevelOuter"_s, u"bvNone"_s);
    form.property(u"Color"_s, 16744576);
    form.property(u"TabOrder"_s, 1);
    form.begin(u"WebBrowser1"_s, u"TWebBrowser"_s);
    form.bounds(0, 29, 854, 400);
    form.property(u"Align"_s, u"alClient"_s);
    form.property(u"TabOrder"_s, 0);
    form.end();
    form.begin(u"PanelInternet"_s, u"TPanel"_s);
    form.bounds(0, 0, 949, 29);
    form.property(u"Align"_s, u"alTop"_s);
    form.property(u"TabOrder"_s, 1);
    form.property(u"Visible"_s, u"False"_s);
    form.begin(u"Label7"_s, u"TLabel"_s);
    form.bounds(128, 8, 46, 13);
    form.text(u"Caption"_s, u"Endereço"_s);
    form.end();
    form.begin(u"TrabOffline"_s, u"TSpeedButton"_s);
    form.bounds(696, 3, 120, 22);
    form.text(u"Caption"_s, u"Trabalhar off-line"_s);
    form.property(u"Flat"_s, u"True"_s);
    form.end();
    botaoInternet(form, u"SpeedButton1"_s, 52, u"Atualizar"_s);
    botaoInternet(form, u"SpeedButton2"_s, 76, u"Parar"_s, false);
    botaoInternet(form, u"SpeedButton16"_s, 28, u"Avançar"_s);
    botaoInternet(form, u"SpeedButton10"_s, 4, u"Voltar"_s);
    form.begin(u"URLs"_s, u"TComboBox"_s);
    form.bounds(176, 4, 513, 21);
    form.text(u"Hint"_s, u"URL"_s);
    form.property(u"Color"_s, 9830399);
    form.property(u"ItemHeight"_s, 13);
    form.property(u"ParentShowHint"_s, u"False"_s);
    form.property(u"ShowHint"_s, u"True"_s);
    form.property(u"TabOrder"_s, 0);
    form.text(u"Text"_s, endereco);
    form.end();
    form.end();
    form.end();
}

// The menu items are written as literal lines, so captions must pass through pascalQuoted here.
// The separator and exit entry come after the group's own items; placed before them, they would
// shift the positions that the click handlers use.
void menuPrincipal(FormText &form, const MenuDelphi &menu)
{
    form.begin(u"MainMenu1"_s, u"TMainMenu"_s);
    form.property(u"Left"_s, 24);
    form.property(u"Top"_s, 56);
    for (const GrupoDoMenu &grupo : menu.grupos()) {
        form.literal(u"    object "_s + grupo.nome + u": TMenuItem"_s);
        form.literal(u"       Caption = "_s + pascalQuoted(grupo.descricao));
        for (const ItemDoMenu &item : grupo.itens) {
            form.literal(u"       object "_s + item.nome + u" : TMenuItem"_s);
            form.literal(u"           Caption = "_s + pascalQuoted(item.descricao));
            // GeraPrincipalPAS writes a handler under this same test. A form file that names a
            // method its class lacks fails to load.
            if (!item.pagina.isEmpty())
                form.literal(u"           OnClick = "_s + item.nome + u"Click"_s);
            form.literal(u"       end"_s);
        }
        if (grupo.sair) {
            form.literal(u"       object TracoMenu: TMenuItem"_s);
            form.literal(u"           Caption = '-'"_s);
            form.literal(u"       end"_s);
            form.literal(u"       object Sair1: TMenuItem"_s);
            form.literal(u"           Caption = '&Sair'"_s);
            form.literal(u"           OnClick = Sair1Click"_s);
            form.literal(u"       end"_s);
        }
        form.literal(u"    end"_s);
    }
    form.end();
}

// Both the URLs box in the form file and HomePageRequest in the unit take their address from here,
// so the two agree.
QString paginaInicial(GenerationContext &context)
{
    return designer::paginaInicial(context.dados.Configx);
}

} // namespace

// The first form created becomes the application's main form, so Principal has to come before the
// others. Its FormCreate therefore runs before Dados exists. The page forms are not created here;
// AbrirForm creates them when a menu item asks.
const char16_t *const FimDoProjeto = uR"pas( 
{$R *.res}
 
begin
  Application.Initialize;
  Application.CreateForm(TPrincipal, Principal);
  Application.CreateForm(TDados, Dados);
  Application.Run;
end.)pas";

// An item without a page is told to the user, one message for each such item, and does not stop
// the writing; it stays in the menu without a click handler.
void GeraProjetoDPR(GenerationContext &context)
{
    const db::Dataset &projeto = context.dados.Projeto;
    const MenuDelphi menu(context.dados.Menu);
    for (const ItemDoMenu &item : menu.itens()) {
        if (item.pagina.isEmpty())
            context.mensagem(SemPagina);
    }
    LineBuffer dpr;
    dpr << u"program Projeto"_s + texto(projeto, u"PROJETO"_s) + u';' << u"uses"_s << u"   Forms,"_s
        << u"   xPrincipal in 'xPrincipal.pas' {Principal},"_s;
    // The list starts with the arquivos unit, so it is never empty and last() below is valid even
    // for a menu that opens no page.
    QStringList unidades = {u"   Arquivos in 'arquivos.pas' {Dados: TDataModule},"_s};
    for (const QString &pagina : menu.paginas())
        unidades += u"   Pagina%1 in 'Pagina%1.pas' {Form%1},"_s.arg(pagina);
    // The last unit's comma becomes the semicolon that ends the uses clause: with page 12 last,
    // the line ends in {Form12}; instead of {Form12},.
    unidades.last().chop(1);
    unidades.last() += u';';
    for (const QString &unidade : unidades)
        dpr << unidade;
    dpr << QString::fromUtf16(FimDoProjeto);
    gravaNoProjeto(context, u"Projeto"_s + texto(projeto, u"PROJETO"_s) + u".DPR"_s, dpr.lines());

    const QString config = arquivoNoProjeto(context, u"config.ini"_s);
    // Written only when there is none, so settings changed in an existing config.ini survive the
    // next generation. The generated client opens the file from its program folder and reads the
    // main section.
    if (!QFileInfo::exists(config))
        saveLines(config,
                  {u"[main]"_s, u"banco="_s + texto(projeto, u"BANCO"_s),
                   u"user_name="_s + texto(projeto, u"USUARIO"_s).trimmed(), u"password="_s + texto(projeto, u"SENHA"_s)},
                  FileEncoding::Ansi);
}

// The Menu property names MainMenu1 before that component is written, which Delphi allows:
// references inside a form are resolved once the whole form is read. The panels and the menu must
// be written before the closing end, since they belong to the form.
void GeraPrincipalDFM(GenerationContext &context)
{
    const MenuDelphi menu(context.dados.Menu);
    FormText form;
    form.begin(u"Principal"_s, u"TPrincipal"_s);
    form.bounds(289, 191, 870, 500);
    form.text(u"Caption"_s, u"Principal"_s);
    form.property(u"Color"_s, u"clBtnFace"_s);
    form.font(u"clWindowText"_s, -11, u"MS Sans Serif"_s);
    form.property(u"FormStyle"_s, u"fsMDIForm"_s);
    form.property(u"Menu"_s, u"MainMenu1"_s);
    form.property(u"OldCreateOrder"_s, u"False"_s);
    form.property(u"WindowState"_s, u"wsMaximized"_s);
    form.property(u"OnCreate"_s, u"FormCreate"_s);
    form.property(u"PixelsPerInch"_s, 96);
    form.property(u"TextHeight"_s, 13);
    painelAtalho(form, texto(context.dados.Projeto, u"TITULO"_s),
                 context.dados.Configx.readString(u"main"_s, u"credito"_s, QString()));
    painelPrincipal(form, paginaInicial(context));
    menuPrincipal(form, menu);
    form.end();
    gravaNoProjeto(context, u"xPrincipal.DFM"_s, form.lines());
}

// Stops right after the class heading, so the component fields and methods that GeraPrincipalPAS
// adds fall in the form's published section, where Delphi links them by name with the form file.
// Global supplies CarregaFigura and AjustaControle.
const char16_t *const InicioDoPrincipal = uR"pas(unit xPrincipal;

interface

uses
  Windows, Messages, SysUtils, Variants, Classes, Graphics, Controls, Forms,
  Dialogs, Menus, Buttons, StdCtrls, ExtCtrls, IniFiles, SHDocVw, Global;

const CM_HOMEPAGEREQUEST = WM_USER + $1000;

type
    TPrincipal = class(TForm))pas";

// Closes the class that InicioDoPrincipal opened, so it must follow the last method declaration.
// FormCreate creates Config and FindAddress reads it, so FindAddress must not run earlier.
const char16_t *const FimDaClasseDoPrincipal = uR"pas(  private
    procedure HomePageRequest(var Message: TMessage); message CM_HOMEPAGEREQUEST;
  public
    Config, UserIni : TIniFile; 
    UpdateCombo: Boolean;
  end;

var
  Principal: TPrincipal;

implementation

{$R *.dfm})pas";

// PanelPrincipal covers the client area, so it is hidden to let the page show. A form of the
// wanted class that is already open is maximized instead of created again. Formulario is a value
// parameter: the new form is assigned to it locally, and the variable the caller passed stays as
// it was.
const char16_t *const AbrirForm = uR"pas({Utilizada para chamar os formulários filhos. Foi criada
 para chamá-los mesmos que já tenham sido abertos}
procedure TPrincipal.AbrirForm(Formulario: TForm; TFormulario: TFormClass);
var
  I: Integer;
  Encontrado: TForm;
begin
  PanelPrincipal.Visible := False;
  Encontrado := nil;
  for I := 0 to Screen.FormCount - 1 do
    if Screen.Forms[I] is TFormulario then
      Encontrado := Screen.Forms[I];
  if Encontrado <> nil then
    Encontrado.WindowState := wsMaximized
  else
  begin
    Formulario := TFormulario.Create(Self);
    Formulario.Show;
  end;
end;)pas";

// Setting seminternet to SIM in config.ini, in upper or lower case, stops the navigation. An
// address that begins with WWW or HTT goes to the browser as typed; one that begins with a letter
// from C to Z is first tried as a file. The final end. closes the unit, so this text must come
// last.
const char16_t *const FindAddress = uR"pas(procedure TPrincipal.FindAddress;
var
  Sessao: Integer;
  Endereco: String;
begin
  Sessao := 1;
  { Sessao := ContaSessoes; }
  if (Sessao < 2) and (UpperCase(Config.ReadString('main', 'seminternet', '0')) <> 'SIM') then
  begin
    Endereco := URLs.Text;
    if (Length(Endereco) > 0) and (UpCase(Endereco[1]) >= 'C') and (UpCase(Endereco[1]) <= 'Z')
      and (Copy(UpperCase(Endereco), 1, 3) <> 'WWW') and (Copy(UpperCase(Endereco), 1, 3) <> 'HTT') then
    begin
      if FileExists(Endereco) then
        WebBrowser1.Navigate(Endereco)
      else
        WebBrowser1.Navigate(Copy(Endereco, 3, MaxInt));
    end
    else
      WebBrowser1.Navigate(Endereco);
  end;
end;

end.)pas";

// Writes the unit in the order Pascal needs: class heading, fields, method declarations, the rest
// of the class, the uses clause of the implementation, then the method bodies. A method declared
// in one place needs its body in the other, so both loops over the items use the same test.
void GeraPrincipalPAS(GenerationContext &context)
{
    const MenuDelphi menu(context.dados.Menu);
    const QString titulo = pascalQuoted(texto(context.dados.Projeto, u"TITULO"_s));
    LineBuffer pas;
    pas << QString::fromUtf16(InicioDoPrincipal);
    // Fields have to stand before the methods in a class section, so this list is written first.
    // The names and classes must match the objects of the form file. Groups and items get no
    // field; the handlers reach them through MainMenu1.Items.
    QList<std::pair<QString, QString>> componentes = {
        {u"MainMenu1"_s, u"TMainMenu"_s},     {u"PanelAtalho"_s, u"TPanel"_s},     {u"Image2"_s, u"TImage"_s},
        {u"LabelTopo"_s, u"TLabel"_s},        {u"Casa"_s, u"TSpeedButton"_s},      {u"Label1"_s, u"TLabel"_s},
        {u"PanelIcones"_s, u"TPanel"_s},      {u"Imagem"_s, u"TImage"_s},          {u"Panel3"_s, u"TPanel"_s},
        {u"PanelPrincipal"_s, u"TPanel"_s},   {u"SpeedButton6"_s, u"TSpeedButton"_s}, {u"WebBrowser1"_s, u"TWebBrowser"_s},
    };
    // Declared only when menuPrincipal writes them, which is when some group has sair set.
    if (menu.temSair())
        componentes += {{u"TracoMenu"_s, u"TMenuItem"_s}, {u"Sair1"_s, u"TMenuItem"_s}};
    componentes += {{u"PanelInternet"_s, u"TPanel"_s},    {u"Label7"_s, u"TLabel"_s},
                    {u"TrabOffline"_s, u"TSpeedButton"_s}, {u"SpeedButton1"_s, u"TSpeedButton"_s},
                    {u"SpeedButton2"_s, u"TSpeedButton"_s}, {u"SpeedButton16"_s, u"TSpeedButton"_s},
                    {u"SpeedButton10"_s, u"TSpeedButton"_s}, {u"URLs"_s, u"TComboBox"_s}};
    for (const auto &[nome, classe] : componentes)
        pas << u"    "_s + nome + u": "_s + classe + u';';
    pas << u"    procedure FormCreate(Sender: TObject);"_s << u"    procedure CasaClick(Sender: TObject);"_s
        << u"    procedure Sair1Click(Sender: TObject);"_s
        << u"    procedure AbrirForm(Formulario: TForm; TFormulario: TFormClass);"_s << u"    procedure FindAddress;"_s;
    for (const ItemDoMenu &item : menu.itens()) {
        if (!item.pagina.isEmpty())
            pas << u"    procedure "_s + item.nome + u"Click(Sender: TObject);"_s;
    }
    pas << QString::fromUtf16(FimDaClasseDoPrincipal) << QString();
    // Each name brings its own comma and blank, and the last pair is cut off: with pages 12 and 7
    // the clause ends in Pagina7; and without pages only arquivos remains. Being in the
    // implementation section, it lets a page unit use xPrincipal in turn.
    QString usos = u"  uses arquivos, "_s;
    for (const QString &pagina : menu.paginas())
        usos += u" Pagina"_s + pagina + u", "_s;
    usos.chop(2);
    pas << usos + u';' << QString();

    // Switches between the open pages and the start panel. Without an open child form nothing
    // happens, so the start panel is not hidden with nothing to show in its place.
    pas << u"procedure TPrincipal.CasaClick(Sender: TObject);"_s << u"begin"_s << u"  if MDIChildCount > 0 then"_s
        << u"  begin"_s << u"    PanelPrincipal.Visible := not PanelPrincipal.Visible;"_s
        << u"    LabelTopo.Caption := "_s + titulo + u';' << u"  end;"_s << u"end;"_s << QString();
    pas << u"procedure TPrincipal.Sair1Click(Sender: TObject);"_s << u"begin"_s << u"  Close;"_s << u"end;"_s
        << QString();
    pas << u"procedure TPrincipal.HomePageRequest(var Message: TMessage);"_s << u"begin"_s
        << u"  URLs.Text := "_s + pascalQuoted(paginaInicial(context)) + u';' << u"  FindAddress;"_s << u"end;"_s
        << QString();
    // These are ordinary C++ literals, so each backslash is doubled to reach the Pascal text once;
    // the raw strings hold theirs single. Config is created first, and the button's picture is
    // loaded only if CarregaFigura finds it.
    pas << u"procedure TPrincipal.FormCreate(Sender: TObject);"_s << u"begin"_s
        << u"    Config := TIniFile.Create( ExtractFilePath( Application.ExeName ) + 'config.ini' );"_s
        << u"    if CarregaFigura( 'casa.bmp' )           then Casa.Glyph.LoadFromFile( ExtractFilePath( Application.ExeName ) + '\\figuras\\casa.bmp' );"_s
        << u"end;"_s << QString();
    pas << QString::fromUtf16(AbrirForm) << QString();
    for (const ItemDoMenu &item : menu.itens()) {
        if (item.pagina.isEmpty())
            continue;
        // The item is addressed by position, so a changed caption needs no change here. Group 0,
        // position 1 and page 12 give MainMenu1.Items[0].Items[1] and AbrirForm( Form12, TForm12
        // ).
        pas << u"procedure TPrincipal."_s + item.nome + u"Click(Sender: TObject);"_s << u"begin"_s
            << u"    LabelTopo.Caption := AjustaControle( MainMenu1.Items[%1].Items[%2].Caption );"_s.arg(item.grupo).arg(
                   item.posicao)
            << u"    AbrirForm( Form%1, TForm%1 );"_s.arg(item.pagina) << u"end;"_s << QString();
    }
    pas << QString::fromUtf16(FindAddress);
    gravaNoProjeto(context, u"xPrincipal.PAS"_s, pas.lines());
    // The picture that the FormCreate written above looks for in the program's figuras folder.
    CopiaFigura(context, u"casa.bmp"_s, QString(), u"figuras"_s);
}

// The three declarations must match the bodies in the strings below, word for word in their
// parameters, or the generated unit does not compile.
const char16_t *const InterfaceDoGlobal = uR"pas(unit global;

interface

Uses Windows, QForms, IBX.IBDatabase, DB, IBX.IBCustomDataSet, IBX.IBQuery, Quickrpt, QRPDFFilter, Classes, SysUtils, clipbrd,
QPrinters, Printers, QDialogs, Inifiles, Controls, ComObj, StdCtrls, UrlMon, IdIOHandler, IdIOHandlerSocket, IdSSLOpenSSL;

function CarregaFigura( figura: String) : boolean;
function AjustaControle( str: String ): String;
function LeftClip(w_String: String; w_Tamanho: Integer ): String;

implementation)pas";

// The result tells only whether the picture is in the figuras folder beside the program.
// Everything from "Sem a figura" to Config.Free is one Pascal brace comment and does not run; a
// closing brace added inside it would end it early.
const char16_t *const CarregaFigura = uR"pas(function CarregaFigura( figura: String) : boolean;
var
  Pasta: String;
begin
  Pasta := ExtractFilePath( Application.ExeName );
  Result := FileExists( Pasta + 'figuras\' + figura );
  { Sem a figura na pasta do programa:
  Config := TIniFile.Create( Pasta + 'config.ini' );
  if Config.ReadString( 'main', 'pastafiguras', '' ) <> '' then
    Result := CopyFile( PChar( Config.ReadString( 'main', 'pastafiguras', '' ) + '\' + figura ),
                        PChar( Pasta + 'figuras\' + figura ), False )
  else if Config.ReadString( 'main', 'ChecaFtp', 'N' ) = 'S' then
  begin
    Ftp := TIdFTP.Create( nil );
    Ftp.Host := Config.ReadString( 'main', 'ftphost', '' );
    Ftp.Port := 21;
    Ftp.Username := Config.ReadString( 'main', 'ftpusuario', '' );
    Ftp.Password := Config.ReadString( 'main', 'ftpsenha', '' );
    Ftp.Connect;
    Ftp.Get( 'figuras/' + figura, Pasta + 'figuras\' + figura, True );
    Ftp.Disconnect;
    Ftp.Free;
    Result := FileExists( Pasta + 'figuras\' + figura );
  end;
  Config.Free; }
end;)pas";

// Takes the shortcut mark out of a menu caption so that it can serve as a title: '&Clientes' gives
// 'Clientes'. The search runs from the end and removes one mark only, so 'A&B&C' gives 'A&BC'; a
// lone '&' stays.
const char16_t *const AjustaControle = uR"pas(function AjustaControle( str: String ): String;
var
  I, Posicao: Integer;
begin
  Result := str;
  Posicao := 0;
  for I := Length( str ) downto 1 do
    if str[I] = '&' then
    begin
      Posicao := I;
      Break;
    end;
  if ( Posicao > 0 ) and ( Length( str ) > 1 ) then
    Result := Copy( str, 1, Posicao - 1 ) + Copy( str, Posicao + 1, MaxInt );
end;)pas";

// The result has exactly w_Tamanho characters when that is not negative: 'ABCDE' with 3 gives
// 'ABC', and 'AB' with 4 gives 'AB' and two blanks. It also carries the unit's closing end., so it
// has to be the last function.
const char16_t *const LeftClip = uR"pas(function LeftClip(w_String: String; w_Tamanho: Integer ): String;
begin
  Result := Copy( w_String, 1, w_Tamanho );
  while Length( Result ) < w_Tamanho do
    Result := Result + ' ';
end;

end.)pas";

// The text is the same for each project; the context only serves to save it. A new function needs
// its declaration in InterfaceDoGlobal and its body before LeftClip.
void GeraGlobalPAS(GenerationContext &context)
{
    LineBuffer pas;
    pas << QString::fromUtf16(InterfaceDoGlobal)
        << QString();
    pas << QString::fromUtf16(CarregaFigura) << QString();
    pas << QString::fromUtf16(AjustaControle) << QString();
    pas << QString::fromUtf16(LeftClip);
    gravaNoProjeto(context, u"global.pas"_s, pas.lines());
}

} // namespace pelmora::generation::delphi
