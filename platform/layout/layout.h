// Form layouts: the text format, its parse tree, and building a form's components from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

class TWinControl;

// A layout that cannot be read or built: a syntax error, an unknown class or property, a bad
// value. The message names the resource (when known) and the line.
class EParserError : public Exception {
 public:
  EParserError(const std::string& source, int line, const std::string& message);
  int Line() const { return line_; }

 private:
  int line_;
};

struct TLayoutProperty {
  std::string name;  // may be dotted: Font.Style, Lines.Strings
  TPropertyValue value;
  int line = 0;
};

// One `object Name: TClass ... end` block.
struct TLayoutObject {
  std::string name;
  std::string class_name;
  int line = 0;
  std::vector<TLayoutProperty> properties;
  std::vector<TLayoutObject> children;
};

// Parses a layout holding exactly one root object. Keywords are case-insensitive; a string
// value may join quoted parts, #nn character codes and `+` across lines.
TLayoutObject ParseComponentLayout(std::string_view text, const std::string& source = "");

// Applies the root object's properties to the form, then creates each nested object as a
// component of its registered class (TLabel, TSpinEdit, TBitBtn, TImage, TPanel, TMemo,
// TTimer) owned by the form, inside the nearest enclosing window control, named, with its
// properties applied in order.
void BuildComponentLayout(TWinControl& form, const TLayoutObject& root,
                          const std::string& source = "");

// Parses and builds the named layout resource (Cfg.dfm); a form calls it at the end of its
// constructor, after registering its event handlers.
void ReadComponentLayout(TWinControl& form, const std::string& resource_name);
