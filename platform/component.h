// The root of the component library: ownership by owner, names, events, layout properties, errors.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Fires an event through a copy, so the handler may reassign the event it runs from.
inline void Fire(const TNotifyEvent& event, TObject* sender) {
  TNotifyEvent handler = event;
  if (handler) handler(sender);
}

// The platform's general exception. An exception that escapes an event handler aborts the
// handler and is shown to the user in a message box by the application object.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One property value as a form layout states it.
struct TPropertyValue {
  enum class Kind { Integer, String, Identifier, Set, List };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;         // Integer
  std::string text;                 // String, Identifier (True and False are identifiers)
  std::vector<std::string> items;   // Set: [a, b]; List: ('line' 'line')

  // Each accessor raises Exception when the value is of another kind.
  int AsInt() const;
  bool AsBool() const;
  const std::string& AsString() const;
  const std::string& AsIdent() const;
};

// The value a layout identifier names in a table of (identifier, value) pairs, such as
// {"bsNone", bsNone}; an identifier the table lacks raises Exception("Unknown <what> ...").
template <class T, std::size_t N>
T IdentFromLayout(const TPropertyValue& value, const std::pair<const char*, T> (&names)[N],
                  const std::string& what) {
  const std::string& ident = value.AsIdent();
  for (const auto& [name, named] : names) {
    if (ident == name) return named;
  }
  throw Exception("Unknown " + what + " " + ident);
}

// A component belongs to its owner, which destroys it; it has a name unique among the
// owner's components, and takes the properties a layout gives it.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  std::string Name;

  TComponent* Owner() const { return owner_; }
  TComponent* FindComponent(const std::string& name) const;
  template <class T>
  T* Find(const std::string& name) const { return dynamic_cast<T*>(FindComponent(name)); }

  // Applies one layout property; a name the component does not know raises Exception.
  virtual void SetProperty(const std::string& name, const TPropertyValue& value);

  // The event handler a layout names (OnClick = btnOKClick), looked up through the
  // owners up to the form that registered it; an unknown name raises Exception.
  virtual TNotifyEvent FindHandler(const std::string& name) const;

 protected:
  // Destroys the owned components, last created first.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::vector<std::unique_ptr<TComponent>> components_;
};
