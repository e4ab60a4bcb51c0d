#pragma once

#include <functional>

class QWidget;

namespace orvane::benchmarks {

// Ends the process with code 0 as soon as the window is exposed, after printing the moment of
// exposure on the steady clock ("exposed-ns N"), the peak resident memory ("peak-kib N") and the
// processor time used ("cpu-us N") on standard output. Teardown is not part of what is measured.
void exitWhenExposed(QWidget* window);
void exitNow();
// Calls exposed with each top-level window the moment it is exposed.
void onWindowExposed(std::function<void(QWidget*)> exposed);
// Logs in with the password in ORVANE_PROBE_PASSWORD once the login window is exposed, and calls
// mainExposed with the main window each time it is exposed.
void logInThen(std::function<void(QWidget*)> mainExposed);

}  // namespace orvane::benchmarks
