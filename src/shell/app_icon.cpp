#include "shell/app_icon.h"

#include <QFile>

#include <filesystem>

#include "platform/interface_description.h"
#include "platform/platform.h"

namespace shell {

QIcon applicationIcon() {
    // Build tree: build/resources and build/icons; installed: share/korvi/resources and
    // share/icons/hicolor.
    const std::filesystem::path resources(platform::resourceFolder());
    const std::filesystem::path share = resources.parent_path().parent_path();
    const QString name = QString::fromStdString(platform::interfaceDescription().desktopId);
    QIcon icon;
    for (const std::filesystem::path& theme : {resources.parent_path() / "icons", share / "icons/hicolor"}) {
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            const QString file =
                QString::fromStdString(theme.string()) + QString("/%1x%1/apps/%2.png").arg(size).arg(name);
            if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
        }
        if (!icon.isNull()) return icon;
    }
    return QIcon::fromTheme(name);
}

} // namespace shell
