unit xPrincipal;

interface

uses
  Windows, Messages, SysUtils, Variants, Classes, Graphics, Controls, Forms,
  Dialogs, Menus, Buttons, StdCtrls, ExtCtrls, IniFiles, SHDocVw, Global;

const CM_HOMEPAGEREQUEST = WM_USER + $1000;

type
    TPrincipal = class(TForm)
    MainMenu1: TMainMenu;
    PanelAtalho: TPanel;
    Image2: TImage;
    LabelTopo: TLabel;
    Casa: TSpeedButton;
    Label1: TLabel;
    PanelIcones: TPanel;
    Imagem: TImage;
    Panel3: TPanel;
    PanelPrincipal: TPanel;
    SpeedButton6: TSpeedButton;
    WebBrowser1: TWebBrowser;
    TracoMenu: TMenuItem;
    Sair1: TMenuItem;
    PanelInternet: TPanel;
    Label7: TLabel;
    TrabOffline: TSpeedButton;
    SpeedButton1: TSpeedButton;
    SpeedButton2: TSpeedButton;
    SpeedButton16: TSpeedButton;
    SpeedButton10: TSpeedButton;
    URLs: TComboBox;
    procedure FormCreate(Sender: TObject);
    procedure CasaClick(Sender: TObject);
    procedure Sair1Click(Sender: TObject);
    procedure AbrirForm(Formulario: TForm; TFormulario: TFormClass);
    procedure FindAddress;
    procedure SubMenu0_0Click(Sender: TObject);
    procedure SubMenu1_0Click(Sender: TObject);
  private
    procedure HomePageRequest(var Message: TMessage); message CM_HOMEPAGEREQUEST;
  public
    Config, UserIni : TIniFile; 
    UpdateCombo: Boolean;
  end;

var
  Principal: TPrincipal;

implementation

{$R *.dfm}

  uses arquivos,  Pagina1;

procedure TPrincipal.CasaClick(Sender: TObject);
begin
  if MDIChildCount > 0 then
  begin
    PanelPrincipal.Visible := not PanelPrincipal.Visible;
    LabelTopo.Caption := 'Loja d''Ouro $x {$y} \n "z" <script>alert(1)</script>';
  end;
end;

procedure TPrincipal.Sair1Click(Sender: TObject);
begin
  Close;
end;

procedure TPrincipal.HomePageRequest(var Message: TMessage);
begin
  URLs.Text := 'about:blank';
  FindAddress;
end;

procedure TPrincipal.FormCreate(Sender: TObject);
begin
    Config := TIniFile.Create( ExtractFilePath( Application.ExeName ) + 'config.ini' );
    if CarregaFigura( 'casa.bmp' )           then Casa.Glyph.LoadFromFile( ExtractFilePath( Application.ExeName ) + '\figuras\casa.bmp' );
end;

{Utilizada para chamar os formulários filhos. Foi criada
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
end;

procedure TPrincipal.SubMenu0_0Click(Sender: TObject);
begin
    LabelTopo.Caption := AjustaControle( MainMenu1.Items[0].Items[0].Caption );
    AbrirForm( Form1, TForm1 );
end;

procedure TPrincipal.SubMenu1_0Click(Sender: TObject);
begin
    LabelTopo.Caption := AjustaControle( MainMenu1.Items[1].Items[0].Caption );
    AbrirForm( Form1, TForm1 );
end;

procedure TPrincipal.FindAddress;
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

end.
