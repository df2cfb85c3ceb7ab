unit Pagina1;

interface

uses
  Windows, Messages, SysUtils, Variants, Classes, Graphics, Controls, Forms,
  StdCtrls, Buttons, ExtCtrls, Mask, DBCtrls, Dialogs, DB, IBX.IBCustomDataSet, IBX.IBQuery, Global; 

type
  TForm1 = class(TForm)
    BotaoCodigo: TSpeedButton;
    BotaoAuditoria: TSpeedButton;
    PanelBottom: TPanel;
    Bevel3: TBevel;
    Bevel1: TBevel;
    Label13: TLabel;
    Label14: TLabel;
    Acao: TLabel;
    Estado: TLabel;
    Button2: TBitBtn;
    Button3: TBitBtn;
    Incluir: TBitBtn;
    Alterar: TBitBtn;
    Excluir: TBitBtn;
    Confirmar: TBitBtn;
    NaoConfirmar: TBitBtn;
    Button4: TBitBtn;
    Button1: TBitBtn;
    PanelCentral: TPanel;
    Lb_ID: TLabel;
    Db_ID: TDbEdit;
    Lb_NOME: TLabel;
    Db_NOME: TDbEdit;
    Lb_NASCIMENTO: TLabel;
    Db_NASCIMENTO: TDbEdit;
    Lb_CPF: TLabel;
    Db_CPF: TDbEdit;
    Lb_CIDADE: TLabel;
    Db_CIDADE: TDbLookUpComboBox;
    Lb_ATIVO: TLabel;
    Db_ATIVO: TDbEdit;
    Lb_FOTO: TLabel;
    Db_FOTO: TDbEdit;
    Lb_CADASTRO: TLabel;
    Db_CADASTRO: TDbEdit;
    Lb_SEXO: TLabel;
    Db_SEXO: TDbComboBox;
    Lb_OBS: TLabel;
    Db_OBS: TDbEdit;
    IBDataSet1: TIBDataSet;
    IBDataSet1ID: TIntegerField;
    IBDataSet1NOME: TIBStringField;
    IBDataSet1NASCIMENTO: TDateField;
    IBDataSet1CPF: TIBStringField;
    IBDataSet1CIDADE: TIntegerField;
    IBDataSet1ATIVO: TIBStringField;
    IBDataSet1FOTO: TIBStringField;
    IBDataSet1CADASTRO: TDateTimeField;
    IBDataSet1SEXO: TIBStringField;
    IBDataSet1OBS: TIBStringField;
    cltCIDADE: TIBQuery;
    xCIDADE: TDataSource;
    DataSource: TDataSource;
    procedure FormCreate(Sender: TObject);
    procedure FormActivate(Sender: TObject);
    procedure DataSourceStateChange(Sender: TObject);
    procedure IncluirClick(Sender: TObject);
    procedure AlterarClick(Sender: TObject);
    procedure ExcluirClick(Sender: TObject);
    procedure ConfirmarClick(Sender: TObject);
    procedure NaoConfirmarClick(Sender: TObject);
    procedure Button1Click(Sender: TObject);
    procedure Button2Click(Sender: TObject);
    procedure Button3Click(Sender: TObject);
    procedure Button4Click(Sender: TObject);
    procedure IBDataSet1AfterPost(DataSet: TDataSet);
  private
  public
  end;

var
  Form1: TForm1;

implementation

{$R *.dfm}

uses arquivos;

