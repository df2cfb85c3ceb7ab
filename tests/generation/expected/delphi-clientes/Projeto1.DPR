program Projeto1;
uses
   Forms,
   xPrincipal in 'xPrincipal.pas' {Principal},
   Arquivos in 'arquivos.pas' {Dados: TDataModule},
   Pagina1 in 'Pagina1.pas' {Form1};
 
{$R *.res}
 
begin
  Application.Initialize;
  Application.CreateForm(TPrincipal, Principal);
  Application.CreateForm(TDados, Dados);
  Application.Run;
end.
