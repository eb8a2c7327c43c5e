#pragma once
// Application values that logic code needs without a window: the title (used by the
// runtime error box) and the request to terminate. The widget layer's application object
// sets and serves them.

#include <QString>

#include <functional>

namespace ui {

void setApplicationTitle(const QString &title);
QString applicationTitle();

// Requests the end of the program: it ends as soon as control returns to the event loop
// (or at once when the loop has not started yet).
void requestTerminate();
bool terminateRequested();
void setTerminateHandler(std::function<void()> handler);
void clearTerminateRequest(); // tests

} // namespace ui
