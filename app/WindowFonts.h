#pragma once

#include <QFont>

namespace bp::app {

// The windows' font: Segoe UI where it exists; elsewhere a sans serif of about
// its width, so the captions keep to the places the layout gives them.
QFont windowFont();

} // namespace bp::app
