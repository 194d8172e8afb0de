object cfgfrm: Tcfgfrm
  Left = 200
  Top = 120
  BorderStyle = bsDialog
  BorderIcons = [biSystemMenu]
  Caption = 'Configuration'
  ClientWidth = 350
  ClientHeight = 187
  Color = clBtnFace
  Position = poScreenCenter
  Font.Name = 'System'
  Font.Height = 13
  Font.Style = []
  Font.Color = clBlack
  OnCreate = FormCreate
  object Label3: TLabel
    Left = 20
    Top = 2
    Width = 133
    Height = 16
    Caption = 'Dorevo Dovedi Virov'
  end
  object Label6: TLabel
    Left = 62
    Top = 18
    Width = 43
    Height = 24
    Caption = 'V2.0'
    Font.Name = 'MS Sans Serif'
    Font.Height = 19
    Font.Style = [fsBold]
    Font.Color = clBlack
    Color = clBtnFace
  end
  object Image1: TImage
    Left = 30
    Top = 44
    Width = 105
    Height = 105
    Picture = 'emblem.png'
    Stretch = False
  end
  object Label4: TLabel
    Left = 16
    Top = 154
    Width = 140
    Height = 16
    Caption = '(c) 1995 Dorevo Soft'
  end
  object Label1: TLabel
    Left = 172
    Top = 17
    Width = 46
    Height = 16
    Alignment = taRightJustify
    Caption = 'Flitts:'
  end
  object number: TSpinEdit
    Left = 170
    Top = 35
    Width = 53
    Height = 26
    MinValue = 2
    MaxValue = 120
    Value = 30
    TabOrder = 0
  end
  object Label2: TLabel
    Left = 179
    Top = 67
    Width = 33
    Height = 16
    Alignment = taRightJustify
    Caption = 'Size:'
  end
  object size: TSpinEdit
    Left = 170
    Top = 83
    Width = 53
    Height = 26
    MinValue = 2
    MaxValue = 16
    Value = 12
    TabOrder = 1
  end
  object Label5: TLabel
    Left = 172
    Top = 116
    Width = 50
    Height = 16
    Caption = 'Wasps:'
  end
  object wasps: TSpinEdit
    Left = 170
    Top = 134
    Width = 53
    Height = 26
    MinValue = 1
    MaxValue = 10
    Value = 2
    TabOrder = 5
  end
  object btnOK: TBitBtn
    Left = 236
    Top = 11
    Width = 100
    Height = 34
    Kind = bkCustom
    Caption = 'OK'
    Default = True
    ModalResult = mrOk
    Glyph = 'glyph_ok.png'
    NumGlyphs = 2
    TabOrder = 2
    OnClick = btnOKClick
  end
  object btnCancel: TBitBtn
    Left = 236
    Top = 51
    Width = 100
    Height = 34
    Kind = bkCancel
    Cancel = True
    TabOrder = 3
    OnClick = btnCancelClick
  end
  object btnTest: TBitBtn
    Left = 236
    Top = 91
    Width = 100
    Height = 34
    Kind = bkCustom
    Caption = 'Test...'
    Glyph = 'stock_ignore.png'
    NumGlyphs = 2
    TabOrder = 4
    OnClick = btnTestClick
  end
  object BitBtn1: TBitBtn
    Left = 236
    Top = 132
    Width = 101
    Height = 33
    Kind = bkCustom
    Caption = 'About'
    Glyph = 'glyph_about.png'
    NumGlyphs = 2
    TabOrder = 6
    OnClick = BitBtn1Click
  end
end
