// TImage (a resource picture in a box) and TPanel (a bevelled holder of other controls).
#pragma once

#include <memory>
#include <string>

#include "platform/control.h"

class TPicture;

class TImage : public TControl {
 public:
  TImage(TComponent* owner, TWinControl* parent);
  ~TImage() override;

  // Shows the named PNG resource (decoded when first drawn).
  void SetPicture(const std::string& resource_name);
  // False: the picture unscaled from the box's top-left corner, clipped to the box.
  // True: the picture scaled to fill the box.
  bool Stretch() const;
  void SetStretch(bool stretch);

  // Picture, Stretch and TControl's.
  void SetProperty(const std::string& name, const TPropertyValue& value) override;

 private:
  std::unique_ptr<TPicture> picture_;
};

enum TPanelBevel { bvNone, bvLowered, bvRaised };

// The children's Left and Top are relative to the panel. The outer bevel is drawn along the
// edge, the inner one just inside it, one pixel each.
class TPanel : public TWinControl {
 public:
  TPanel(TComponent* owner, TWinControl* parent);
  // The components the panel owns go first, while its group still holds their widgets.
  ~TPanel() override;

  NativeWidget* NativeGroup() const override;
  TPanelBevel BevelInner() const;
  void SetBevelInner(TPanelBevel bevel);
  TPanelBevel BevelOuter() const;
  void SetBevelOuter(TPanelBevel bevel);

  // BevelInner, BevelOuter and TControl's.
  void SetProperty(const std::string& name, const TPropertyValue& value) override;
};
