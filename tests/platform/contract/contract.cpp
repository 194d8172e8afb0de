// The core over the null back end: a form made, shown, drawn on and gone, as a program does.
#include "platform/application.h"
#include "platform/forms.h"

int main() {
  TForm form(nullptr);
  form.Show();
  form.Canvas().MoveTo(0, 0);
  form.Canvas().LineTo(10, 10);
  form.Close();
  return form.Visible() ? 1 : 0;
}
