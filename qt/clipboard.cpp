/*
 * Passes text between the entry fields and Qt's clipboard as UTF-16, handing the length on
 * explicitly because a string view need not end in a null.
 */
#include "qt/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace orvalgrid {

std::u16string SystemClipboard::Text() {
  return QGuiApplication::clipboard()->text().toStdU16String();
}

bool SystemClipboard::HasText() { return !QGuiApplication::clipboard()->text().isEmpty(); }

void SystemClipboard::SetText(std::u16string_view text) {
  QGuiApplication::clipboard()->setText(
      QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace orvalgrid
