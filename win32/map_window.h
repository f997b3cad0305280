// The great-circle map's window beside TForm1: an owned window that follows the two fields,
// redrawn on every change and every minute, and resizes with its window. The picture drawn is
// kept for the paints in between; its texts grow with the screen's pixels per inch. F2 and an entry
// of the form's window menu open it; closing it hides it, and it goes with the form.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>

#include "frontend/map_window_base.h"
#include "map/draw_map.h"
#include "win32/form1.h"

namespace orvalgrid {

class OffScreen;

class MapWindow : public MapWindowBase {
 public:
  static constexpr wchar_t kClassName[] = L"OrvalgridMap";
  // The window menu's command.
  static constexpr UINT kMenuCommand = 0x0100;

  // Created hidden, owned by the form, which must outlive it.
  explicit MapWindow(TForm1& form);
  ~MapWindow();
  MapWindow(const MapWindow&) = delete;
  MapWindow& operator=(const MapWindow&) = delete;

  HWND Handle() const { return window_; }
  const MapContent& Content() const { return content_; }
  // The picture last drawn, and how many times a picture was drawn.
  const Picture& Drawn() const { return picture_; }
  int Drawings() const { return drawings_; }
  void Open() override;
  // F2 in the form opens the map: true for a message taken so, which goes no further.
  bool Translate(const MSG& message);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                        DWORD_PTR self);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  void Follow() override;
  void Paint();

  TForm1& form_;
  HWND window_ = nullptr;
  MapContent content_;
  Picture picture_;
  std::unique_ptr<OffScreen> drawn_;  // the picture's pixels, until the content or size change
  int drawings_ = 0;
};

}  // namespace orvalgrid
