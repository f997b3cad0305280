// TForm1: Orvalgrid's one window on Windows. Its layout is the table the build makes from the
// Designer form; this class creates the controls from it, scales them to the screen, connects
// the two entry fields to the recalculation and scrolls its client area when the controls pass
// its edges.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "calc/pass_steps.h"
#include "field/field_group.h"
#include "win32/mask_edit.h"
#include "win32/text_controls.h"

namespace orvalgrid {

class TForm1 {
 public:
  static constexpr wchar_t kClassName[] = L"TForm1";

  // Created hidden. steps: the recalculation pass to run (the standard one; tests put in a
  // faulting step), copied.
  explicit TForm1(std::span<const PassStep> steps = StandardPassSteps());
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return window_; }
  // The controls, by the names the form gives them.
  TMaskEdit& MaskEdit(int ordinal) const { return *fields_.at(ordinal - 1); }
  TLabel& ResultLabel(Label label) const { return *labels_[label]; }
  TStaticText& StaticText(int ordinal) const { return *captions_.at(ordinal - 1); }
  // The two fields together: the one the user is in.
  const FieldGroup& Fields() const { return fieldGroup_; }
  // Whether the message is the function key (F1 is 1) pressed in the form or one of its controls.
  bool FunctionKeyDown(const MSG& message, int functionKey) const {
    return message.message == WM_KEYDOWN &&
           message.wParam == static_cast<WPARAM>(VK_F1 + functionKey - 1) &&
           (message.hwnd == window_ || IsChild(window_, message.hwnd));
  }

  // The fields' change handlers: each runs Calc and reports a fault that it raises.
  void MaskEdit1Change();
  void MaskEdit2Change();
  // Runs the pass on both fields' texts and writes its texts into the labels, also those written
  // before a fault, which then goes on to the caller.
  void Calc();
  // Called after each change handler, with the labels as it left them: the map follows the
  // fields. It must catch what it throws; none to stop.
  void OnFieldsChanged(std::function<void()> listener) { fieldsChanged_ = std::move(listener); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  void CreateControls();
  // Fonts, places and sizes for the screen's pixels per inch, the labels measured anew.
  void Layout(UINT dpi);
  // A length of the form, scaled as the window's font has grown from the form's.
  int Scaled(int value) const;
  // The scroll ranges reach the farthest right and bottom edge of the controls; a bar shows
  // where a range passes the client area.
  // The window moved to a screen of another dpi, with the place Windows suggests for it.
  void DpiChanged(UINT dpi, const RECT& suggested);
  void UpdateScrollRange();
  void Scroll(int bar, WORD request);
  // Scrolls the client area to a position within the bar's range; the controls move with it.
  void ScrollTo(int bar, int position);

  HWND window_ = nullptr;
  std::vector<PassStep> steps_;
  FieldGroup fieldGroup_;
  std::vector<std::unique_ptr<TMaskEdit>> fields_;
  std::array<std::unique_ptr<TLabel>, kLabelCount> labels_;
  std::vector<std::unique_ptr<TStaticText>> captions_;
  std::vector<HWND> controls_;  // in the form's order
  // The window's font and the controls' own fonts, owned.
  std::vector<HFONT> fonts_;
  int textHeight_ = 0;  // the height of the window font's "0": 13 pixels where nothing is scaled
  POINT scrolled_{};    // how far the client area is scrolled
  bool updatingScroll_ = false;
  std::function<void()> fieldsChanged_;
};

}  // namespace orvalgrid
