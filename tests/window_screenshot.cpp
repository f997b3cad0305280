// window-screenshot FILE.png: the window with JO92LA and KN23SW entered, as the README shows it.
// Runs on any platform, the offscreen one included.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>

#include "numtext/decimal_point.h"
#include "qt/form1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("Usage: window-screenshot FILE.png\n", stderr);
    return 2;
  }
  orvalgrid::ReadLocaleDecimalPoint();
  orvalgrid::TForm1 form;
  form.show();
  form.Controls().MaskEdit1->SetText("JO92LA");
  form.Controls().MaskEdit2->SetText("KN23SW");
  QApplication::processEvents();
  return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