procedure TForm1.FormCreate(Sender: TObject);
begin
    if CarregaFigura( 'primeiro.bmp' )  then Button1.Glyph.LoadFromFile( ExtractFilePath( Application.ExeName ) + 'figuras\primeiro.bmp' );
    if CarregaFigura( 'menosUm.bmp' )   then Button2.Glyph.LoadFromFile( ExtractFilePath( Application.ExeName ) + 'figuras\menosUm.bmp' );
    if CarregaFigura( 'maisUm.bmp' )    then Button3.Glyph.LoadFromFile( ExtractFilePath( Application.ExeName ) + 'figuras\maisUm.bmp' );
    if CarregaFigura( 'ultimo.bmp' )    then Button4.Glyph.LoadFromFile( ExtractFilePath( Application.ExeName ) + 'figuras\ultimo.bmp' );
    if CarregaFigura( 'Incluir.bmp' )   then Incluir.Glyph.LoadFromFile( ExtractFilePath( Application.ExeName ) + 'figuras\Incluir.bmp' );
    if CarregaFigura( 'alterar.bmp' )   then Alterar.Glyph.LoadFromFile( ExtractFilePath( Application.ExeName ) + 'figuras\alterar.bmp' );
    if CarregaFigura( 'excluir.bmp' )   then Excluir.Glyph.LoadFromFile( ExtractFilePath( Application.ExeName ) + 'figuras\excluir.bmp' );
    if CarregaFigura( 'gravar.bmp' )    then Confirmar.Glyph.LoadFromFile( ExtractFilePath( Application.ExeName ) + 'figuras\gravar.bmp' );
    if CarregaFigura( 'cancelar.bmp' )  then NaoConfirmar.Glyph.LoadFromFile( ExtractFilePath( Application.ExeName ) + 'figuras\cancelar.bmp' );
    if not IBDataSet1.Prepared then IBDataSet1.Prepare;
    IBDataSet1.Open;
end;

procedure TForm1.FormActivate(Sender: TObject);
begin
    cltCIDADE.Close;
    cltCIDADE.Open;
end;

procedure TForm1.DataSourceStateChange(Sender: TObject);
begin
    Button1.Enabled := DataSource.State = dsBrowse;
    Button2.Enabled := DataSource.State = dsBrowse;
    Button3.Enabled := DataSource.State = dsBrowse;
    Button4.Enabled := DataSource.State = dsBrowse;
    Incluir.Enabled := DataSource.State = dsBrowse;
    Alterar.Enabled := DataSource.State = dsBrowse;
    Excluir.Enabled := DataSource.State = dsBrowse;
    Confirmar.Enabled := DataSource.State in [dsInsert, dsEdit];
    NaoConfirmar.Enabled := DataSource.State in [dsInsert, dsEdit];
    case DataSource.State of
      dsInsert: Estado.Caption := 'Incluindo...';
      dsEdit: Estado.Caption := 'Editando...';
      dsBrowse: Estado.Caption := 'Navegando...';
    end;
end;

procedure TForm1.IncluirClick(Sender: TObject);
begin
    DataSource.DataSet.Append;
end;

procedure TForm1.AlterarClick(Sender: TObject);
begin
    DataSource.DataSet.Edit;
end;

procedure TForm1.ExcluirClick(Sender: TObject);
begin
    DataSource.DataSet.Delete;
end;

procedure TForm1.ConfirmarClick(Sender: TObject);
begin
    DataSource.DataSet.Post;
end;

procedure TForm1.NaoConfirmarClick(Sender: TObject);
begin
    DataSource.DataSet.Cancel;
end;

procedure TForm1.Button1Click(Sender: TObject);
begin
    DataSource.DataSet.First;
end;

procedure TForm1.Button2Click(Sender: TObject);
begin
    DataSource.DataSet.Prior;
end;

procedure TForm1.Button3Click(Sender: TObject);
begin
    DataSource.DataSet.Next;
end;

procedure TForm1.Button4Click(Sender: TObject);
begin
    DataSource.DataSet.Last;
end;

procedure TForm1.IBDataSet1AfterPost(DataSet: TDataSet);
var
    Marca: TBookmark;
begin
    Dados.IBTransaction1.CommitRetaining;
    Marca := IBDataSet1.GetBookmark;
    IBDataSet1.Close;
    IBDataSet1.Open;
    IBDataSet1.GotoBookmark( Marca );
    IBDataSet1.FreeBookmark( Marca );
end;

end.
