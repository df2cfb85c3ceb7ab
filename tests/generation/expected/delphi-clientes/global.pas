unit global;

interface

Uses Windows, QForms, IBX.IBDatabase, DB, IBX.IBCustomDataSet, IBX.IBQuery, Quickrpt, QRPDFFilter, Classes, SysUtils, clipbrd,
QPrinters, Printers, QDialogs, Inifiles, Controls, ComObj, StdCtrls, UrlMon, IdIOHandler, IdIOHandlerSocket, IdSSLOpenSSL;

function CarregaFigura( figura: String) : boolean;
function AjustaControle( str: String ): String;
function LeftClip(w_String: String; w_Tamanho: Integer ): String;

implementation

function CarregaFigura( figura: String) : boolean;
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
end;

function AjustaControle( str: String ): String;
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
end;

function LeftClip(w_String: String; w_Tamanho: Integer ): String;
begin
  Result := Copy( w_String, 1, w_Tamanho );
  while Length( Result ) < w_Tamanho do
    Result := Result + ' ';
end;

end.
