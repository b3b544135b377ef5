#pragma once
// The application icon that every window shows: the generated theme files beside the resources.
#include <QIcon>

namespace shell {
QIcon applicationIcon(); // every size found; the icon theme's icon of the desktop id where no file is found
} // namespace shell
