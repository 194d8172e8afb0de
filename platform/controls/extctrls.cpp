// The picture box's and the panel's state and layout properties, whatever draws them.
#include "platform/controls/extctrls.h"

#include "platform/backend.h"
#include "platform/layout/resource.h"

namespace {

// Holds what the picture box and the panel show and leaves the drawing to their backend widgets. A
// setter stores the new state and then asks for a redraw. SetProperty turns layout values into
// setter calls and hands other names to TControl.
constexpr std::pair<const char*, TPanelBevel> kBevels[] = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}};

}  // namespace

// The member initialisers have already run when the backend receives the image, so it finds no
// picture and no stretching.
TImage::TImage(TComponent* owner, TWinControl* parent) : TControl(owner, parent) {
  AttachWidget(backend::NewImage(*this, parent));
}

// The widget draws the picture, which goes with the image: the widget goes first.
TImage::~TImage() { DestroyWidget(); }

void TImage::SetPicture(const std::string& resource_name) {
  // The assignment destroys the previous picture, so a pointer got earlier from Picture() must not
  // be kept across this call.
  picture_ = std::make_unique<TPicture>(resource_name);
  backend::RedrawWidget(Native());
}

NativePicture* TImage::PictureImage() const {
  if (!picture_) return nullptr;
  // A stretched picture is asked for at the DPI it was drawn for, so it is scaled once, to the
  // box, and not to the screen's DPI first.
  return picture_->Image(stretch_ ? picture_->DrawnDpi(PixelsPerInch()) : PixelsPerInch());
}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  backend::RedrawWidget(Native());
}

void TImage::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "Picture") {
    SetPicture(value.AsString());
  } else if (name == "Stretch") {
    SetStretch(value.AsBool());
  } else {
    TControl::SetProperty(name, value);
  }
}

TPanel::TPanel(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent) {
  AttachWidget(backend::NewPanel(*this, parent));
}

TPanel::~TPanel() { DestroyComponents(); }

void TPanel::SetBevelInner(TPanelBevel bevel) {
  inner_ = bevel;
  backend::RedrawWidget(Native());
}

void TPanel::SetBevelOuter(TPanelBevel bevel) {
  outer_ = bevel;
  backend::RedrawWidget(Native());
}

void TPanel::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "BevelInner") {
    SetBevelInner(IdentFromLayout(value, kBevels, "bevel"));
  } else if (name == "BevelOuter") {
    SetBevelOuter(IdentFromLayout(value, kBevels, "bevel"));
  } else {
    TControl::SetProperty(name, value);
  }
}
