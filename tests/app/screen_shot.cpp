// Saves a picture of the X screen as PNG: screen_shot FILE [X Y WIDTH HEIGHT] (DISPLAY picks
// the screen; the rectangle, when given, crops it).

#include <cstdlib>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2 && argc != 6) return 2;
  int rect[4] = {0, 0, -1, -1};
  for (int i = 0; i < argc - 2; ++i) rect[i] = std::atoi(argv[i + 2]);
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0, rect[0], rect[1], rect[2], rect[3]);
  return screen.save(argv[1]) ? 0 : 1;
}
