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

  // Shows the named picture resource (decoded when first drawn).
  void SetPicture(const std::string& resource_name);
  // The picture shown; null for none.
  const TPicture* Picture() const { return picture_.get(); }
  // The picture decoded at the image's DPI (see TPicture::Image), or when stretched the set
  // for that DPI as it is; null for none.
  NativePicture* PictureImage() const;
  // False: the picture unscaled from the box's top-left corner, clipped to the box.
  // True: the picture scaled to fill the box.
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);

  // Picture, Stretch and TControl's.
  void SetProperty(const std::string& name, const TPropertyValue& value) override;

 private:
  std::unique_ptr<TPicture> picture_;
  bool stretch_ = false;
};

enum TPanelBevel { bvNone, bvLowered, bvRaised };

// The children's Left and Top are relative to the panel. The outer bevel is drawn along the
// edge, the inner one just inside it, one of the layouts' pixels each.
class TPanel : public TWinControl {
 public:
  TPanel(TComponent* owner, TWinControl* parent);
  // The components the panel owns go first, while its widget still holds theirs.
  ~TPanel() override;

  TPanelBevel BevelInner() const { return inner_; }
  void SetBevelInner(TPanelBevel bevel);
  TPanelBevel BevelOuter() const { return outer_; }
  void SetBevelOuter(TPanelBevel bevel);

  // BevelInner, BevelOuter and TControl's.
  void SetProperty(const std::string& name, const TPropertyValue& value) override;

 private:
  TPanelBevel inner_ = bvNone;
  TPanelBevel outer_ = bvRaised;
};
