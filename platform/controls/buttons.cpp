// The bitmap button's kinds, glyphs, roles and layout properties, whatever draws it.
#include "platform/controls/buttons.h"

#include "platform/backend.h"
#include "platform/controls/glyph_place.h"
#include "platform/layout/resource.h"

namespace {

// Keeps a bitmap button's state for the backend widget that draws it. Setters for look and role
// store their value first and then call Redraw, because the backend reads the button itself.
// SetKind applies a stock row through the same setters, while a caption or glyph set on the button
// outranks the stock one. SetProperty routes layout values to the setters.
struct StockKind {
  TBitBtnKind kind;
  const char* caption;
  const char* glyph;
  TModalResult result;
};
// bkCustom has no row, so FindStock returns null for it.
constexpr StockKind kStockKinds[] = {
    {bkOK, "OK", "stock_ok.png", mrOk},
    {bkCancel, "Cancel", "stock_cancel.png", mrCancel},
    {bkIgnore, "Ignore", "stock_ignore.png", mrIgnore},
};

constexpr std::pair<const char*, TBitBtnKind> kKindNames[] = {
    {"bkCustom", bkCustom}, {"bkOK", bkOK}, {"bkCancel", bkCancel}, {"bkIgnore", bkIgnore}};
constexpr std::pair<const char*, int> kModalResultNames[] = {
    {"mrNone", mrNone}, {"mrOk", mrOk},   {"mrCancel", mrCancel}, {"mrAbort", mrAbort},
    {"mrRetry", mrRetry}, {"mrIgnore", mrIgnore}, {"mrYes", mrYes}, {"mrNo", mrNo}};

const StockKind* FindStock(TBitBtnKind kind) {
  for (const StockKind& stock : kStockKinds) {
    if (stock.kind == kind) return &stock;
  }
  return nullptr;
}

}  // namespace

TGlyphPlace PlaceGlyphAndText(int width, int glyph_w, int text_w, int margin, int spacing) {
  // A lone glyph or caption has no gap. Zeroing a spacing of -1 also sends it to the centring
  // branch below instead of the thirds.
  if (glyph_w == 0 || text_w == 0) spacing = 0;
  if (margin < 0 && spacing < 0) {
    // Three equal gaps: width 75, glyph 18 and text 20 leave 37, so each gap is 12 and the text
    // starts at 42.
    margin = (width - glyph_w - text_w) / 3;
    spacing = margin;
  } else if (margin < 0) {
    // The added 1 puts an odd spare pixel on the left: those sizes with spacing 4 leave 33, giving
    // 17 left and 16 right.
    margin = (width - (glyph_w + spacing + text_w) + 1) / 2;
  } else if (spacing < 0) {
    spacing = (width - (margin + glyph_w) - text_w) / 2;
  }
  return {margin, margin + glyph_w + spacing};
}

TBitBtn::TBitBtn(TComponent* owner, TWinControl* parent) : TControl(owner, parent) {
  AttachWidget(backend::NewButton(*this, parent));
}

// The widget calls back into the button, so it goes first.
TBitBtn::~TBitBtn() { DestroyWidget(); }

void TBitBtn::Redraw() { backend::UpdateButton(Native(), *this); }

void TBitBtn::Click() { Fire(OnClick, this); }

void TBitBtn::SetCaption(const std::string& caption) {
  // Even an empty caption counts as set, and later kinds then leave it alone.
  caption_set_ = true;
  TControl::SetCaption(caption);
}

void TBitBtn::SetKind(TBitBtnKind kind) {
  kind_ = kind;
  const StockKind* stock = FindStock(kind);
  if (!stock) {
    // Only the stock glyph goes; caption, roles and modal result stay as they were.
    stock_glyph_.reset();
  } else {
    // These overwrite earlier values, so a layout's Default, Cancel or ModalResult must follow
    // Kind to last.
    SetDefault(kind == bkOK);
    SetCancel(kind == bkCancel);
    SetModalResult(stock->result);
    // The base setter leaves caption_set_ false, so the next kind can still replace this caption.
    if (!caption_set_) TControl::SetCaption(stock->caption);
    stock_glyph_ = std::make_unique<TPicture>(stock->glyph);
  }
  Redraw();
}

void TBitBtn::SetGlyph(const std::string& resource_name) {
  own_glyph_ = std::make_unique<TPicture>(resource_name);
  Redraw();
}

void TBitBtn::SetNumGlyphs(int count) {
  if (count < 1) throw Exception("NumGlyphs must be at least 1");
  num_glyphs_ = count;
  Redraw();
}

NativePicture* TBitBtn::Glyph() const {
  const TPicture* glyph = own_glyph_ ? own_glyph_.get() : stock_glyph_.get();
  return glyph ? glyph->Image(PixelsPerInch(), GlyphCount()) : nullptr;
}

// NumGlyphs is kept but has no effect until the button has its own glyph.
int TBitBtn::GlyphCount() const { return own_glyph_ ? num_glyphs_ : 2; }

void TBitBtn::SetDefault(bool value) {
  default_ = value;
  Redraw();
}

void TBitBtn::SetCancel(bool value) {
  cancel_ = value;
  Redraw();
}

void TBitBtn::SetMargin(int margin) {
  margin_ = margin;
  Redraw();
}

void TBitBtn::SetSpacing(int spacing) {
  spacing_ = spacing;
  Redraw();
}

void TBitBtn::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "Kind") {
    SetKind(IdentFromLayout(value, kKindNames, "button kind"));
  } else if (name == "Glyph") {
    SetGlyph(value.AsString());
  } else if (name == "NumGlyphs") {
    SetNumGlyphs(value.AsInt());
  } else if (name == "Default") {
    SetDefault(value.AsBool());
  } else if (name == "Cancel") {
    SetCancel(value.AsBool());
  } else if (name == "ModalResult") {
    // A number is taken as it is and need not be in the name table.
    SetModalResult(value.kind == TPropertyValue::Kind::Integer
                       ? value.AsInt()
                       : IdentFromLayout(value, kModalResultNames, "modal result"));
  } else if (name == "Margin") {
    SetMargin(value.AsInt());
  } else if (name == "Spacing") {
    SetSpacing(value.AsInt());
  } else if (name == "OnClick") {
    OnClick = FindHandler(value.AsIdent());
  } else {
    TControl::SetProperty(name, value);
  }
}
