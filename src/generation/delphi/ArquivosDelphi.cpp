#include "generation/delphi/ArquivosDelphi.h"

#include "generation/delphi/ArquivoDoProjeto.h"
#include "generation/delphi/FormText.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "repository/Dados.h"

namespace pelmora::generation::delphi {

using namespace Qt::StringLiterals;

void GeraArquivosPAS(GenerationContext &context)
{
    LineBuffer pas;
    pas << u"unit arquivos;"_s << QString() << u"interface"_s << QString() << u"uses"_s
        << u"    Forms,SysUtils, Classes, IBX.IBDatabase, DB, AppEvnts,IBX.IB,Dialogs,"_s
        << u"    IBX.IBCustomDataSet, IBX.IBQuery, IBX.IBSQL, Controls, Inifiles;"_s << QString() << u"type"_s
        << u"  TDados = class(TDataModule)"_s << u"    IBDatabase1: TIBDatabase;"_s
        << u"    IBTransaction1: TIBTransaction;"_s << u"    procedure DataModuleCreate(Sender: TObject);"_s
        << u"  private"_s << u"    Config: TInifile;"_s << u"  end;"_s << QString() << u"var"_s << u"  Dados: TDados;"_s
        << QString() << u"implementation"_s << QString() << u"{$R *.dfm}"_s << QString()
        << u"procedure TDados.DataModuleCreate(Sender: TObject);"_s << u"var"_s << u"  Arquivo, Valor: String;"_s
        << u"begin"_s << u"  Arquivo := ExtractFilePath( Application.ExeName ) + 'config.ini';"_s
        << u"  if FileExists( Arquivo ) then"_s << u"  begin"_s << u"    IBDataBase1.Close;"_s
        << u"    Config := TIniFile.Create( Arquivo );"_s << u"    Valor := Config.ReadString( 'sgbd', 'usuario', '' );"_s
        << u"    if Valor <> '' then IBDataBase1.Params[0] := 'user_name=' + Valor;"_s
        << u"    Valor := Config.ReadString( 'sgbd', 'password', '' );"_s
        << u"    if Valor <> '' then IBDataBase1.Params[1] := 'password=' + Valor;"_s
        << u"    Valor := Config.ReadString( 'sgbd', 'banco', '' );"_s
        << u"    if Valor <> '' then IBDataBase1.DatabaseName := Valor;"_s << u"    IBDataBase1.Open;"_s << u"  end"_s
        << u"  else"_s << u"  begin"_s << u"    ShowMessage( 'Falta arquivo config.ini' + #13#10 + 'Impossivel continuar' );"_s
        << u"    Application.Terminate;"_s << u"  end;"_s << u"end;"_s << QString() << u"end."_s;
    gravaNoProjeto(context, u"arquivos.pas"_s, pas.lines());
}

void GeraArquivosDFM(GenerationContext &context)
{
    const db::Dataset &projeto = context.dados.Projeto;
    FormText form;
    form.begin(u"Dados"_s, u"TDados"_s);
    form.property(u"OldCreateOrder"_s, u"False"_s);
    form.property(u"OnCreate"_s, u"DataModuleCreate"_s);
    form.property(u"Left"_s, 500);
    form.property(u"Top"_s, 250);
    form.property(u"Height"_s, 214);
    form.property(u"Width"_s, 215);
    form.begin(u"IBDatabase1"_s, u"TIBDatabase"_s);
    form.text(u"DatabaseName"_s, texto(projeto, u"BANCO"_s));
    form.strings(u"Params.Strings"_s, {u"user_name="_s + texto(projeto, u"USUARIO"_s).trimmed(),
                                       u"password="_s + texto(projeto, u"SENHA"_s)});
    form.property(u"LoginPrompt"_s, u"False"_s);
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
    form.strings(u"Params.Strings"_s, {u"read_committed"_s, u"rec_version"_s, u"nowait"_s});
    form.property(u"AutoStopAction"_s, u"saNone"_s);
    form.property(u"Left"_s, 104);
    form.property(u"Top"_s, 16);
    form.end();
    form.end();
    gravaNoProjeto(context, u"arquivos.dfm"_s, form.lines());
}

} // namespace pelmora::generation::delphi
