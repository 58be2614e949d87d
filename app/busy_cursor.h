#pragma once

#include <QGuiApplication>

// The wait cursor over the program's window for as long as it lives, for a handler that holds
// the window without answering (a search, each of whose tunes waits for the tuner). It comes
// off again however the handler ends, an exception included.
class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};
