object AboutBox: TAboutBox
  Left = 230
  Top = 110
  BorderStyle = bsDialog
  BorderIcons = [biSystemMenu]
  Caption = 'About Dorevo Dovedi Virov, V2.0'
  ClientWidth = 298
  ClientHeight = 340
  Color = clBtnFace
  Position = poScreenCenter
  Font.Name = 'System'
  Font.Height = 13
  Font.Style = []
  Font.Color = clBlack
  object Panel1: TPanel
    Left = 8
    Top = 12
    Width = 281
    Height = 277
    BevelInner = bvRaised
    BevelOuter = bvLowered
    Color = clBtnFace
    Caption = ''
    object ProgramIcon: TImage
      Left = 8
      Top = 8
      Width = 101
      Height = 91
      Picture = 'emblem.png'
      Stretch = True
    end
    object ProductName: TLabel
      Left = 130
      Top = 34
      Width = 119
      Height = 13
      Caption = 'Dorevo Dovedi Virov'
      Font.Name = 'MS Sans Serif'
      Font.Height = 11
      Font.Style = [fsBold]
      Font.Color = clBlack
    end
    object Version: TLabel
      Left = 110
      Top = 50
      Width = 165
      Height = 13
      Caption = 'Version 2.0, 18th October 95'
      Font.Name = 'MS Sans Serif'
      Font.Height = 11
      Font.Style = [fsBold]
      Font.Color = clBlack
    end
    object Copyright: TLabel
      Left = 8
      Top = 102
      Width = 259
      Height = 13
      Caption = 'Copyright (c) 1995 Dorevo Software.'
      Font.Name = 'MS Sans Serif'
      Font.Height = 11
      Font.Style = [fsBold]
      Font.Color = clBlack
    end
    object Label1: TLabel
      Left = 10
      Top = 118
      Width = 236
      Height = 13
      Caption = 'Freeware: please read the terms'
      Font.Name = 'MS Sans Serif'
      Font.Height = 11
      Font.Style = [fsBold]
      Font.Color = clBlack
    end
    object Label2: TLabel
      Left = 10
      Top = 134
      Width = 265
      Height = 13
      Caption = 'below before you pass it on to others.'
      Font.Name = 'MS Sans Serif'
      Font.Height = 11
      Font.Style = [fsBold]
      Font.Color = clBlack
    end
    object Memo1: TMemo
      Left = 8
      Top = 162
      Width = 267
      Height = 107
      ReadOnly = True
      ScrollBars = ssVertical
      WordWrap = False
      Color = clBtnFace
      Font.Name = 'MS Sans Serif'
      Font.Height = 8
      Font.Color = clBlack
      Lines.Strings = (
        'DOREVO DOVEDI VIROV, VERSION 2.0'
        'A screen saver from Dorevo Software, 1995.'
        ''
        'Coloured flitts chase the nearest of a few white'
        'wasps, which wander and bounce off the screen''s'
        'edges; a key, a mouse button or a move ends it.'
        ''
        'TERMS'
        'This program is freeware. You may copy it and'
        'give it to anyone, on disk or by modem, provided'
        'that all of its files are passed on together and'
        'unchanged, with this notice in them.'
        'No fee may be charged for it beyond the cost of'
        'the disks or of the line it is copied over.'
        'It may not be sold, nor put with any goods that'
        'are sold, without our written leave.'
        ''
        'NO WARRANTY'
        'The program is provided as it is, with no'
        'warranty of any kind. You run it at your own'
        'risk: we accept no liability for any loss or'
        'damage that may come from its use.'
        ''
        'WORD TO THE MAKERS'
        'Praise, faults found and ideas are welcome at:'
        '    flitts@example.org'
        'Thank you for watching the flitts fly!')
    end
  end
  object OKButton: TBitBtn
    Left = 113
    Top = 302
    Width = 77
    Height = 27
    Kind = bkOK
    Default = True
    Margin = 2
    Spacing = -1
    Font.Name = 'MS Sans Serif'
    Font.Height = 11
    Font.Style = [fsBold]
    Font.Color = clBlack
    TabOrder = 0
    OnClick = OKButtonClick
  end
end
