// The surfaces of ours that cover every output: the saver's window (platform-internal).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/line_batch.h"
#include "platform/messages.h"
#include "platform/wayland/outputs.h"
#include "platform/wayland/sheet.h"

class TForm;

// A sheet on every output, outputs added later included, transparent until a form that holds
// the screen takes the cover; then black, the form's lines drawn on it in the coordinates of
// the layout's bounding box as it was when the cover was made (the flock keeps its size and
// place when outputs come and go), and the input on it the form's messages.
class Cover : public OutputWatcher {
 public:
  // The cover, made on first use: its sheets configured and shown transparent.
  static Cover& Get();
  // The cover, or null while there is none.
  static Cover* Existing();
  // Takes the cover down: its sheets go.
  static void Remove();

  ~Cover();

  // Shows the cover black for the form, which gets its input from now on.
  void Take(TForm& form);
  TForm* Form() const { return form_; }
  int OriginX() const { return origin_.x; }
  int OriginY() const { return origin_.y; }

  void Draw(const BatchLine* lines, std::size_t count, std::uint32_t pixel);
  // Every sheet black again (a new start of the flock).
  void Clear();
  // Commits what each sheet has drawn, where its compositor asked for a frame; sheets the
  // compositor closed go.
  void Present();
  // The seat's description of what happened on a sheet, in layout coordinates: a message of
  // the form's, with the position taken from the origin.
  void Input(EventDescription description);
  // The toplevel's close: the form closes.
  void CloseRequested();

  void OutputDescribed(Output& output) override;
  void OutputGone(Output& output) override;

 private:
  Cover();
  Sheet* SheetOn(const Output& output);

  std::vector<std::unique_ptr<Sheet>> sheets_;
  TForm* form_ = nullptr;
  Rect origin_;
};
