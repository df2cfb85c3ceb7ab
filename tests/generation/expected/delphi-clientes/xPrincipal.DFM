object Principal: TPrincipal
  Left = 289
  Top = 191
  Width = 870
  Height = 500
  Caption = 'Principal'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  FormStyle = fsMDIForm
  Menu = MainMenu1
  OldCreateOrder = False
  WindowState = wsMaximized
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object PanelAtalho: TPanel
    Left = 0
    Top = 0
    Width = 854
    Height = 42
    Align = alTop
    BevelOuter = bvNone
    Color = clBlack
    TabOrder = 0
    object Image2: TImage
      Left = 0
      Top = 0
      Width = 750
      Height = 42
      Align = alClient
      Stretch = True
    end
    object LabelTopo: TLabel
      Left = 51
      Top = -1
      Width = 249
      Height = 26
      Caption = 'Loja d''Ouro $x {$y} \n "z" <script>alert(1)</script>'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clYellow
      Font.Height = -24
      Font.Name = 'Times New Roman'
      Font.Style = [fsBold]
      ParentFont = False
      Transparent = True
    end
    object Casa: TSpeedButton
      Left = 3
      Top = 3
      Width = 43
      Height = 37
      Cursor = crHandPoint
      Hint = 'Tela Inicial'
      Flat = True
      ParentShowHint = False
      ShowHint = True
      OnClick = CasaClick
    end
    object Label1: TLabel
      Left = 51
      Top = 23
      Width = 157
      Height = 15
      Caption = ''
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clSilver
      Font.Height = -13
      Font.Name = 'Times New Roman'
      Font.Style = []
      ParentFont = False
      Transparent = True
    end
    object PanelIcones: TPanel
      Left = 779
      Top = 0
      Width = 75
      Height = 42
      Align = alRight
      TabOrder = 0
      object Imagem: TImage
        Left = 1
        Top = 0
        Width = 74
        Height = 42
        Align = alRight
        Stretch = True
      end
    end
    object Panel3: TPanel
      Left = 750
      Top = 0
      Width = 29
      Height = 42
      Align = alRight
      TabOrder = 1
      object SpeedButton6: TSpeedButton
        Left = 3
        Top = 6
        Width = 22
        Height = 30
        Hint = 'Retorna p/ Tela Anterior'
        Flat = True
        Glyph.Data = {
          76010000424D7601000000000000760000002800000020000000100000000100
          0400000000000001000000000000000000001000000010000000000000000000
          80000080000000808000800000008000800080800000C0C0C000808080000000
          FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDDDDDDDDDDD
          DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD
          DDDDDDDDDDDDDDDDDDDDDDDDDDCDDDDDDDDDDDDDDD8DDDDDDDDDDDDDDCCDDDDD
          DDDDDDDDD88DDDDDDDDDDDDDCCCDDDDDDDDDDDDD888DDDDDDDDDDDDCCCCCCCCC
          CCCDDDD888888888888DDDCCCCCCCCCCCCCDDD8888888888888DDCCCCCCCCCCC
          CCCDD88888888888888DDDCCCCCCCCCCCCCDDD8888888888888DDDDCCCCCCCCC
          CCCDDDD888888888888DDDDDCCCDDDDDDDDDDDDD888DDDDDDDDDDDDDDCCDDDDD
          DDDDDDDDD88DDDDDDDDDDDDDDDCDDDDDDDDDDDDDDD8DDDDDDDDDDDDDDDDDDDDD
          DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
        NumGlyphs = 2
        ParentShowHint = False
        ShowHint = True
      end
    end
  end
  object PanelPrincipal: TPanel
    Left = 0
    Top = 42
    Width = 854
    Height = 400
    Align = alClient
    BevelOuter = bvNone
    Color = 16744576
    TabOrder = 1
    object WebBrowser1: TWebBrowser
      Left = 0
      Top = 29
      Width = 854
      Height = 400
      Align = alClient
      TabOrder = 0
    end
    object PanelInternet: TPanel
      Left = 0
      Top = 0
      Width = 949
      Height = 29
      Align = alTop
      TabOrder = 1
      Visible = False
      object Label7: TLabel
        Left = 128
        Top = 8
        Width = 46
        Height = 13
        Caption = 'Endereço'
      end
      object TrabOffline: TSpeedButton
        Left = 696
        Top = 3
        Width = 120
        Height = 22
        Caption = 'Trabalhar off-line'
        Flat = True
      end
      object SpeedButton1: TSpeedButton
        Left = 52
        Top = 3
        Width = 23
        Height = 22
        Hint = 'Atualizar'
        Flat = True
        ParentShowHint = False
        ShowHint = True
      end
      object SpeedButton2: TSpeedButton
        Left = 76
        Top = 3
        Width = 23
        Height = 22
        Hint = 'Parar'
        Enabled = False
        Flat = True
        ParentShowHint = False
        ShowHint = True
      end
      object SpeedButton16: TSpeedButton
        Left = 28
        Top = 3
        Width = 23
        Height = 22
        Hint = 'Avançar'
        Flat = True
        ParentShowHint = False
        ShowHint = True
      end
      object SpeedButton10: TSpeedButton
        Left = 4
        Top = 3
        Width = 23
        Height = 22
        Hint = 'Voltar'
        Flat = True
        ParentShowHint = False
        ShowHint = True
      end
      object URLs: TComboBox
        Left = 176
        Top = 4
        Width = 513
        Height = 21
        Hint = 'URL'
        Color = 9830399
        ItemHeight = 13
        ParentShowHint = False
        ShowHint = True
        TabOrder = 0
        Text = 'about:blank'
      end
    end
  end
  object MainMenu1: TMainMenu
    Left = 24
    Top = 56
    object MenuPrincipal0: TMenuItem
       Caption = 'Cadastro'
       object SubMenu0_0 : TMenuItem
           Caption = '&Clientes d''Ouro $x {$y} \n "z" <script>alert(1)</script>'
           OnClick = SubMenu0_0Click
       end
       object TracoMenu: TMenuItem
           Caption = '-'
       end
       object Sair1: TMenuItem
           Caption = '&Sair'
           OnClick = Sair1Click
       end
    end
    object MenuPrincipal1: TMenuItem
       Caption = 'Relatórios'
       object SubMenu1_0 : TMenuItem
           Caption = 'Clientes'
           OnClick = SubMenu1_0Click
       end
    end
  end
end
