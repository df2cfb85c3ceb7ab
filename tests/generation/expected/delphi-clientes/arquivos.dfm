object Dados: TDados
  OldCreateOrder = False
  OnCreate = DataModuleCreate
  Left = 500
  Top = 250
  Height = 214
  Width = 215
  object IBDatabase1: TIBDatabase
    DatabaseName = 'C:\Dados\LOJA.FDB'
    Params.Strings = (
      'user_name=SYSDBA'
      'password=segredo')
    LoginPrompt = False
    DefaultTransaction = IBTransaction1
    IdleTimer = 0
    SQLDialect = 3
    TraceFlags = []
    Left = 32
    Top = 16
  end
  object IBTransaction1: TIBTransaction
    Active = False
    DefaultDatabase = IBDatabase1
    Params.Strings = (
      'read_committed'
      'rec_version'
      'nowait')
    AutoStopAction = saNone
    Left = 104
    Top = 16
  end
end
