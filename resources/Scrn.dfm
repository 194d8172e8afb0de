object ScrnFrm: TScrnFrm
  Left = 418
  Top = 298
  BorderStyle = bsNone
  BorderIcons = []
  Caption = 'ScrnFrm'
  ClientWidth = 347
  ClientHeight = 214
  Color = clBlack
  FormStyle = fsStayOnTop
  OnShow = FormShow
  OnHide = FormHide
  OnActivate = FormActivate
  object tmrTick: TTimer
    Enabled = False
    Interval = 1
    OnTimer = tmrTickTimer
  end
end
