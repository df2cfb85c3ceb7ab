object Form1: TForm1
  Left = 270
  Top = 149
  Width = 870
  Height = 500
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'System'
  Font.Style = []
  FormStyle = fsMDIChild
  OldCreateOrder = False
  Position = poScreenCenter
  Visible = True
  WindowState = wsMaximized
  OnActivate = FormActivate
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Panel9: TPanel
    Left = 0
    Top = 0
    Width = 854
    Height = 26
    Align = alTop
    BevelOuter = bvNone
    Color = 12615808
    Ctl3D = False
    ParentCtl3D = False
    TabOrder = 0
    object Lb_ID: TLabel
      Left = 4
      Top = 4
      Width = 120
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'Código'
    end
    object Db_ID: TDbEdit
      Left = 130
      Top = 2
      Width = 121
      Height = 22
      Ctl3D = False
      DataField = 'ID'
      DataSource = DataSource
      ParentCtl3D = False
      TabOrder = 0
    end
    object BotaoCodigo: TSpeedButton
      Left = 210
      Top = 3
      Width = 21
      Height = 20
      Hint = 'Busca pelo Codigo - F6'
      Flat = True
      Glyph.Data = {
        76010000424D7601000000000000760000002800000020000000100000000100
        0400000000000001000000000000000000001000000010000000000000000000
        80000080000000808000800000008000800080800000C0C0C000808080000000
        FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDDDDDDDDDDD
        DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD
        DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDFFDDDDDDDDDDDDDD88DDDDDDDDDDDDD
        FFDDDDDDDDDDDDDD88DDDDDDDDDDDDDFFDDDDDDDDDDDDDD88DDDDDDDDDDDDDFF
        DDDDDDDDDDDDDD88DDDDDDDDFFFFFFDDDDDDDDDD888888DDDDDDDDDFDDDDDFDD
        DDDDDDD8DDDDD8DDDDDDDDFDDDDDDDFDDDDDDD8DDDDDDD8DDDDDDDFDDDDDDDFD
        DDDDDD8DDDDDDD8DDDDDDDFDDDDDDDFDDDDDDD8DDDDDDD8DDDDDDDFDDDDDDDFD
        DDDDDD8DDDDDDD8DDDDDDDDFDDDDDFDDDDDDDDD8DDDDD8DDDDDDDDDDFFFFFDDD
        DDDDDDDD88888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
      NumGlyphs = 2
      ParentShowHint = False
      ShowHint = True
    end
    object BotaoAuditoria: TSpeedButton
      Left = 740
      Top = 1
      Width = 23
      Height = 22
      Hint = 'Auditoria - F12'
      Flat = True
      Glyph.Data = {
        76010000424D7601000000000000760000002800000020000000100000000100
        0400000000000001000000000000000000001000000010000000000000000000
        80000080000000808000800000008000800080800000C0C0C000808080000000
        FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDDDDDDDDDDD
        DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD
        DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDFFFFFFF
        DDDDDDDDD8888888DDDDDDDDFDDDDDDDFDDDDDDD8DDDDDDD8DDDDDDFDDDDDDDD
        DFDDDDD8DDDDDDDDD8DDDDFDDDDDDDDDDDFDDD8DDDDDDDDDDD8DDDFDDDDDDDDD
        DDFDDD8DDDDDDDDDDD8DDDFDDDDFFFFDDDFDDD8DDDD8888DDD8DDDFDDDDFDDDD
        DFDDDD8DDDD8DDDDD8DDDDFDDDDFDDDDDFDDDD8DDDD8DDDDD8DDDDDFDDDFDDDD
        FDDDDDD8DDD8DDDD8DDDDDDDFDDDDDDFDDDDDDDD8DDDDDD8DDDDDDDDDFFFFFFD
        DDDDDDDDD888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
      NumGlyphs = 2
      ParentShowHint = False
      ShowHint = True
    end
  end
  object PanelBottom: TPanel
    Left = 0
    Top = 400
    Width = 854
    Height = 62
    Align = alBottom
    BevelInner = bvRaised
    BevelOuter = bvLowered
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TabOrder = 1
    object Bevel3: TBevel
      Left = 176
      Top = 3
      Width = 10
      Height = 62
      Shape = bsLeftLine
    end
    object Bevel1: TBevel
      Left = 312
      Top = 1
      Width = 10
      Height = 64
      Shape = bsLeftLine
    end
    object Label13: TLabel
      Left = 8
      Top = 2
      Caption = 'Movimentação'
    end
    object Label14: TLabel
      Left = 320
      Top = 2
      Caption = 'Confirmação'
    end
    object Acao: TLabel
      Left = 184
      Top = 2
      Caption = 'Ação'
    end
    object Estado: TLabel
      Tag = 99
      Left = 95
      Top = 2
      Caption = 'Navegando...'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clGreen
      Font.Height = -12
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold]
      ParentFont = False
    end
    object Incluir: TBitBtn
      Left = 183
      Top = 18
      Width = 41
      Height = 40
      Cursor = crHandPoint
      NumGlyphs = 2
      ParentShowHint = False
      ShowHint = True
      TabOrder = 0
      OnClick = IncluirClick
    end
    object Alterar: TBitBtn
      Left = 224
      Top = 18
      Width = 41
      Height = 40
      Cursor = crHandPoint
      NumGlyphs = 2
      ParentShowHint = False
      ShowHint = True
      TabOrder = 1
      OnClick = AlterarClick
    end
    object Excluir: TBitBtn
      Left = 265
      Top = 18
      Width = 41
      Height = 40
      Cursor = crHandPoint
      Hint = 'Excluir'
      Enabled = False
      NumGlyphs = 2
      ParentShowHint = False
      ShowHint = True
      TabOrder = 2
      OnClick = ExcluirClick
    end
    object Confirmar: TBitBtn
      Left = 320
      Top = 17
      Width = 41
      Height = 40
      Cursor = crHandPoint
      NumGlyphs = 2
      ParentShowHint = False
      ShowHint = True
      TabOrder = 3
      OnClick = ConfirmarClick
    end
    object NaoConfirmar: TBitBtn
      Left = 361
      Top = 17
      Width = 41
      Height = 40
      Cursor = crHandPoint
      NumGlyphs = 2
      ParentShowHint = False
      ShowHint = True
      TabOrder = 4
      OnClick = NaoConfirmarClick
    end
    object Button1: TBitBtn
      Tag = 1
      Left = 6
      Top = 18
      Width = 41
      Height = 40
      Cursor = crHandPoint
      Hint = 'Primeiro Registro-Ctrl+Down'
      NumGlyphs = 2
      ParentShowHint = False
      ShowHint = True
      TabOrder = 5
      OnClick = Button1Click
    end
    object Button2: TBitBtn
      Tag = 2
      Left = 47
      Top = 18
      Width = 41
      Height = 40
      Cursor = crHandPoint
      Hint = 'Registro Anterior-Ctrl+Left'
      NumGlyphs = 2
      ParentShowHint = False
      ShowHint = True
      TabOrder = 6
      OnClick = Button2Click
    end
    object Button3: TBitBtn
      Tag = 3
      Left = 88
      Top = 18
      Width = 41
      Height = 40
      Cursor = crHandPoint
      Hint = 'Proximo Registro-Ctrl+Right'
      NumGlyphs = 2
      ParentShowHint = False
      ShowHint = True
      TabOrder = 7
      OnClick = Button3Click
    end
    object Button4: TBitBtn
      Tag = 4
      Left = 129
      Top = 18
      Width = 41
      Height = 40
      Cursor = crHandPoint
      Hint = 'Ultimo Registro-Ctrl+Up'
      NumGlyphs = 2
      ParentShowHint = False
      ShowHint = True
      TabOrder = 8
      OnClick = Button4Click
    end
  end
  object PanelCentral: TPanel
    Left = 0
    Top = 26
    Width = 854
    Height = 374
    Align = alClient
    BevelOuter = bvNone
    TabOrder = 2
    object Lb_NOME: TLabel
      Left = 4
      Top = 4
      Width = 120
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'Nome <b>d''Ouro</b>'
    end
    object Db_NOME: TDbEdit
      Left = 130
      Top = 2
      Width = 121
      Height = 22
      Ctl3D = False
      ParentCtl3D = False
      DataField = 'NOME'
      DataSource = DataSource
    end
    object Lb_NASCIMENTO: TLabel
      Left = 4
      Top = 24
      Width = 120
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'NASCIMENTO'
    end
    object Db_NASCIMENTO: TDbEdit
      Left = 130
      Top = 22
      Width = 121
      Height = 22
      Ctl3D = False
      ParentCtl3D = False
      DataField = 'NASCIMENTO'
      DataSource = DataSource
    end
    object Lb_CPF: TLabel
      Left = 4
      Top = 44
      Width = 120
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'd''Ouro $x {$y} \n "z" <script>alert(1)</script>'
    end
    object Db_CPF: TDbEdit
      Left = 130
      Top = 42
      Width = 121
      Height = 22
      Ctl3D = False
      ParentCtl3D = False
      DataField = 'CPF'
      DataSource = DataSource
    end
    object Lb_CIDADE: TLabel
      Left = 4
      Top = 64
      Width = 120
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'Cidade'
    end
    object Db_CIDADE: TDbLookUpComboBox
      Left = 130
      Top = 62
      Width = 18
      Height = 21
      DropDownRows = 15
      KeyField = 'ID'
      ListField = 'NOME'
      ListSource = xCIDADE
      DataField = 'CIDADE'
      DataSource = DataSource
    end
    object Lb_ATIVO: TLabel
      Left = 4
      Top = 84
      Width = 120
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'ATIVO'
    end
    object Db_ATIVO: TDbEdit
      Left = 130
      Top = 82
      Width = 121
      Height = 22
      Ctl3D = False
      ParentCtl3D = False
      DataField = 'ATIVO'
      DataSource = DataSource
    end
    object Lb_FOTO: TLabel
      Left = 4
      Top = 104
      Width = 120
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'FOTO'
    end
    object Db_FOTO: TDbEdit
      Left = 130
      Top = 102
      Width = 121
      Height = 22
      Ctl3D = False
      ParentCtl3D = False
      DataField = 'FOTO'
      DataSource = DataSource
    end
    object Lb_CADASTRO: TLabel
      Left = 4
      Top = 124
      Width = 120
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'CADASTRO'
    end
    object Db_CADASTRO: TDbEdit
      Left = 130
      Top = 122
      Width = 121
      Height = 22
      Ctl3D = False
      ParentCtl3D = False
      DataField = 'CADASTRO'
      DataSource = DataSource
    end
    object Lb_SEXO: TLabel
      Left = 4
      Top = 144
      Width = 120
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'SEXO'
    end
    object Db_SEXO: TDbComboBox
      Left = 130
      Top = 142
      Width = 18
      Height = 22
      Ctl3D = False
      DropDownCount = 15
      ItemHeight = 16
      Items.Strings = (
        'Masculino'
        'Feminino'
        'Outro')
      ParentCtl3D = False
      DataField = 'SEXO'
      DataSource = DataSource
    end
    object Lb_OBS: TLabel
      Left = 4
      Top = 164
      Width = 120
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'OBS'
    end
    object Db_OBS: TDbEdit
      Left = 130
      Top = 162
      Width = 121
      Height = 22
      Ctl3D = False
      ParentCtl3D = False
      DataField = 'OBS'
      DataSource = DataSource
    end
  end
  object cltCIDADE: TIBQuery
    Database = Dados.IBDatabase1
    Transaction = Dados.IBTransaction1
    BufferChunks = 1000
    CachedUpdates = False
    SQL.Strings = (
      'SELECT ID, NOME FROM CIDADE')
    Left = 900
    Top = 48
  end
  object xCIDADE: TDataSource
    DataSet = cltCIDADE
    Left = 1025
    Top = 48
  end
  object DataSource: TDataSource
    DataSet = IBDataSet1
    OnStateChange = DataSourceStateChange
    Left = 784
    Top = 48
  end
  object IBDataSet1: TIBDataSet
    Database = Dados.IBDatabase1
    Transaction = Dados.IBTransaction1
    AfterPost = IBDataSet1AfterPost
    BufferChunks = 1000
    CachedUpdates = False
    DeleteSQL.Strings = (
      'DELETE FROM CLIENTE WHERE ID = :ID')
    InsertSQL.Strings = (
      'insert into CLIENTE (NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, SEXO, OBS) values (:NOME, :NASCIMENTO, :CPF, :CIDADE, :ATIVO, :FOTO, :CADASTRO, :SEXO, :OBS)')
    RefreshSQL.Strings = (
      'SELECT NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, SEXO, OBS, ID FROM CLIENTE WHERE ID = :ID')
    SelectSQL.Strings = (
      'SELECT NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, SEXO, OBS, ID FROM CLIENTE')
    ModifySQL.Strings = (
      'update CLIENTE set NOME=:NOME, NASCIMENTO=:NASCIMENTO, CPF=:CPF, CIDADE=:CIDADE, ATIVO=:ATIVO, FOTO=:FOTO, CADASTRO=:CADASTRO, SEXO=:SEXO, OBS=:OBS where ID=:OLD_ID')
    Left = 720
    Top = 48
    object IBDataSet1NOME: TIBStringField
      DisplayLabel = 'Nome <b>d''Ouro</b>'
      FieldName = 'NOME'
      Origin = ''
      Required = True
    end
    object IBDataSet1NASCIMENTO: TDateField
      DisplayLabel = 'NASCIMENTO'
      FieldName = 'NASCIMENTO'
      Origin = ''
      Required = False
    end
    object IBDataSet1CPF: TIBStringField
      DisplayLabel = 'd''Ouro $x {$y} \n "z" <script>alert(1)</script>'
      FieldName = 'CPF'
      Origin = ''
      Required = False
    end
    object IBDataSet1CIDADE: TIntegerField
      DisplayLabel = 'Cidade'
      FieldName = 'CIDADE'
      Origin = ''
      Required = False
    end
    object IBDataSet1ATIVO: TIBStringField
      DisplayLabel = 'ATIVO'
      FieldName = 'ATIVO'
      Origin = ''
      Required = False
    end
    object IBDataSet1FOTO: TIBStringField
      DisplayLabel = 'FOTO'
      FieldName = 'FOTO'
      Origin = ''
      Required = False
    end
    object IBDataSet1CADASTRO: TDateTimeField
      DisplayLabel = 'CADASTRO'
      FieldName = 'CADASTRO'
      Origin = ''
      Required = False
    end
    object IBDataSet1SEXO: TIBStringField
      DisplayLabel = 'SEXO'
      FieldName = 'SEXO'
      Origin = ''
      Required = False
    end
    object IBDataSet1OBS: TIBStringField
      DisplayLabel = 'OBS'
      FieldName = 'OBS'
      Origin = ''
      Required = False
    end
    object IBDataSet1ID: TIntegerField
      DisplayLabel = 'Código'
      FieldName = 'ID'
      Origin = ''
      Required = False
    end
  end
end
