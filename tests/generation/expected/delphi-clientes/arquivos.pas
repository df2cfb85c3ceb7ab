unit arquivos;

interface

uses
    Forms,SysUtils, Classes, IBX.IBDatabase, DB, AppEvnts,IBX.IB,Dialogs,
    IBX.IBCustomDataSet, IBX.IBQuery, IBX.IBSQL, Controls, Inifiles;

type
  TDados = class(TDataModule)
    IBDatabase1: TIBDatabase;
    IBTransaction1: TIBTransaction;
    procedure DataModuleCreate(Sender: TObject);
  private
    Config: TInifile;
  end;

var
  Dados: TDados;

implementation

{$R *.dfm}

procedure TDados.DataModuleCreate(Sender: TObject);
var
  Arquivo, Valor: String;
begin
  Arquivo := ExtractFilePath( Application.ExeName ) + 'config.ini';
  if FileExists( Arquivo ) then
  begin
    IBDataBase1.Close;
    Config := TIniFile.Create( Arquivo );
    Valor := Config.ReadString( 'sgbd', 'usuario', '' );
    if Valor <> '' then IBDataBase1.Params[0] := 'user_name=' + Valor;
    Valor := Config.ReadString( 'sgbd', 'password', '' );
    if Valor <> '' then IBDataBase1.Params[1] := 'password=' + Valor;
    Valor := Config.ReadString( 'sgbd', 'banco', '' );
    if Valor <> '' then IBDataBase1.DatabaseName := Valor;
    IBDataBase1.Open;
  end
  else
  begin
    ShowMessage( 'Falta arquivo config.ini' + #13#10 + 'Impossivel continuar' );
    Application.Terminate;
  end;
end;

end.
