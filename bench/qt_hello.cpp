// The anchor of the window's start: the smallest Qt Widgets program, a label in a window.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QLabel label("Hello, world");
  label.setWindowTitle("Hello world");
  label.show();
  return application.exec();
}
