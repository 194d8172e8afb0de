// Ownership, lookup and the common layout-property rules of every component.
#include "platform/component.h"

#include <algorithm>

namespace {

// Never returns, which lets AsBool end on a call to it without a return statement.
[[noreturn]] void WrongKind(const char* wanted) {
  throw Exception(std::string("Layout value is not ") + wanted);
}

}  // namespace

int TPropertyValue::AsInt() const {
  if (kind != Kind::Integer) WrongKind("an integer");
  return static_cast<int>(integer);
}

bool TPropertyValue::AsBool() const {
  if (kind == Kind::Identifier && text == "True") return true;
  if (kind == Kind::Identifier && text == "False") return false;
  WrongKind("True or False");
}

const std::string& TPropertyValue::AsString() const {
  if (kind != Kind::String) WrongKind("a string");
  return text;
}

const std::string& TPropertyValue::AsIdent() const {
  if (kind != Kind::Identifier) WrongKind("an identifier");
  return text;
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  // The owner's unique_ptr holds the component from here on, so one that outlives this call must
  // come from new, or be destroyed before its owner.
  if (owner_) owner_->components_.emplace_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (!owner_) return;
  auto& siblings = owner_->components_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& c) { return c.get() == this; });
  // Not found when the owner's DestroyComponents took the entry off its list first; found when the
  // component is deleted directly.
  if (it != siblings.end()) {
    it->release();  // being destroyed already: only forget it
    siblings.erase(it);
  }
}

void TComponent::DestroyComponents() {
  // Tests the list afresh each round, since a destructor may remove siblings from it. Components
  // created A, B, C go as C, B, A.
  while (!components_.empty()) {
    std::unique_ptr<TComponent> last = std::move(components_.back());
    components_.pop_back();  // before the destructor runs, so it finds nothing to forget
  }
}

// Searches direct components only, not what they own in turn; of two with the same name, the
// earlier created is returned.
TComponent* TComponent::FindComponent(const std::string& name) const {
  for (const auto& c : components_) {
    if (c->Name == name) return c.get();
  }
  return nullptr;
}

void TComponent::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "Name") {
    Name = value.AsString();
    return;
  }
  throw Exception("Unknown property " + name + " of " + Name);
}

TNotifyEvent TComponent::FindHandler(const std::string& name) const {
  // Climbs one owner per call until an override answers; a component without an owner ends the
  // search by raising.
  if (owner_) return owner_->FindHandler(name);
  throw Exception("Unknown event handler " + name);
}
