/*
 * Writes the data module through which the generated Delphi client reaches its database.
 * GeraArquivosPAS saves a fixed unit, while GeraArquivosDFM builds the matching form file from the
 * project's connection data. The values in the form file are the defaults; at start the unit
 * replaces them with those it finds in config.ini and then opens the connection. The two files
 * agree only by name, so component, class and event names have to be changed in both.
 */
#include "generation/delphi/ArquivosDelphi.h"

#include "generation/delphi/ArquivoDoProjeto.h"
#include "generation/delphi/FormText.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "repository/Dados.h"

namespace pelmora::generation::delphi {

using namespace Qt::StringLiterals;

// Saved as it stands, without placeholders. The unit name has to equal the file name arquivos.pas,
// as Delphi requires. An empty entry in config.ini leaves the value of the form file in force, and
// without config.ini the program ends before the database is opened.
const char16_t *const UnidadeArquivos = uR"pas(unit arquivos;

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

end.)pas";

void GeraArquivosPAS(GenerationContext &context)
{
    // No project data enters the text; the context only supplies the folder it is saved in.
    LineBuffer pas;
    pas << QString::fromUtf16(UnidadeArquivos);
    gravaNoProjeto(context, u"arquivos.pas"_s, pas.lines());
}

void GeraArquivosDFM(GenerationContext &context)
{
    const db::Dataset &projeto = context.dados.Projeto;
    FormText form;
    form.begin(u"Dados"_s, u"TDados"_s);
    form.property(u"OldCreateOrder"_s, u"False"_s);
    // Names the procedure of UnidadeArquivos that reads config.ini; without this line the
    // connection would stay closed at start.
    form.property(u"OnCreate"_s, u"DataModuleCreate"_s);
    form.property(u"Left"_s, 500);
    form.property(u"Top"_s, 250);
    form.property(u"Height"_s, 214);
    form.property(u"Width"_s, 215);
    form.begin(u"IBDatabase1"_s, u"TIBDatabase"_s);
    form.text(u"DatabaseName"_s, texto(projeto, u"BANCO"_s));
    // The order counts: the unit overwrites Params[0] with the user name and Params[1] with the
    // password. The user name is trimmed, the password written with any blanks it has.
    form.strings(u"Params.Strings"_s, {u"user_name="_s + texto(projeto, u"USUARIO"_s).trimmed(),
                                       u"password="_s + texto(projeto, u"SENHA"_s)});
    form.property(u"LoginPrompt"_s, u"False"_s);
    // Database and transaction name each other, here and in DefaultDatabase below, so both names
    // have to change together.
    form.property(u"DefaultTransaction"_s, u"IBTransaction1"_s);
    form.property(u"IdleTimer"_s, 0);
    form.property(u"SQLDialect"_s, inteiro(projeto, u"DIALETO"_s));
    form.property(u"TraceFlags"_s, u"[]"_s);
    form.property(u"Left"_s, 32);
    form.property(u"Top"_s, 16);
    form.end();
    form.begin(u"IBTransaction1"_s, u"TIBTransaction"_s);
    form.property(u"Active"_s, u"False"_s);
    form.property(u"DefaultDatabase"_s, u"IBDatabase1"_s);
    // With read_committed and rec_version a query sees the latest committed version of a row;
    // nowait makes a lock conflict fail at once instead of waiting.
    form.strings(u"Params.Strings"_s, {u"read_committed"_s, u"rec_version"_s, u"nowait"_s});
    form.property(u"AutoStopAction"_s, u"saNone"_s);
    form.property(u"Left"_s, 104);
    form.property(u"Top"_s, 16);
    form.end();
    form.end();
    gravaNoProjeto(context, u"arquivos.dfm"_s, form.lines());
}

} // namespace pelmora::generation::delphi
