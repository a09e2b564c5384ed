#pragma once
// The desktop that the test executable's QApplication shows its windows on
// (the object library qt_desktop_application).

#include "desktop.h"

namespace testsupport {

Desktop& desktop();

}  // namespace testsupport
