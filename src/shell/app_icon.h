#pragma once
// The application icon that every window shows: the generated theme files beside the resources.
#include <QIcon>

namespace shell {
QIcon applicationIcon(); // every size found; the icon theme's "korvitane" where no file is found
} // namespace shell
