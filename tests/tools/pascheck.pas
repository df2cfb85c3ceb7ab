{ Parses Pascal units and programs in Delphi mode without resolving the units they use, and lists
  each class of their interface with its published fields and methods (what a form file can
  name):

    class <name>
    field <name> <type>
    method <name>

  A file that does not parse is named on the error output with the parser's message, and the
  program ends with exit code 1. }
program pascheck;

{$mode objfpc}{$H+}

uses
  SysUtils, Classes, PasTree, PScanner, PParser;

type
  TResourceBlindResolver = class(TFileResolver)
  public
    function FindResourceFileName(const AFileName: String): String; override;
  end;

  TTreeEngine = class(TPasTreeContainer)
  public
    function CreateElement(AClass: TPTreeElement; const AName: String; AParent: TPasElement;
      AVisibility: TPasMemberVisibility; const ASourceFilename: String;
      ASourceLinenumber: Integer): TPasElement; override;
    function FindElement(const AName: String): TPasElement; override;
  end;

{ The resources that {$R} names are not read: every one counts as found. }
function TResourceBlindResolver.FindResourceFileName(const AFileName: String): String;
begin
  Result := AFileName;
end;

function TTreeEngine.CreateElement(AClass: TPTreeElement; const AName: String; AParent: TPasElement;
  AVisibility: TPasMemberVisibility; const ASourceFilename: String;
  ASourceLinenumber: Integer): TPasElement;
begin
  Result := AClass.Create(AName, AParent);
  Result.Visibility := AVisibility;
  Result.SourceFilename := ASourceFilename;
  Result.SourceLinenumber := ASourceLinenumber;
end;

function TTreeEngine.FindElement(const AName: String): TPasElement;
begin
  Result := nil;
end;

procedure ListClasses(Declarations: TFPList);
var
  I, J: Integer;
  Element, Member: TPasElement;
begin
  for I := 0 to Declarations.Count - 1 do
  begin
    Element := TPasElement(Declarations[I]);
    if not (Element is TPasClassType) then
      Continue;
    WriteLn('class ', Element.Name);
    for J := 0 to TPasClassType(Element).Members.Count - 1 do
    begin
      Member := TPasElement(TPasClassType(Element).Members[J]);
      if not (Member.Visibility in [visDefault, visPublished]) then
        Continue;
      if Member is TPasVariable then
        WriteLn('field ', Member.Name, ' ', TPasVariable(Member).VarType.Name)
      else if Member is TPasProcedure then
        WriteLn('method ', Member.Name);
    end;
  end;
end;

function ParseFile(const FileName: String): Boolean;
var
  Engine: TTreeEngine;
  Resolver: TResourceBlindResolver;
  Scanner: TPascalScanner;
  Parser: TPasParser;
  Module: TPasModule;
begin
  Result := False;
  Module := nil;
  Engine := TTreeEngine.Create;
  Resolver := TResourceBlindResolver.Create;
  Scanner := TPascalScanner.Create(Resolver);
  Parser := TPasParser.Create(Scanner, Resolver, Engine);
  try
    try
      Resolver.AddIncludePath(ExtractFilePath(ExpandFileName(FileName)));
      Scanner.SetCompilerMode('DELPHI');
      Scanner.Options := Scanner.Options + [po_IgnoreUnknownResource];
      Scanner.OpenFile(FileName);
      Parser.ParseMain(Module);
      if Assigned(Module.InterfaceSection) then
        ListClasses(Module.InterfaceSection.Declarations);
      Result := True;
    except
      on E: EParserError do
        WriteLn(StdErr, E.Filename, '(', E.Row, ',', E.Column, '): ', E.Message);
      on E: Exception do
        WriteLn(StdErr, FileName, ': ', E.Message);
    end;
  finally
    if Assigned(Module) then
      Module.Release{$IFDEF CheckPasTreeRefCount}('pascheck'){$ENDIF};
    Parser.Free;
    Scanner.Free;
    Resolver.Free;
    Engine.Free;
  end;
end;

var
  I: Integer;
  Failed: Boolean;
begin
  Failed := False;
  for I := 1 to ParamCount do
  begin
    WriteLn('file ', ParamStr(I));
    if not ParseFile(ParamStr(I)) then
      Failed := True;
  end;
  if Failed then
    Halt(1);
end.
