// Building a form's components from a parsed layout, through the registry of classes.
#include <map>

#include "platform/controls/buttons.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/label.h"
#include "platform/layout/layout.h"
#include "platform/controls/memo.h"
#include "platform/layout/resource.h"
#include "platform/controls/spinedit.h"
#include "platform/timer.h"

namespace {

using Factory = TComponent* (*)(TComponent* owner, TWinControl* parent);

template <class Control>
TComponent* MakeControl(TComponent* owner, TWinControl* parent) {
  return new Control(owner, parent);
}

// A timer takes no parent, but the parameter stays so that the function fits Factory.
TComponent* MakeTimer(TComponent* owner, TWinControl*) { return new TTimer(owner); }

// The table is built on the first call. Lookups are case-sensitive, unlike the layout's keywords,
// and a class missing here cannot appear as a nested object.
const std::map<std::string, Factory>& Classes() {
  static const std::map<std::string, Factory> classes = {
      {"TLabel", MakeControl<TLabel>}, {"TSpinEdit", MakeControl<TSpinEdit>},
      {"TBitBtn", MakeControl<TBitBtn>}, {"TImage", MakeControl<TImage>},
      {"TPanel", MakeControl<TPanel>},  {"TMemo", MakeControl<TMemo>},
      {"TTimer", MakeTimer},
  };
  return classes;
}

class Builder {
 public:
  Builder(TWinControl& form, const std::string& source) : form_(form), source_(source) {}

  void Root(const TLayoutObject& root) {
    form_.Name = root.name;
    Apply(form_, root);
    for (const TLayoutObject& child : root.children) Child(form_, child);
  }

 private:
  // Both checks come before the factory call, so a refused object is never created. Components
  // made before the failure are not removed here.
  void Child(TWinControl& parent, const TLayoutObject& object) {
    auto found = Classes().find(object.class_name);
    if (found == Classes().end()) Fail(object.line, "Unknown class " + object.class_name);
    if (form_.FindComponent(object.name)) Fail(object.line, "Duplicate name " + object.name);
    TComponent* component = found->second(&form_, &parent);
    component->Name = object.name;
    Apply(*component, object);
    auto* holder = dynamic_cast<TWinControl*>(component);
    // The form owns components at every depth; only the parent changes. When this component is not
    // a TWinControl, its children go into the control that holds it.
    for (const TLayoutObject& child : object.children) Child(holder ? *holder : parent, child);
  }

  void Apply(TComponent& component, const TLayoutObject& object) {
    for (const TLayoutProperty& property : object.properties) {
      try {
        component.SetProperty(property.name, property.value);
      } catch (const Exception& e) {
        // The exception from SetProperty carries no layout position, so it is raised again with
        // the property's line.
        Fail(property.line, e.what());
      }
    }
  }

  [[noreturn]] void Fail(int line, const std::string& message) const {
    throw EParserError(source_, line, message);
  }

  TWinControl& form_;
  const std::string& source_;
};

}  // namespace

void BuildComponentLayout(TWinControl& form, const TLayoutObject& root,
                          const std::string& source) {
  Builder(form, source).Root(root);
}

// Parsing finishes before building starts, so a missing resource or a syntax error leaves the form
// untouched, whereas an error while building can leave it partly filled. The resource name also
// serves as the source in error messages.
void ReadComponentLayout(TWinControl& form, const std::string& resource_name) {
  BuildComponentLayout(form, ParseComponentLayout(FindResource(resource_name), resource_name),
                       resource_name);
}
