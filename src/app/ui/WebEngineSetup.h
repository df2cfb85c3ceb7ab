#pragma once

#include <QByteArray>

namespace pelmora::app::ui {

// Chromium's flags for the embedded browser: Chromium refuses to run its sandbox for the root user,
// so for root, and only then, the flags also ask it to run without one.
QByteArray chromiumFlags(const QByteArray &configured, bool runsAsRoot);

// Prepares the embedded browser, quiet about its set-up and the pages' console; must run before
// the application object is made.
void prepareWebEngine();

} // namespace pelmora::app::ui
